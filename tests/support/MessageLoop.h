#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// The framework's own message-loop step: its public loop needs modal loops, which the product
// leaves switched off.
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace test_support
{
// Delivers messages, timers and asynchronous callbacks until the condition holds, for at most
// the given time; whether it holds.
inline bool runMessageLoopUntil (const std::function<bool()>& condition, int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    while (! condition() && juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    return condition();
}

// Delivers the messages, timers and asynchronous callbacks due within the given time.
inline void runMessageLoop (int milliseconds)
{
    runMessageLoopUntil ([] { return false; }, milliseconds);
}
} // namespace test_support
