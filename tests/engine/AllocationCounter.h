#pragma once

#include <atomic>

// Counts every heap allocation a marked thread makes, through replacements of the global
// allocation functions; a binary that links the counter has them replaced throughout.
namespace testing_support
{
extern std::atomic<int> allocations;

// Marks the current thread for the lifetime of the object.
struct CountedScope
{
    CountedScope();
    ~CountedScope();
};
} // namespace testing_support
