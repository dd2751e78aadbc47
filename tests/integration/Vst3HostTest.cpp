/*
 * Loads the built VST3 bundle through JUCE's hosting classes, as a host would. The tests check its
 * description, bus layouts, block processing, parameter order and defaults, and the Power switch.
 * They also check that state set through the host's wrapper blob survives a round trip, and how
 * the editor sizes and scales on screen. SetUp scans the bundle for exactly one plug-in type and
 * creates an instance at 48 kHz with 256-sample blocks; tests that need a second instance create
 * it from the same description. pluginStateIn and withPluginState unwrap and rewrap the plug-in's
 * XML inside the host state's IComponent element. The editor tests use HostWindow, a temporary
 * home folder and screenshots compared pixel by pixel.
 */
#include "DisplayArea.h"
#include "MessageLoop.h"
#include "PictureDifference.h"
#include "ScreenGrab.h"
#include "SettingsFile.h"
#include "TemporaryHome.h"

#include <gtest/gtest.h>

#include <functional>

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
class Vst3HostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The format manager takes ownership of the raw pointer.
        formats.addFormat (new juce::VST3PluginFormat());
        auto bundle = juce::File (VEXLA_VST3_BUNDLE);
        ASSERT_TRUE (bundle.isDirectory()) << bundle.getFullPathName();

        juce::OwnedArray<juce::PluginDescription> found;
        // Index 0 is the VST3 format, the only one added above.
        formats.getFormat (0)->findAllTypesForFile (found, bundle.getFullPathName());
        ASSERT_EQ (found.size(), 1);
        description = *found[0];

        juce::String error;
        plugin = formats.createPluginInstance (description, 48000.0, 256, error);
        ASSERT_NE (plugin, nullptr) << error;
    }

    juce::AudioPluginFormatManager formats;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

// The same channel set goes on the single input bus and the single output bus.
juce::AudioProcessor::BusesLayout layoutOf (const juce::AudioChannelSet& set)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    return layout;
}

juce::AudioBuffer<float> sine (int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, 0.25f * std::sin (0.05f * (float) i + (float) channel));
    return buffer;
}

juce::AudioProcessorParameter* parameterNamed (juce::AudioProcessor& processor, const juce::String& name)
{
    for (auto* parameter : processor.getParameters())
        if (parameter->getName (100) == name)
            return parameter;
    // Returns nullptr when no parameter has that name, and callers assert on it.
    return nullptr;
}

// The host's state holds the plug-in's own block, base64-encoded, as its component state.
std::unique_ptr<juce::XmlElement> pluginStateIn (const juce::MemoryBlock& hostState)
{
    // Returns an empty pointer when the host state is not XML or has no IComponent child.
    const auto head = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    if (head == nullptr || head->getChildByName ("IComponent") == nullptr)
        return {};

    juce::MemoryBlock component;
    // The IComponent text is base64 and decodes to the plug-in's own binary XML block.
    component.fromBase64Encoding (head->getChildByName ("IComponent")->getAllSubText());
    return juce::AudioProcessor::getXmlFromBinary (component.getData(), (int) component.getSize());
}

// Expects a host state holding an IComponent element, as pluginStateIn reads. It returns a copy in
// which that element holds the new plug-in XML, base64-encoded.
juce::MemoryBlock withPluginState (const juce::MemoryBlock& hostState, const juce::XmlElement& pluginState)
{
    auto head = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    juce::MemoryBlock component;
    juce::AudioProcessor::copyXmlToBinary (pluginState, component);
    auto* element = head->getChildByName ("IComponent");
    // Clearing the old children first leaves only the new encoded text in the element.
    element->deleteAllChildElements();
    element->addTextElement (component.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*head, result);
    return result;
}
} // namespace

TEST_F (Vst3HostTest, DescribesItselfAsVexlaByOrvane)
{
    EXPECT_EQ (description.name, "Vexla");
    EXPECT_EQ (description.manufacturerName, "Orvane");
    EXPECT_EQ (description.version, "1.0.1");
    EXPECT_EQ (description.category, "Fx|Distortion");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (plugin->getName(), "Vexla");
}

