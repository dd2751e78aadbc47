#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <string>

namespace test_support
{
// A new, empty folder in the temporary directory, made atomically. Test processes run side by
// side, and picking a free name first and creating it afterwards lets two of them share a folder.
inline juce::File makeUniqueTemporaryFolder (const char* prefix)
{
    auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile (juce::String (prefix) + "-XXXXXX")
                       .getFullPathName()
                       .toStdString();
    if (::mkdtemp (pattern.data()) == nullptr)
        return {};
    return juce::File (pattern);
}
} // namespace test_support
