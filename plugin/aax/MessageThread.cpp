#include "MessageThread.h"

#include "AAX_GuardedResult.h"

#include <exception>

namespace vexla::aax
{
namespace
{
// One function on its way to the message thread, and what it threw there.
struct PendingCall
{
    const std::function<void()>& function;
    std::exception_ptr failure;
};

// The framework's loop lets exceptions through, which would end the message thread and leave
// the caller waiting for ever: the exception goes back to the caller instead.
void* runPendingCall(void* pending)
{
    auto& call = *static_cast<PendingCall*>(pending);
    try
    {
        call.function();
    }
    catch (...)
    {
        call.failure = std::current_exception();
    }
    return nullptr;
}
} // namespace

class MessageThread::Loop : private juce::Thread
{
public:
    Loop() : juce::Thread("Vexla message thread")
    {
        startThread();
        running.wait(-1);
    }

    // The loop is stopped from inside, on its own thread, once this thread has done posting: the
    // framework's stop and its posting both touch the message manager and its queue after the
    // message is on its way, and the loop deletes them as soon as it has quit.
    ~Loop() override
    {
        juce::WaitableEvent posted;
        juce::MessageManager::callAsync([&posted] {
            posted.wait(-1);
            juce::MessageManager::getInstance()->stopDispatchLoop();
        });
        posted.signal();
        stopThread(-1);
    }

private:
    void run() override
    {
        juce::initialiseJuce_GUI();
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        running.signal();
        dispatchUntilStopped();
        juce::shutdownJuce_GUI();
    }

    // The framework's loop lets through what a message throws (a host object called from here,
    // memory running out), which would end the loop, the thread and every later message, and
    // leave whoever waits for one waiting for ever: that message is dropped and traced instead,
    // and the loop goes on until it is stopped.
    static void dispatchUntilStopped()
    {
        for (;;)
        {
            try
            {
                juce::MessageManager::getInstance()->runDispatchLoop();
                return;
            }
            catch (...)
            {
                TraceCaughtException("Vexla message thread");
            }
        }
    }

    juce::WaitableEvent running;
};

MessageThread::MessageThread()
{
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        loop = std::make_unique<Loop>();
}

MessageThread::~MessageThread() = default;

void MessageThread::call(const std::function<void()>& function)
{
    PendingCall pending{function, nullptr};
    juce::MessageManager::getInstance()->callFunctionOnMessageThread(&runPendingCall, &pending);
    if (pending.failure != nullptr)
        std::rethrow_exception(pending.failure);
}
} // namespace vexla::aax