TEST_F (Vst3HostTest, OffersStereoAndMonoLayoutsOnly)
{
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layoutOf (juce::AudioChannelSet::stereo())));
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layoutOf (juce::AudioChannelSet::mono())));
    // Surround is refused even with matching input and output sets.
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layoutOf (juce::AudioChannelSet::create5point1())));

    // Mono in with stereo out is refused, so the input and output sets must match.
    auto monoToStereo = layoutOf (juce::AudioChannelSet::mono());
    monoToStereo.outputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (monoToStereo));
}

TEST_F (Vst3HostTest, ProcessesABlockOfAudio)
{
    ASSERT_TRUE (plugin->setBusesLayout (layoutOf (juce::AudioChannelSet::stereo())));
    plugin->prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> buffer (2, 256);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, 0.25f * std::sin (0.05f * (float) i + (float) channel));

    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);

    // Checks that channel 0 is not silent after processing, and the loop below checks that every
    // sample is finite.
    EXPECT_GT (buffer.getMagnitude (0, 256), 0.0f);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)));

    plugin->releaseResources();
}

TEST_F (Vst3HostTest, ShowsTheFifteenParametersInOrderWithTheirDefaults)
{
    struct Row
    {
        const char* name;
        float minimum, maximum, defaultValue;
    };
    const Row rows[] = { { "Gain", 0, 10, 7.5f },      { "Focus", 0, 10, 0 },      { "Bass", 0, 10, 5 },
                         { "Mid", 0, 10, 5 },          { "Treble", 0, 10, 5 },     { "Presence", 0, 10, 5 },
                         { "Depth", 0, 10, 5 },        { "Master", 0, 10, 4.5f },  { "In", -12, 12, 0 },
                         { "Out", -12, 12, 0 },        { "Cab Enabled", 0, 1, 1 }, { "Gate", -150, 0, -150 },
                         { "---", 0, 100, 1 },         { "Stomp", 0, 1, 0 },       { "Power", 0, 1, 1 } };

    const auto& parameters = plugin->getParameters();
    ASSERT_GE (parameters.size(), 15);
    ASSERT_LE (parameters.size(), 16); // the wrapper may add its bypass parameter

    for (int index = 0; index < 15; ++index)
    {
        const auto& row = rows[index];
        EXPECT_EQ (parameters[index]->getName (100), row.name);
        // The host sees defaults normalised as (default - min) / (max - min), e.g. Gain 7.5 on 0
        // to 10 gives 0.75 and Gate -150 on -150 to 0 gives 0.
        EXPECT_NEAR (parameters[index]->getDefaultValue(), (row.defaultValue - row.minimum) / (row.maximum - row.minimum), 1e-6f)
            << row.name;
        // A fresh instance starts with every parameter at its default.
        EXPECT_NEAR (parameters[index]->getValue(), parameters[index]->getDefaultValue(), 1e-6f) << row.name;
    }
}

TEST_F (Vst3HostTest, RunsTheAmplifierOnlyWithThePowerOn)
{
    juce::String error;
    auto unpowered = formats.createPluginInstance (description, 48000.0, 256, error);
    ASSERT_NE (unpowered, nullptr) << error;
    auto* power = parameterNamed (*unpowered, "Power");
    ASSERT_NE (power, nullptr);
    // On a 0 to 1 range, normalised 0 is off.
    power->setValueNotifyingHost (0.0f);

    juce::MidiBuffer midi;
    std::array<juce::AudioBuffer<float>, 2> outputs { sine (256), sine (256) };
    std::array<juce::AudioPluginInstance*, 2> instances { plugin.get(), unpowered.get() };
    for (size_t i = 0; i < 2; ++i)
    {
        ASSERT_TRUE (instances[i]->setBusesLayout (layoutOf (juce::AudioChannelSet::stereo())));
        instances[i]->prepareToPlay (48000.0, 256);
        // Eight blocks run so the output reflects settled processing. Each block overwrites the
        // buffer, so only the last block's output is measured.
        for (int block = 0; block < 8; ++block)
        {
            outputs[i] = sine (256);
            instances[i]->processBlock (outputs[i], midi);
        }
        instances[i]->releaseResources();
    }

    const auto powered = outputs[0].getRMSLevel (0, 0, 256);
    const auto bypassed = outputs[1].getRMSLevel (0, 0, 256);
    EXPECT_GT (powered, 1e-4f);
    EXPECT_GT (bypassed, 1e-4f);
    // The two RMS levels must differ by more than 10% of the larger, e.g. 0.2 and 0.15 differ by
    // 0.05, which is above 0.02.
    EXPECT_GT (std::abs (powered - bypassed), 0.1f * std::max (powered, bypassed));
}

