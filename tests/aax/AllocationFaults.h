#pragma once

#include <cstddef>
#include <cstdint>

// Replacements of the throwing forms of the global operator new (plain, array, aligned) that can
// fail one chosen allocation with std::bad_alloc. Only the allocations of the operation under
// test are counted: those of a thread marked by an OperationThread and those the module's
// message thread makes for the operation, while a failure is armed, leaving out what the test
// host does inside its own operations. A binary that links this has the operators
// replaced throughout, so it cannot also link the allocation counter.
namespace vexla::aaxtest::allocationFaults
{
// Marks the current thread as the operation's own for the lifetime of the object.
class OperationThread
{
public:
    OperationThread();
    ~OperationThread();

    OperationThread(const OperationThread&) = delete;
    OperationThread& operator=(const OperationThread&) = delete;
};

// Counts the current thread's allocations, for as long as it runs, as the message thread's.
void countAsMessageThread();

// Whether what the message thread allocates now is for the operation, not for the thread's own
// timers and events; must not allocate. Without one, everything it allocates is.
using MessageThreadFilter = bool (*)() noexcept;
void filterMessageThread(MessageThreadFilter filter);

// Called on the failing thread right before the failure is thrown, with the return addresses on
// that thread's stack; must not allocate.
using FailureObserver = void (*)(long allocation, void* const* stack, int depth);

// From now on the allocation numbered `failing` (counting from 1) fails; 0 only counts.
void arm(long failing, FailureObserver observer);
// Stops counting; the number of allocations counted since arm.
long disarm();
} // namespace vexla::aaxtest::allocationFaults
