#pragma once

#include <juce_events/juce_events.h>

// The framework's own message-loop step: its public loop needs modal loops, which the product
// leaves switched off.
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace test_support
{
// Delivers the messages, timers and asynchronous callbacks due within the given time.
inline void runMessageLoop (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}
} // namespace test_support
