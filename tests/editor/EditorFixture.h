#pragma once

#include <TolvernAudioProcessor.h>
#include <TolvernAudioProcessorEditor.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// The framework's own message-loop step: its public loop needs modal loops, which the product
// leaves switched off.
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace editor_testing
{
// Delivers the messages, timers and asynchronous callbacks due within the given time.
inline void runMessageLoop (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

// Every test runs with a home folder of its own, so the per-user settings file starts absent
// and the user's real one is never touched.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        if (const auto* home = std::getenv ("HOME"))
            previousHome = home;
        folder.createDirectory();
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
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("vexla-home", "", false);
};

inline juce::File settingsFile()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Vexla")
        .getChildFile ("Vexla.settings");
}

// The file as another holder would read or write it, in the given format.
inline std::unique_ptr<juce::PropertiesFile> openSettings (
    juce::PropertiesFile::StorageFormat format = juce::PropertiesFile::storeAsCompressedBinary)
{
    juce::PropertiesFile::Options options;
    options.storageFormat = format;
    options.millisecondsBeforeSaving = -1;
    return std::make_unique<juce::PropertiesFile> (settingsFile(), options);
}

inline void writeSettings (std::initializer_list<std::pair<const char*, juce::String>> values,
                           juce::PropertiesFile::StorageFormat format = juce::PropertiesFile::storeAsCompressedBinary)
{
    auto file = openSettings (format);
    for (const auto& [key, value] : values)
        file->setValue (key, value);
    file->save();
}

inline std::unique_ptr<TolvernAudioProcessorEditor> openEditor (TolvernAudioProcessor& processor)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto* window = dynamic_cast<TolvernAudioProcessorEditor*> (editor.get());
    if (window == nullptr)
        return {};
    editor.release();
    return std::unique_ptr<TolvernAudioProcessorEditor> (window);
}

inline float parameterValue (TolvernAudioProcessor& processor, const char* id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

inline void setParameter (TolvernAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

class EditorTest : public ::testing::Test
{
protected:
    TemporaryHome home;
    TolvernAudioProcessor processor;
};
} // namespace editor_testing
