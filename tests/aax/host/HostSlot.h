#pragma once

namespace vexla::aaxhost
{
// How many host operations the current thread is inside: what the host does for the module is
// the host's own work, which a test that fails the module's allocations leaves alone.
inline thread_local int hostCallDepth = 0;

// One host operation in a table of operations: the function, entered through a wrapper that
// counts the thread as inside the host while it runs.
template <auto function>
struct HostSlot;

template <typename Result, typename... Arguments, Result (*function)(Arguments...)>
struct HostSlot<function>
{
    static Result enter(Arguments... arguments)
    {
        const Scope inside;
        return function(arguments...);
    }

private:
    struct Scope
    {
        Scope() { ++hostCallDepth; }
        ~Scope() { --hostCallDepth; }
    };
};

// The table entry of a host operation.
template <auto function>
const void* slot()
{
    return reinterpret_cast<const void*>(&HostSlot<function>::enter);
}
} // namespace vexla::aaxhost
