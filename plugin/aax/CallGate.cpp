/*
 * Counts the passes let through under one mutex. Closing marks the gate shut, then waits on the
 * condition variable until that count falls to zero.
 */
#include "CallGate.h"

namespace vexla::aax
{
CallGate::Pass::Pass(CallGate& gate) : mGate(gate)
{
    const std::lock_guard<std::mutex> lock(mGate.mMutex);
    mThrough = mGate.mOpen;
    if (mThrough)
        ++mGate.mThrough;
}

CallGate::Pass::~Pass()
{
    if (!mThrough)
        return;
    const std::lock_guard<std::mutex> lock(mGate.mMutex);
    // Only the last pass to leave wakes a waiting Close.
    if (--mGate.mThrough == 0)
        mGate.mLeft.notify_all();
}

void CallGate::Open()
{
    const std::lock_guard<std::mutex> lock(mMutex);
    mOpen = true;
}

void CallGate::Close()
{
    std::unique_lock<std::mutex> lock(mMutex);
    mOpen = false;
    mLeft.wait(lock, [this] { return mThrough == 0; });
}
} // namespace vexla::aax
