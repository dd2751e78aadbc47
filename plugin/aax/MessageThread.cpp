#include "MessageThread.h"

#include "AAX_GuardedResult.h"

#include <exception>
#include <new>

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

// Stops the loop from inside; made with the loop.
class StopMessage final : public juce::MessageManager::MessageBase
{
public:
    void messageCallback() override
    {
        posted.wait(-1);
        try
        {
            juce::MessageManager::getInstance()->stopDispatchLoop();
        }
        catch (const std::bad_alloc&)
        {
            // The framework makes its quit message as it stops: without the memory for it, the
            // stop comes round again after the messages already waiting.
            post();
        }
    }

    // Stays signalled for a stop that comes round again.
    juce::WaitableEvent posted{true};
};
} // namespace

class MessageThread::Loop : private juce::Thread
{
public:
    // The thread's name fits the 15 characters the system keeps for one.
    Loop() : juce::Thread("Vexla messages"), stop(new StopMessage)
    {
        startThread();
        running.wait(-1);
    }

    // The loop is stopped from inside, on its own thread, once this thread has done posting: the
    // framework's stop and its posting both touch the message manager and its queue after the
    // message is on its way, and the loop deletes them as soon as it has quit. The message was
    // made with the loop, so the last object of the module stops it even when no memory is left.
    ~Loop() override
    {
        stop->post();
        stop->posted.signal();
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
    // Held here as well as by the queue, so that a post that fails does not delete it.
    const juce::ReferenceCountedObjectPtr<StopMessage> stop;
};

class MessageThread::ReservedCall::Message final : public juce::MessageManager::MessageBase
{
public:
    void run(void (*function)(void*), void* argument)
    {
        pending = {function, argument, nullptr};
        if (juce::MessageManager::existsAndIsCurrentThread() || !post())
            runPending();
        else
            done.wait(-1);
        if (pending.failure != nullptr)
            std::rethrow_exception(pending.failure);
    }

    void messageCallback() override
    {
        runPending();
        done.signal();
    }

private:
    // As for call(): what the function throws goes back to the caller, not into the loop.
    void runPending()
    {
        try
        {
            pending.function(pending.argument);
        }
        catch (...)
        {
            pending.failure = std::current_exception();
        }
    }

    struct Pending
    {
        void (*function)(void*);
        void* argument;
        std::exception_ptr failure;
    };

    Pending pending{};
    juce::WaitableEvent done;
};

MessageThread::ReservedCall::ReservedCall() : message(new Message)
{
}

MessageThread::ReservedCall::~ReservedCall() = default;

void MessageThread::ReservedCall::run(void (*function)(void*), void* argument)
{
    message->run(function, argument);
}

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
