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

    ~Loop() override
    {
        juce::MessageManager::getInstance()->stopDispatchLoop();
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
