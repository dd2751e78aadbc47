#pragma once

#include <condition_variable>
#include <mutex>

namespace vexla::aax
{
// Lets calls through while open. Closing it waits until the calls already through have left, so
// that what they use may go once it is closed. No lock is held while a call is through: a call
// may reach into a host that answers on another thread.
class CallGate
{
public:
    // One call through the gate, for as long as it lives; false when the gate was closed.
    class Pass
    {
    public:
        explicit Pass(CallGate& gate);
        ~Pass();

        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

        explicit operator bool() const { return mThrough; }

    private:
        CallGate& mGate;
        bool mThrough;
    };

    void Open();
    // Returns once no call is through; safe to repeat.
    void Close();

private:
    std::mutex mMutex;
    std::condition_variable mLeft;
    bool mOpen = false;
    int mThrough = 0;
};
} // namespace vexla::aax
