/*
 * Replaces the global new and delete with malloc-based versions that can throw std::bad_alloc on
 * one chosen counted allocation. An allocation is counted only while armed, only while
 * hostCallDepth is zero, and only on a thread marked through thread-local flags as the operation's
 * or the message thread's. A message thread's allocation counts only if the optional filter
 * accepts it. arm sets the target and resets the count before publishing armed, and disarm clears
 * armed and returns the count. On the chosen allocation the stack is captured and handed to the
 * observer before the throw.
 */
#include "AllocationFaults.h"

#include "HostSlot.h"

#include <atomic>
#include <cstdlib>
#include <execinfo.h>
#include <new>

namespace vexla::aaxtest::allocationFaults
{
namespace
{
constexpr int maximumStackDepth = 64;

thread_local bool operationThread = false;
thread_local bool messageThread = false;
std::atomic<bool> armed{false};
std::atomic<long> counted{0};
std::atomic<long> failingAllocation{0};
std::atomic<FailureObserver> failureObserver{nullptr};
std::atomic<MessageThreadFilter> messageThreadFilter{nullptr};

bool countedHere()
{
    // The operation thread always counts. The message thread counts only if there is no filter or
    // the filter returns true. Any other thread never counts.
    if (operationThread)
        return true;
    if (!messageThread)
        return false;
    const auto filter = messageThreadFilter.load();
    return filter == nullptr || filter();
}

bool shouldFail()
{
    // The acquire load pairs with arm's release store, so a thread that sees armed also sees the
    // new target and observer.
    if (!armed.load(std::memory_order_acquire) || vexla::aaxhost::hostCallDepth > 0 || !countedHere())
        return false;
    // fetch_add returns the old value, so numbering starts at 1 and arm(0) never fails. Only the
    // exact match fails, so at most one failure happens per arm.
    const long number = counted.fetch_add(1) + 1;
    if (number != failingAllocation.load())
        return false;
    // The stack array is a local buffer, so capturing the stack here uses no heap memory.
    void* stack[maximumStackDepth];
    const int depth = backtrace(stack, maximumStackDepth);
    if (auto* observer = failureObserver.load())
        observer(number, stack, depth);
    return true;
}

void* allocate(std::size_t size)
{
    if (shouldFail())
        throw std::bad_alloc();
    // A zero size is mapped to 1 so that a usable non-null block is still returned.
    if (auto* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (shouldFail())
        throw std::bad_alloc();
    // The size must be a multiple of the alignment, and not 0.
    const auto bytes = static_cast<std::size_t>(alignment);
    // This always rounds up to a nonzero multiple of the alignment. Size 100 with alignment 64
    // gives 128; size 0 gives 64.
    if (auto* memory = std::aligned_alloc(bytes, (size / bytes + 1) * bytes))
        return memory;
    throw std::bad_alloc();
}
} // namespace

OperationThread::OperationThread()
{
    // The flag is thread-local, so only the constructing thread is marked.
    operationThread = true;
}

OperationThread::~OperationThread()
{
    operationThread = false;
}

void countAsMessageThread()
{
    // Nothing here clears this flag, so it stays set for the rest of the thread's life.
    messageThread = true;
}

void filterMessageThread(MessageThreadFilter filter)
{
    messageThreadFilter = filter;
}

void arm(long failing, FailureObserver observer)
{
    // The unwinder loads itself on the first backtrace, which must not happen inside a failure.
    void* warmUp[1];
    backtrace(warmUp, 1);
    failureObserver = observer;
    // The observer and target are stored before armed is released, and counted is reset, so
    // numbering starts afresh.
    failingAllocation = failing;
    counted = 0;
    armed.store(true, std::memory_order_release);
}

long disarm()
{
    armed.store(false, std::memory_order_release);
    // The count includes the failing allocation and any counted after it until now.
    return counted.load();
}
} // namespace vexla::aaxtest::allocationFaults

using vexla::aaxtest::allocationFaults::allocate;
using vexla::aaxtest::allocationFaults::allocateAligned;

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
// The nothrow forms skip shouldFail, so they are neither counted nor failed.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
// Every delete form uses free, which matches both malloc and aligned_alloc.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
