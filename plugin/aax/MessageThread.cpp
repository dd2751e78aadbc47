#include "MessageThread.h"

namespace vexla::aax
{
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
        juce::MessageManager::getInstance()->runDispatchLoop();
        juce::shutdownJuce_GUI();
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
    juce::MessageManager::getInstance()->callFunctionOnMessageThread(
        [](void* f) -> void* {
            (*static_cast<const std::function<void()>*>(f))();
            return nullptr;
        },
        const_cast<std::function<void()>*>(&function));
}
} // namespace vexla::aax
