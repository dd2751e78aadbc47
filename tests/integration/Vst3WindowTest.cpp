// The VST3 plug-in's window in a host on a display that runs no window manager, so that nobody
// has created the window-manager atoms before the plug-in's framework opens the display. The
// host here is built on the framework too: its own windows raise X errors on its own connection,
// which are the host's business; the plug-in's connection must raise none.
#include "MessageLoop.h"
#include "TemporaryHome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_audio_processors/juce_audio_processors.h>

#include "XErrorLog.h"

namespace
{
class Vst3WindowOnABareDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        formats.addFormat (new juce::VST3PluginFormat());
        juce::OwnedArray<juce::PluginDescription> found;
        formats.getFormat (0)->findAllTypesForFile (found, juce::File (VEXLA_VST3_BUNDLE).getFullPathName());
        ASSERT_EQ (found.size(), 1);

        juce::String error;
        plugin = formats.createPluginInstance (*found[0], 48000.0, 256, error);
        ASSERT_NE (plugin, nullptr) << error;
    }

    // Errors the host's own framework caused, on its own connection, are left out.
    std::vector<std::string> pluginErrors() const
    {
        return xErrors.errorsNotOn (juce::XWindowSystem::getInstance()->getDisplay());
    }

    // Set before the framework opens any display, so no error ends the process.
    test_support::XErrorLog xErrors;
    test_support::TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI framework;
    juce::AudioPluginFormatManager formats;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};
} // namespace

TEST_F (Vst3WindowOnABareDisplay, OpensResizesAndClosesWithoutAnXErrorOnThePluginsConnection)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->setTopLeftPosition (20, 20);
    editor->addToDesktop (0);
    editor->setVisible (true);
    test_support::runMessageLoop (300);
    ASSERT_NE (editor->getPeer(), nullptr);

    editor->setSize (1383, 777);
    test_support::runMessageLoop (500);
    editor.reset();
    test_support::runMessageLoop (100);
    plugin.reset();

    EXPECT_THAT (pluginErrors(), testing::IsEmpty());
}
