#pragma once

#include <juce_events/juce_events.h>

#include <memory>

namespace vexla::aax
{
// The framework's message thread for the module's objects. The processor's timers and the editor
// need a running message loop, and an AAX host is not built on the framework, so it runs none:
// while any holder of this object lives, the module runs the loop on a thread of its own.
// Where a message manager already exists (a framework program that holds the plug-in layer
// itself), that one stays the message thread and no thread is started.
// Held through juce::SharedResourcePointer, so that all the module's objects share one thread and
// the last one to go stops it.
class MessageThread
{
public:
    MessageThread();
    ~MessageThread();

    MessageThread(const MessageThread&) = delete;
    MessageThread& operator=(const MessageThread&) = delete;

    // Runs the function on the message thread and returns when it has run; what the function
    // throws is thrown again here.
    static void call(const std::function<void()>& function);

    // A call to the message thread made ready with its owner, for what the owner's teardown must do
    // there: running it makes nothing through operator new, so it gets there when that has no
    // memory left. The framework's Linux queue still takes storage with malloc when the message
    // is posted to an empty queue, which this does not avoid. It may run again once it has
    // returned.
    class ReservedCall
    {
    public:
        ReservedCall();
        ~ReservedCall();

        ReservedCall(const ReservedCall&) = delete;
        ReservedCall& operator=(const ReservedCall&) = delete;

        // As call(), for a function that stays alive until this returns. Without a message loop
        // to run it (the loop has been told to quit), it runs here.
        template <typename Function>
        void run(Function& function)
        {
            run(&invoke<Function>, &function);
        }

    private:
        class Message;

        template <typename Function>
        static void invoke(void* function)
        {
            (*static_cast<Function*>(function))();
        }

        void run(void (*function)(void*), void* argument);

        juce::ReferenceCountedObjectPtr<Message> message;
    };

private:
    class Loop;
    // Only made when the module has to run the loop itself.
    std::unique_ptr<Loop> loop;
};
} // namespace vexla::aax
