#pragma once

#include "UniqueTemporaryFolder.h"

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace test_support
{
// Every test runs with a home folder of its own, so the per-user settings file starts absent
// and the user's real one is never touched.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        if (const auto* home = std::getenv ("HOME"))
            previousHome = home;
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::unsetenv ("XDG_CONFIG_HOME");
    }

    ~TemporaryHome()
    {
        ::setenv ("HOME", previousHome.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    TemporaryHome (const TemporaryHome&) = delete;
    TemporaryHome& operator= (const TemporaryHome&) = delete;

    const juce::File& getFolder() const noexcept { return folder; }

private:
    juce::String previousHome;
    juce::File folder = makeUniqueTemporaryFolder ("vexla-home");
};
} // namespace test_support
