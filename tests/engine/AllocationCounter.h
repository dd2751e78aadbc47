#pragma once

#include <atomic>
#include <cstddef>

// Counts every heap allocation a marked thread makes, through replacements of the global
// allocation functions; a binary that links the counter has them replaced throughout.
namespace testing_support
{
extern std::atomic<int> allocations;
// The size of the largest of them, in bytes.
extern std::atomic<std::size_t> largestAllocation;

// Marks the current thread for the lifetime of the object.
struct CountedScope
{
    CountedScope();
    ~CountedScope();
};
} // namespace testing_support
