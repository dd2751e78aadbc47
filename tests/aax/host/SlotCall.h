#pragma once

namespace vexla::aaxhost
{
// Calls operation number `slot` of an object the way a host does: through the table the object's
// first word points to, with the object itself as the first argument. No C++ name is involved, so
// an operation that sits in the wrong slot is called in the wrong place.
template <typename Result, typename... Arguments>
Result callSlot(void* object, int slot, Arguments... arguments)
{
    using Operation = Result (*)(void*, Arguments...);
    auto* const* table = *static_cast<void* const* const*>(object);
    return reinterpret_cast<Operation>(table[slot])(object, arguments...);
}
} // namespace vexla::aaxhost
