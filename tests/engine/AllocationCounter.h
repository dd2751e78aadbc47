#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

// Counts every heap allocation a marked thread makes, through replacements of the global
// allocation functions; a binary that links the counter has them replaced throughout.
namespace testing_support
{
extern std::atomic<int> allocations;
// The size of the largest of them, in bytes.
extern std::atomic<std::size_t> largestAllocation;

// Marks the current thread for the lifetime of the object. An observer, where given, is called
// on that thread with the size of each allocation the thread makes, before it is made; what the
// observer allocates itself is neither counted nor observed.
struct CountedScope
{
    CountedScope();
    explicit CountedScope (std::function<void (std::size_t)> observer);
    ~CountedScope();

    CountedScope (const CountedScope&) = delete;
    CountedScope& operator= (const CountedScope&) = delete;

private:
    std::function<void (std::size_t)> observer;
};

// Calls the observer, for the lifetime of the object, with the size of each allocation made on a
// thread that no CountedScope marks, whichever thread that is: for work the framework may take
// over on a thread of its own. The observer runs on the allocating thread, so it must be safe to
// call from several threads at once, and no thread may be allocating when the object ends; what
// the observer allocates itself is neither counted nor observed.
struct EveryThreadObserved
{
    explicit EveryThreadObserved (std::function<void (std::size_t)> observer);
    ~EveryThreadObserved();

    EveryThreadObserved (const EveryThreadObserved&) = delete;
    EveryThreadObserved& operator= (const EveryThreadObserved&) = delete;

private:
    std::function<void (std::size_t)> observer;
};
} // namespace testing_support
