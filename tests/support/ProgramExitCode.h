#pragma once

#include <juce_core/juce_core.h>

namespace test_support
{
// Runs a program to its end, its output dropped, and returns its exit code; -1 when it could not
// be started or had not finished within a minute.
inline int programExitCode (const juce::StringArray& command)
{
    juce::ChildProcess process;
    if (! process.start (command, 0))
        return -1;
    if (! process.waitForProcessToFinish (60000))
    {
        process.kill();
        return -1;
    }
    return static_cast<int> (process.getExitCode());
}
} // namespace test_support