TEST_F (Vst3HostTest, HostStateRoundTripsParametersRoutingAndOversampling)
{
    auto* bass = parameterNamed (*plugin, "Bass");
    ASSERT_NE (bass, nullptr);
    // Normalised 0.8 on Bass's 0 to 10 range is 8.0 in plain units, as checked at the end.
    bass->setValueNotifyingHost (0.8f);

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    auto pluginState = pluginStateIn (saved);
    ASSERT_NE (pluginState, nullptr);
    EXPECT_EQ (pluginState->getTagName(), "PARAMS");
    EXPECT_EQ (pluginState->getStringAttribute ("routing"), "0");
    // A fresh instance stores routing 0 and oversampling 2.
    EXPECT_EQ (pluginState->getStringAttribute ("oversampling"), "2");

    pluginState->setAttribute ("routing", 2);
    pluginState->setAttribute ("oversampling", 3);

    juce::String error;
    auto restored = formats.createPluginInstance (description, 48000.0, 256, error);
    ASSERT_NE (restored, nullptr) << error;
    // The edited attributes ride inside the host blob, so they reach the plug-in only through
    // setStateInformation.
    const auto modified = withPluginState (saved, *pluginState);
    restored->setStateInformation (modified.getData(), (int) modified.getSize());

    EXPECT_NEAR (parameterNamed (*restored, "Bass")->getValue(), 0.8f, 1e-5f);

    juce::MemoryBlock resaved;
    restored->getStateInformation (resaved);
    const auto restoredState = pluginStateIn (resaved);
    ASSERT_NE (restoredState, nullptr);
    EXPECT_EQ (restoredState->getStringAttribute ("routing"), "2");
    EXPECT_EQ (restoredState->getStringAttribute ("oversampling"), "3");
    // The plug-in stores plain values, so Bass reads 0.8 * 10 = 8.0.
    EXPECT_NEAR (restoredState->getChildByAttribute ("id", "paramBassId")->getDoubleAttribute ("value"), 8.0, 1e-4);
}

namespace
{
// The plug-in's window as the host shows it: the host's own window on the desktop, holding the
// plug-in's view.
class HostWindow
{
public:
    // createEditorIfNeeded may give null. The constructor then returns with no window shown, and
    // isOpen reports false.
    explicit HostWindow (juce::AudioPluginInstance& plugin) : editor (plugin.createEditorIfNeeded())
    {
        if (editor == nullptr)
            return;
        editor->setTopLeftPosition (20, 20);
        // addToDesktop makes the editor a top-level window of its own, as a host's window would
        // be.
        editor->addToDesktop (0);
        editor->setVisible (true);
        // The message loop runs so the window is mapped and painted before any check.
        test_support::runMessageLoop (300);
    }

    ~HostWindow()
    {
        // The editor is destroyed first, and then the message loop lets its close be handled
        // before the next window opens.
        editor.reset();
        test_support::runMessageLoop (100);
    }

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    juce::AudioProcessorEditor* operator->() const { return editor.get(); }
    bool isOpen() const { return editor != nullptr; }

    void resizeTo (int width, int height) const
    {
        editor->setSize (width, height);
        test_support::runMessageLoop (500);
    }

