/*
 * Tests the editor window. It covers which editor the processor creates, the opening size and
 * control defaults, and how controls drive parameters. It checks how a stored window size is read,
 * fitted to the display and written back, and how children scale under a resize. It also checks
 * the overlapping switches, the small knobs' style and the default look and feel. Most tests open
 * an editor with openEditor on the fixture's processor inside a temporary home; size tests first
 * assert that a display can hold the size they expect.
 */
#include "CaseNames.h"
#include "DisplayArea.h"
#include "EditorFixture.h"

#include <GrimvoxBrowserSkin.h>
#include <ParameterIds.h>

#include <gtest/gtest.h>

using namespace editor_testing;
using test_support::displayHolds;

namespace
{
namespace Id = ParameterIds;

using EditorWindow = EditorTest;

TEST_F (EditorWindow, EveryDeliverableCreatesThisEditorOnItsProcessor)
{
    // Created through the processor's own factory method, not openEditor, so its result is checked
    // directly.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());

    ASSERT_NE (dynamic_cast<TolvernAudioProcessorEditor*> (editor.get()), nullptr);
    EXPECT_EQ (editor->getAudioProcessor(), &processor);
}

TEST_F (EditorWindow, FirstStartOpensAtTheDesignSizeWithEveryControlAtItsDefault)
{
    ASSERT_TRUE (displayHolds (922, 518));
    // No settings file exists yet, so nothing stored can change the opening size.
    ASSERT_FALSE (settingsFile().exists());
    const auto editor = openEditor (processor);

    EXPECT_EQ (editor->getWidth(), 922);
    EXPECT_EQ (editor->getHeight(), 518);

    // Defaults: gain 7.5, master 4.5, the five tone knobs 5, focus, input and output 0, and gate
    // -150.
    const std::pair<juce::Slider*, double> knobs[] = {
        { &editor->mainPanel.gainKnob, 7.5 },  { &editor->mainPanel.focusKnob, 0.0 },
        { &editor->mainPanel.bassKnob, 5.0 },  { &editor->mainPanel.midKnob, 5.0 },
        { &editor->mainPanel.trebleKnob, 5.0 }, { &editor->mainPanel.presenceKnob, 5.0 },
        { &editor->mainPanel.depthKnob, 5.0 }, { &editor->mainPanel.masterKnob, 4.5 },
        { &editor->inSlider, 0.0 },            { &editor->outSlider, 0.0 },
        { &editor->gateSlider, -150.0 },
    };
    for (const auto& [knob, value] : knobs)
        EXPECT_DOUBLE_EQ (knob->getValue(), value) << knob->getComponentID();

    EXPECT_TRUE (editor->mainPanel.powerButton.getToggleState());
    EXPECT_TRUE (editor->ampButton.getToggleState());
    EXPECT_TRUE (editor->cabinetButton.getToggleState());
    EXPECT_FALSE (editor->stompButton.getToggleState());
}

TEST_F (EditorWindow, KnobsAndSwitchesDriveTheirParameters)
{
    const auto editor = openEditor (processor);
    const std::tuple<juce::Slider*, const char*, double> knobs[] = {
        { &editor->mainPanel.gainKnob, Id::gain, 2.0 },      { &editor->mainPanel.focusKnob, Id::focus, 3.0 },
        { &editor->mainPanel.bassKnob, Id::bass, 4.0 },      { &editor->mainPanel.midKnob, Id::mid, 6.0 },
        { &editor->mainPanel.trebleKnob, Id::treble, 7.0 },  { &editor->mainPanel.presenceKnob, Id::presence, 8.0 },
        { &editor->mainPanel.depthKnob, Id::depth, 9.0 },    { &editor->mainPanel.masterKnob, Id::master, 1.0 },
        { &editor->inSlider, Id::input, -6.0 },              { &editor->outSlider, Id::output, 6.0 },
        { &editor->gateSlider, Id::gate, -60.0 },
    };
    for (const auto& [knob, id, value] : knobs)
    {
        // Synchronous notification, so the attached parameter is updated before it is read.
        knob->setValue (value, juce::sendNotificationSync);
        EXPECT_NEAR (parameterValue (processor, id), value, 1e-4) << id;
    }

    editor->cabinetButton.setToggleState (false, juce::sendNotificationSync);
    editor->stompButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (parameterValue (processor, Id::cabinet), 0.0f);
    EXPECT_EQ (parameterValue (processor, Id::stomp), 1.0f);
}

using StoredSizes = StoredSizeTest;

TEST_P (StoredSizes, OpenAtTheStoredSizeWithZeroOrUnreadableMeaningTheDesignSize)
{
    // Fails the case early if no display can hold the expected size.
    ASSERT_TRUE (displayHolds (GetParam().expectedWidth, GetParam().expectedHeight));

    const auto editor = openAtTheStoredSize();

    EXPECT_EQ (editor->getWidth(), GetParam().expectedWidth);
    EXPECT_EQ (editor->getHeight(), GetParam().expectedHeight);
}

// Zero or unreadable values fall back to the design size one side at a time: a zero width with
// height 700 opens at 922 × 700, while text and a negative height give 922 × 518.
INSTANTIATE_TEST_SUITE_P (Sizes, StoredSizes,
                          ::testing::Values (StoredSize { "SquareKeptUnchanged", "1000", "1000", 1000, 1000 },
                                             StoredSize { "ZeroWidth", "0", "700", 922, 700 },
                                             StoredSize { "UnreadableWidthNegativeHeight", "wide", "-40", 922, 518 },
                                             StoredSize { "TwiceTheDesignSize", "1844", "1036", 1844, 1036 }),
                          NamedAfterRow {});

// A damaged or hand-edited file: at this size the framework could not paint the window at all.
TEST_F (EditorWindow, AHugeStoredSizeOpensFittedToTheLargestDisplayKeepingItsAspect)
{
    // 40000 × 22472 has the design aspect, since 22472 / 40000 ≈ 518 / 922 ≈ 0.5618, so the fitted
    // size should keep it.
    writeSettings ({ { "Width", "40000" }, { "Height", "22472" } });
    const auto display = test_support::largestDisplayArea();
    ASSERT_FALSE (display.isEmpty());

    const auto editor = openEditor (processor);
    // The size is recorded as opened, before the window goes on the desktop and messages run.
    const auto opened = editor->getLocalBounds();
    editor->addToDesktop (0);
    editor->setVisible (true);
    pumpMessages();

    EXPECT_LE (opened.getWidth(), display.getWidth());
    EXPECT_LE (opened.getHeight(), display.getHeight());
    // Fitted means one side matches the display exactly and the other fits within it.
    EXPECT_TRUE (opened.getWidth() == display.getWidth() || opened.getHeight() == display.getHeight()) << opened.toString();
    EXPECT_NEAR (opened.getHeight(), opened.getWidth() * 22472.0 / 40000.0, 1.0);
}

TEST_F (EditorWindow, TheSizeAtClosingReachesTheNextEditorThroughTheCompressedFile)
{
    ASSERT_TRUE (displayHolds (1383, 777));
    // The temporary editor is destroyed at the end of this statement; the test expects the size to
    // be in the file after that.
    openEditor (processor)->setSize (1383, 777);

    ASSERT_TRUE (settingsFile().existsAsFile());
    juce::MemoryBlock bytes;
    settingsFile().loadFileAsData (bytes);
    ASSERT_GE (bytes.getSize(), 4u);
    // The file must be in the compressed format, which the test recognises by its first four
    // bytes.
    EXPECT_EQ (juce::String (static_cast<const char*> (bytes.getData()), 4), "CPRP");

    TolvernAudioProcessor another;
    const auto next = openEditor (another);
    EXPECT_EQ (next->getWidth(), 1383);
    EXPECT_EQ (next->getHeight(), 777);
}

TEST_F (EditorWindow, ChildrenKeepTheirOwnUnitsUnderAPureScale)
{
    const auto editor = openEditor (processor);
    editor->setSize (1383, 1036); // 1.5 across, 2 down

    // Each child's bounds are in its own units, and its transform maps them to the window. The
    // panel, 1844 × 1036 at unit 0.5, scales by 0.75 and 1.0 to fill 1383 × 1036; the logo, at
    // unit 1, scales by 1.5 and 2.
    const std::tuple<const char*, juce::Component*, juce::Rectangle<int>, float> children[] = {
        { "panel", &editor->mainPanel, { 0, 0, 1844, 1036 }, 0.5f },
        { "bar", &editor->menuHeader, { 0, 948, 1844, 492 }, 0.5f },
        { "logo", &editor->logo, { 0, 475, 100, 86 }, 1.0f },
        { "gate", &editor->gateSlider, { 92, 481, 30, 30 }, 1.0f },
        { "in", &editor->inSlider, { 152, 481, 30, 30 }, 1.0f },
        { "out", &editor->outSlider, { 231, 481, 30, 30 }, 1.0f },
        { "cabinet", &editor->cabinetButton, { 460, 481, 130, 30 }, 1.0f },
        { "stomp", &editor->stompButton, { 310, 481, 130, 30 }, 1.0f },
        { "amp", &editor->ampButton, { 390, 481, 130, 30 }, 1.0f },
    };

    for (const auto& [name, child, bounds, unit] : children)
    {
        EXPECT_EQ (child->getBounds(), bounds) << name;
        EXPECT_EQ (child->getTransform(), juce::AffineTransform::scale (1.5f * unit, 2.0f * unit)) << name;
    }

    // getBoundsInParent applies the transform, so the panel covers the window exactly, and the
    // bar, scaled by 1.0 vertically, still starts at 948.
    EXPECT_EQ (editor->mainPanel.getBoundsInParent(), editor->getLocalBounds());
    EXPECT_EQ (editor->menuHeader.getBoundsInParent().getY(), 948);
}

TEST_F (EditorWindow, HostAndCornerResizesKeepTheDesignAspect)
{
    // The editor opens square. The constrained resize below must still end at the design aspect,
    // 922 / 518 ≈ 1.78, within 0.005.
    writeSettings ({ { "Width", "1000" }, { "Height", "1000" } });
    const auto editor = openEditor (processor);
    ASSERT_NE (editor->getConstrainer(), nullptr);
    EXPECT_TRUE (editor->isResizable());

    editor->setBoundsConstrained ({ 0, 0, 1844, 1200 });

    EXPECT_NEAR (static_cast<double> (editor->getWidth()) / editor->getHeight(), 922.0 / 518.0, 0.005);
    EXPECT_EQ (editor->getConstrainer()->getMinimumWidth(), 0);
}

// The three switches overlap, and where two do, the one added later takes the mouse: STOMP lies
// below AMP, and AMP below CABINET.
TEST_F (EditorWindow, WhereTwoSwitchesOverlapTheOneAddedLaterTakesTheMouse)
{
    const auto editor = openEditor (processor);
    // Made visible because getComponentAt finds nothing in an invisible component.
    editor->setSize (1383, 777);
    editor->setVisible (true);

    // At design size STOMP spans x 310–440, AMP 390–520 and CABINET 460–590, so the pairs overlap
    // by 50 and 60 units.
    const std::pair<juce::Button*, juce::Button*> belowAndAbove[] = { { &editor->stompButton, &editor->ampButton },
                                                                       { &editor->ampButton, &editor->cabinetButton } };
    for (const auto& [below, above] : belowAndAbove)
    {
        const auto overlap = below->getBoundsInParent().getIntersection (above->getBoundsInParent());
        ASSERT_FALSE (overlap.isEmpty()) << above->getButtonText();
        EXPECT_EQ (editor->getComponentAt (overlap.getCentre()), above) << above->getButtonText() << " over" << below->getButtonText();
    }
}

TEST_F (EditorWindow, AmpSwitchAndPanelPowerSwitchFollowEachOther)
{
    const auto editor = openEditor (processor);

    // Switching AMP off also turns off the panel's power switch and the power parameter; the
    // reverse direction is then checked from the panel's side.
    editor->ampButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (editor->mainPanel.powerButton.getToggleState());
    EXPECT_EQ (parameterValue (processor, Id::power), 0.0f);

    editor->mainPanel.powerButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (editor->ampButton.getToggleState());
    EXPECT_EQ (parameterValue (processor, Id::power), 1.0f);
}

TEST_F (EditorWindow, SmallKnobsTurnByVerticalDragWithoutTextBoxInTheBrowserSkin)
{
    const auto editor = openEditor (processor);

    // Only the three small knobs are checked; the panel knobs are not.
    for (auto* knob : { &editor->inSlider, &editor->outSlider, &editor->gateSlider })
    {
        EXPECT_EQ (knob->getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ (knob->getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_NE (dynamic_cast<GrimvoxBrowserSkin*> (&knob->getLookAndFeel()), nullptr);
    }
}

TEST_F (EditorWindow, BrowserSkinIsTheDesktopDefaultWhileAnEditorExists)
{
    {
        // Scoped to this block, so the default look and feel can be checked again once the editor
        // is destroyed.
        const auto editor = openEditor (processor);
        EXPECT_NE (dynamic_cast<GrimvoxBrowserSkin*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    }
    EXPECT_EQ (dynamic_cast<GrimvoxBrowserSkin*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}
} // namespace
