/*
 * Keeps one slot per parameter, made once; an index outside the slots is ignored.
 */
#include "PendingChanges.h"

namespace vexla::aax
{
PendingChanges::PendingChanges(int numParameters) : mChanges(static_cast<std::size_t>(numParameters))
{
}

void PendingChanges::Mark(int index, float value)
{
    if (index < 0 || static_cast<std::size_t>(index) >= mChanges.size())
        return;
    auto& change = mChanges[static_cast<std::size_t>(index)];
    change.value.store(value, std::memory_order_relaxed);
    // Release ordering after the value store means Take, on seeing the flag, reads this value.
    change.marked.store(true, std::memory_order_release);
}
} // namespace vexla::aax
