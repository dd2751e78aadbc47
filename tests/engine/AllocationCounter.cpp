// Replacements of the global allocation functions, the aligned ones included, that count the
// heap allocations made on threads marked by a CountedScope.
#include "AllocationCounter.h"

#include <cerrno>
#include <cstdlib>
#include <malloc.h>
#include <new>

// The C library's own allocation entry points, reached directly so that the replacements below can
// pass requests on without calling themselves again.
extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);
extern "C" void* __libc_memalign (size_t, size_t);
extern "C" void __libc_free (void*);

namespace
{
// Set only by a CountedScope on this thread; while it is false, this thread's allocations go to
// the every-thread observer, if there is one, and are not counted.
thread_local bool countingThisThread = false;
thread_local const std::function<void (std::size_t)>* observerOfThisThread = nullptr;
// True while an observer runs on this thread. Whatever the observer allocates is then skipped
// entirely, neither counted nor observed, which also keeps an allocating observer from calling
// itself again and again.
thread_local bool insideObserver = false;

// Shared by all threads, hence atomic; EveryThreadObserved sets and clears it.
std::atomic<const std::function<void (std::size_t)>*> observerOfEveryThread { nullptr };

void tellObserver (const std::function<void (std::size_t)>* observer, std::size_t size)
{
    if (observer == nullptr)
        return;

    insideObserver = true;
    (*observer) (size);
    insideObserver = false;
}

void noteAllocation (std::size_t size)
{
    if (insideObserver)
        return;

    // An unmarked thread reaches only the every-thread observer; the counters stay as they are.
    if (! countingThisThread)
    {
        tellObserver (observerOfEveryThread.load(), size);
        return;
    }

    testing_support::allocations.fetch_add (1, std::memory_order_relaxed);
    tellObserver (observerOfThisThread, size);

    // Raises the maximum without a lock. A failed exchange reloads largest, so the loop ends once
    // size is no longer larger or the store succeeds. With largest at 64 and size 100, it stores
    // 100; had another thread stored 200 first, the reload gives 200 and the loop stops.
    auto largest = testing_support::largestAllocation.load (std::memory_order_relaxed);
    while (size > largest && ! testing_support::largestAllocation.compare_exchange_weak (largest, size))
    {
    }
}

void* allocate (std::size_t size)
{
    noteAllocation (size);
    // A request for zero bytes still asks for one, so operator new returns a usable, distinct
    // pointer; failure throws, as the throwing forms of operator new must.
    if (auto* memory = __libc_malloc (size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    noteAllocation (size);
    if (auto* memory = __libc_memalign (static_cast<size_t> (alignment), size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
} // namespace

extern "C" void* malloc (size_t size)
{
    noteAllocation (size);
    return __libc_malloc (size);
}

extern "C" void* calloc (size_t count, size_t size)
{
    // Noted as the product of the two arguments, the number of bytes the call asks for.
    noteAllocation (count * size);
    return __libc_calloc (count, size);
}

extern "C" void* realloc (void* memory, size_t size)
{
    noteAllocation (size);
    return __libc_realloc (memory, size);
}

extern "C" void* memalign (size_t alignment, size_t size)
{
    noteAllocation (size);
    return __libc_memalign (alignment, size);
}

extern "C" void* aligned_alloc (size_t alignment, size_t size)
{
    noteAllocation (size);
    return __libc_memalign (alignment, size);
}

extern "C" int posix_memalign (void** memory, size_t alignment, size_t size)
{
    noteAllocation (size);
    *memory = __libc_memalign (alignment, size);
    return *memory != nullptr ? 0 : ENOMEM;
}

// Frees are not counted; only the number and size of allocations are tracked.
extern "C" void free (void* memory)
{
    __libc_free (memory);
}

// Each throwing operator new notes a request once, through allocate or allocateAligned, and then
// goes straight to the C library, so malloc's own note is not added a second time.
void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
// The nothrow forms go to the C library without noteAllocation, so they are neither counted nor
// observed.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return __libc_malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return __libc_malloc (size == 0 ? 1 : size); }
void operator delete (void* memory) noexcept { __libc_free (memory); }
void operator delete[] (void* memory) noexcept { __libc_free (memory); }
void operator delete (void* memory, std::size_t) noexcept { __libc_free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { __libc_free (memory); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void operator delete (void* memory, std::align_val_t) noexcept { __libc_free (memory); }
void operator delete[] (void* memory, std::align_val_t) noexcept { __libc_free (memory); }
void operator delete (void* memory, std::size_t, std::align_val_t) noexcept { __libc_free (memory); }
void operator delete[] (void* memory, std::size_t, std::align_val_t) noexcept { __libc_free (memory); }

namespace testing_support
{
std::atomic<int> allocations { 0 };
std::atomic<std::size_t> largestAllocation { 0 };

CountedScope::CountedScope() { countingThisThread = true; }

CountedScope::CountedScope (std::function<void (std::size_t)> observerToCall) : observer (std::move (observerToCall))
{
    // An empty function is stored as no observer, so tellObserver skips it rather than calling an
    // empty std::function. The pointer refers to this object's own member, so the object must stay
    // in place while it lives; copying is deleted.
    observerOfThisThread = observer ? &observer : nullptr;
    countingThisThread = true;
}

CountedScope::~CountedScope()
{
    // Unmarks the thread and drops the pointer before the member it points at is destroyed.
    countingThisThread = false;
    observerOfThisThread = nullptr;
}

EveryThreadObserved::EveryThreadObserved (std::function<void (std::size_t)> observerToCall)
    : observer (std::move (observerToCall))
{
    // Every thread reads this pointer on its next allocation outside a CountedScope.
    observerOfEveryThread = &observer;
}

EveryThreadObserved::~EveryThreadObserved() { observerOfEveryThread = nullptr; }
} // namespace testing_support
