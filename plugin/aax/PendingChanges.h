#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace vexla::aax
{
// The latest value of each processor parameter changed on the plug-in's side and not yet sent to
// the host. The framework tells of a change with a lock of its own held, so a change is only
// marked there, without a lock or a call into the host, and sent later from where no lock is held.
class PendingChanges
{
public:
    explicit PendingChanges(int numParameters);

    // From any thread; a later value replaces one not yet taken.
    void Mark(int index, float value);

    // Calls send (index, value) for each marked parameter, unmarking it first, so that a change
    // marked meanwhile is taken by the next call.
    template <typename Send>
    void Take(Send&& send)
    {
        for (std::size_t index = 0; index < mChanges.size(); ++index)
            if (mChanges[index].marked.exchange(false, std::memory_order_acq_rel))
                send(static_cast<int>(index), mChanges[index].value.load(std::memory_order_relaxed));
    }

private:
    struct Change
    {
        std::atomic<float> value{0.0f};
        std::atomic<bool> marked{false};
    };

    // Made at its full size once: the changes never move.
    std::vector<Change> mChanges;
};
} // namespace vexla::aax