    // What the display server shows of the window once the plug-in has painted it: screenshots,
    // a quarter of a second apart with the messages due in between, until one the given test
    // accepts equals the one before it, for at most forty tries; the last one taken. The plug-in paints a moment after its
    // window is shown or resized, and later still on a busy machine.
    juce::Image settledScreenshot (const std::function<bool (const juce::Image&)>& accepted) const
    {
        auto shot = screenshot();
        for (int attempt = 0; attempt < 40; ++attempt)
        {
            test_support::runMessageLoop (250);
            auto next = screenshot();
            // A shot counts as settled only if the test accepts it, its bounds are unchanged and
            // it has zero mean difference from the previous shot.
            const auto settled = accepted (next) && next.getBounds() == shot.getBounds()
                              && test_support::meanDifference (next, shot, {}, shot.getBounds()) == 0.0;
            shot = next;
            if (settled)
                break;
        }
        return shot;
    }

private:
    juce::Image screenshot() const { return test_support::grabScreenArea (editor->getScreenBounds()); }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace

TEST_F (Vst3HostTest, EditorOpensAtTheDesignSizeScalesWithTheHostAndKeepsItsSizeWhenReopened)
{
    // The display must fit the 1383 by 777 size used below.
    ASSERT_TRUE (test_support::displayHolds (1383, 777));
    // Settings the plug-in stores, such as the window size, go into this test's own home folder.
    // The reopened window reads them from there.
    test_support::TemporaryHome home;
    {
        HostWindow window (*plugin);
        ASSERT_TRUE (window.isOpen());
        EXPECT_EQ (window->getWidth(), 922);
        EXPECT_EQ (window->getHeight(), 518);
        // A pixel at the centre of the 922 by 518 window and one more pixel together must be
        // brighter than near-black, or nothing was drawn.
        const auto drawn = [] (const juce::Image& shot)
        { return shot.getPixelAt (461, 259).getBrightness() + shot.getPixelAt (200, 300).getBrightness() > 0.05f; };
        const auto atDesignSize = window.settledScreenshot (drawn);
        EXPECT_TRUE (drawn (atDesignSize)) << "the plug-in drew nothing";

        window.resizeTo (1383, 900);
        EXPECT_EQ (window->getWidth(), 1383);
        // 1383 is 1.5 times 922, so keeping the aspect gives 1.5 * 518 = 777, not the 900 asked
        // for.
        EXPECT_NEAR (window->getHeight(), 777, 1) << "the plug-in keeps its aspect when the host resizes it";

        // The whole picture grows with the window: brought back to the design size, it matches.
        const auto differenceFromDesignSize = [&atDesignSize] (const juce::Image& shot)
        {
            const auto scaledBack = shot.rescaled (atDesignSize.getWidth(), atDesignSize.getHeight(),
                                                   juce::Graphics::highResamplingQuality);
            return test_support::meanDifference (atDesignSize, scaledBack, {}, atDesignSize.getBounds());
        };
        // Screenshots are taken until one, scaled back to 922 by 518, is within a mean difference
        // of 10 of the design-size picture.
        const auto resized = window.settledScreenshot ([&] (const juce::Image& shot)
                                                       { return differenceFromDesignSize (shot) < 10.0; });
        // Equal bounds mean the screenshot covers the whole resized editor, so the comparison sees
        // every pixel.
        ASSERT_EQ (resized.getBounds(), window->getLocalBounds());
        EXPECT_LT (differenceFromDesignSize (resized), 10.0);
    }

    // A new window on the same instance, opened after the first has closed, must come back at the
    // resized size.
    HostWindow reopened (*plugin);
    ASSERT_TRUE (reopened.isOpen());
    EXPECT_EQ (reopened->getWidth(), 1383);
    EXPECT_NEAR (reopened->getHeight(), 777, 1);
}

// A damaged settings file: the plug-in's own copy of the editor opens fitted to this test's
// 1600 by 1200 display, keeping the stored aspect, where it used to bring the host down.
TEST_F (Vst3HostTest, EditorOpensFittedToTheDisplayWhereTheStoredSizeIsHuge)
{
    // The display must be exactly 1600 by 1200, the size the expected numbers below rest on.
    ASSERT_EQ (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea, juce::Rectangle<int> (1600, 1200));
    test_support::TemporaryHome home;
    // A stored size of 40000 by 22472 far exceeds the display.
    test_support::storeWindowSize (
        home.getFolder().getChildFile (".config").getChildFile ("Vexla").getChildFile ("Vexla.settings"), 40000, 22472);

    HostWindow window (*plugin);
    ASSERT_TRUE (window.isOpen());
    EXPECT_EQ (window->getWidth(), 1600);
    // Fitted to the width with the stored aspect, 1600 * 22472 / 40000 = 898.88, which rounds to
    // 899.
    EXPECT_EQ (window->getHeight(), 899);
}
