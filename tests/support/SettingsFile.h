#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace test_support
{
// A settings file as another holder of it would open it: read at once, written in the given
// form only when the caller changes it, and then when the object goes away, never on a timer.
inline std::unique_ptr<juce::PropertiesFile> openSettingsFile (
    const juce::File& file,
    juce::PropertiesFile::StorageFormat format = juce::PropertiesFile::storeAsCompressedBinary)
{
    juce::PropertiesFile::Options options;
    options.storageFormat = format;
    options.millisecondsBeforeSaving = -1;
    return std::make_unique<juce::PropertiesFile> (file, options);
}

// The editor's window size as a settings file left by an earlier run, or a damaged one, holds it.
inline void storeWindowSize (const juce::File& file, int width, int height)
{
    const auto settings = openSettingsFile (file);
    settings->setValue ("Width", width);
    settings->setValue ("Height", height);
}
} // namespace test_support
