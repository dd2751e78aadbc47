/*
 * Shared scaffolding for the editor tests. It provides a fixture holding a temporary home and a
 * processor, and a helper that opens a correctly typed editor on a processor. Other helpers read
 * and set parameters in their own ranges, and read or write the settings file at its fixed path
 * under the user's application data folder. StoredSizeTest writes a width and height into that
 * file before opening an editor, so the size tests can check what size the editor opens at.
 */
#pragma once

#include "MessageLoop.h"
#include "SettingsFile.h"
#include "TemporaryHome.h"

#include <TolvernAudioProcessor.h>
#include <TolvernAudioProcessorEditor.h>

#include <gtest/gtest.h>

#include <memory>

namespace editor_testing
{
using test_support::runMessageLoop;

// Lets the asynchronous work an editor or its menus started come due.
inline void pumpMessages()
{
    runMessageLoop (100);
}

using test_support::TemporaryHome;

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
    return test_support::openSettingsFile (settingsFile(), format);
}

// Stores every pair, then saves once in the chosen format.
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
    // createEditor returns an owning raw pointer. Holding it in a unique_ptr first means an editor
    // of some other type is still deleted when null is returned.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto* window = dynamic_cast<TolvernAudioProcessorEditor*> (editor.get());
    if (window == nullptr)
        return {};
    // Ownership moves from the base-typed pointer to the derived one, so the editor is deleted
    // exactly once.
    editor.release();
    return std::unique_ptr<TolvernAudioProcessorEditor> (window);
}

inline float parameterValue (TolvernAudioProcessor& processor, const char* id)
{
    // Reads the value in the parameter's own range, not normalised.
    return processor.parameters.getRawParameterValue (id)->load();
}

inline void setParameter (TolvernAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    // Converts from the parameter's range to 0–1 before setting, and notifies the host as a user
    // change would.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

class EditorTest : public ::testing::Test
{
protected:
    // Declared before processor, so the temporary home exists before the processor is built and
    // outlives it.
    TemporaryHome home;
    TolvernAudioProcessor processor;
};

// A window size as the settings file holds it, and the size an editor then opens at.
struct StoredSize
{
    const char* name;
    const char* width;
    const char* height;
    int expectedWidth;
    int expectedHeight;
};

class StoredSizeTest : public EditorTest, public ::testing::WithParamInterface<StoredSize>
{
protected:
    std::unique_ptr<TolvernAudioProcessorEditor> openAtTheStoredSize()
    {
        writeSettings ({ { "Width", GetParam().width }, { "Height", GetParam().height } });
        return openEditor (processor);
    }
};
} // namespace editor_testing
