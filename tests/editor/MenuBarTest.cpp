/*
 * Drives the editor's menu header directly and checks what each action does to the processor. It
 * covers the dirty counter parameter, routing and oversampling changes applied through the engine,
 * ticks in the rebuilt main menu, the about box, and where the header paints its arrow and gear.
 * Each test opens an editor on the fixture's processor and calls the header method a menu would
 * call. It then reads back parameters, engine state, menu rows or a rendering. Menu results are
 * item ids: 1 to 3 choose routing, 4 to 7 choose oversampling, and 8 is About.
 */
#include "CaseNames.h"
#include "EditorFixture.h"
#include "MenuRows.h"
#include "Rendering.h"

#include <ParameterIds.h>

#include <gtest/gtest.h>

using namespace editor_testing;

namespace
{
namespace Id = ParameterIds;

constexpr int blockSize = 256;

// A processor as a host leaves it: stereo, prepared, in the given routing.
void prepareStereo (TolvernAudioProcessor& processor, int routing)
{
    // The channel layout, then the routing, then prepareToPlay, in the order a host would leave
    // them.
    processor.setPlayConfigDetails (2, 2, 48000.0, blockSize);
    processor.selectRouting (routing);
    processor.prepareToPlay (48000.0, blockSize);
}

using MenuBar = EditorTest;

struct DirtyCase
{
    int before;
    int after;
};

class DirtyCounter : public EditorTest, public ::testing::WithParamInterface<DirtyCase>
{
};

TEST_P (DirtyCounter, CountsUpToNinetyNineThenWrapsToZero)
{
    const auto editor = openEditor (processor);
    // The counter lives in a parameter, so the case's start value is set directly as a float.
    setParameter (processor, Id::dirty, static_cast<float> (GetParam().before));

    editor->menuHeader.bumpDirtyCounter();

    EXPECT_EQ (parameterValue (processor, Id::dirty), static_cast<float> (GetParam().after));
}

// Counting stops at 99: both 99 and the out-of-range 100 wrap to 0.
INSTANTIATE_TEST_SUITE_P (Values, DirtyCounter,
                          ::testing::Values (DirtyCase { 1, 2 }, DirtyCase { 98, 99 }, DirtyCase { 99, 0 },
                                             DirtyCase { 100, 0 }, DirtyCase { 0, 1 }),
                          [] (const auto& info) { return "From" + std::to_string (info.param.before); });

TEST_F (MenuBar, BumpsInARowEachAdvanceTheMarker)
{
    const auto editor = openEditor (processor);

    editor->menuHeader.bumpDirtyCounter();
    editor->menuHeader.bumpDirtyCounter();

    // Two bumps end at 3, so a newly opened editor's counter starts at 1.
    EXPECT_EQ (parameterValue (processor, Id::dirty), 3.0f);
}

struct MainMenuCase
{
    const char* name;
    int routingBefore;
    int result;
    int routing;
    int oversamplingIndex;
    bool reprepared;
    int oversamplerChannels;
    int oversamplingFactor;
    int dirty;
};

class MainMenuResult : public EditorTest, public ::testing::WithParamInterface<MainMenuCase>
{
};

// The engine is first put into a state no choice produces, so that the test sees which parts
// the choice re-prepared or rebuilt.
TEST_P (MainMenuResult, ChangesRoutingAndOversamplingThroughTheEngine)
{
    const auto& row = GetParam();
    prepareStereo (processor, row.routingBefore);
    const auto editor = openEditor (processor);
    // A rate, channel count and block size that no routing choice produces, so a re-prepare shows
    // up as 48000, 2 and 256.
    processor.ampEngine.prepare (22050.0f, 1, 64);
    // One channel at index 0 (factor 1), so any rebuild of the oversampler shows in its channel
    // count or factor.
    processor.ampEngine.setOversampling (1, 0, 64);

    editor->menuHeader.handleMainMenuResult (row.result);

    EXPECT_EQ (processor.routingMode, row.routing);
    EXPECT_EQ (processor.oversamplingIndex, row.oversamplingIndex);
    const auto& spec = processor.ampEngine.getProcessSpec();
    // Routing choices re-prepare the spec with two channels even in mono; only the oversampler
    // follows the routing, with one channel.
    EXPECT_EQ (spec.sampleRate, row.reprepared ? 48000.0 : 22050.0);
    EXPECT_EQ (spec.maximumBlockSize, row.reprepared ? 256u : 64u);
    EXPECT_EQ (spec.numChannels, row.reprepared ? 2u : 1u);
    EXPECT_EQ (processor.ampEngine.getOversamplingChannels(), row.oversamplerChannels);
    EXPECT_EQ (processor.ampEngine.getOversamplingFactor(), row.oversamplingFactor);
    EXPECT_EQ (parameterValue (processor, Id::dirty), static_cast<float> (row.dirty));
}

// Routing items bump dirty to 2 even when the routing is unchanged. Oversampling items leave the
// spec alone and do not bump dirty, but rebuild the oversampler for the current routing with
// factor 1, 2, 4 or 8. Results 0 and 9 change nothing.
INSTANTIATE_TEST_SUITE_P (
    Choices, MainMenuResult,
    ::testing::Values (MainMenuCase { "StereoWhileStereo", 2, 1, 2, 2, true, 2, 4, 2 },
                       MainMenuCase { "MonoLeft", 2, 2, 0, 2, true, 1, 4, 2 },
                       MainMenuCase { "MonoRight", 0, 3, 1, 2, true, 1, 4, 2 },
                       MainMenuCase { "NoOversampling", 2, 4, 2, 0, false, 2, 1, 1 },
                       MainMenuCase { "TwoTimesInMono", 0, 5, 0, 1, false, 1, 2, 1 },
                       MainMenuCase { "FourTimes", 2, 6, 2, 2, false, 2, 4, 1 },
                       MainMenuCase { "EightTimesInMonoRight", 1, 7, 1, 3, false, 1, 8, 1 },
                       MainMenuCase { "Dismissed", 2, 0, 2, 2, false, 1, 1, 1 },
                       MainMenuCase { "UnknownItem", 2, 9, 2, 2, false, 1, 1, 1 }),
    NamedAfterRow {});

TEST_F (MenuBar, MainMenuTicksTheProcessorsCurrentChoices)
{
    const auto editor = openEditor (processor);
    // Routing 1 is the right-input item (3) and oversampling index 3 is the 8x item (7), so both
    // must be ticked.
    processor.selectRouting (1);
    processor.selectOversampling (3);

    editor->menuHeader.buildMainMenu();

    const std::vector<MenuRow> expected {
        header ("Routing"),
        item ("Stereo", 1),
        item ("Mono (Left Input)", 2),
        item ("Mono (Right Input)", 3, true),
        separator(),
        header ("Oversampling"),
        item ("None", 4),
        item ("2x Oversampling", 5),
        item ("4x Oversampling", 6),
        item ("8x Oversampling", 7, true),
        separator(),
        item ("About...", 8),
    };
    EXPECT_EQ (rowsOf (editor->menuHeader.getMainMenu()), expected);

    processor.selectRouting (2);
    processor.selectOversampling (0);
    editor->menuHeader.buildMainMenu();
    const auto rebuilt = rowsOf (editor->menuHeader.getMainMenu());
    ASSERT_EQ (rebuilt.size(), expected.size());
    // The indices count headers and separators: 1 is Stereo, 3 is Mono Right, 6 is None and 9 is
    // 8x.
    EXPECT_TRUE (rebuilt[1].ticked);
    EXPECT_FALSE (rebuilt[3].ticked);
    EXPECT_TRUE (rebuilt[6].ticked);
    EXPECT_FALSE (rebuilt[9].ticked);
}

TEST_F (MenuBar, AboutBoxShowsTheVersionAndCreditsWithOneOkButton)
{
    const auto editor = openEditor (processor);

    editor->menuHeader.handleMainMenuResult (GrimVoxMenuHeader::aboutItem);

    auto* box = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getName(), "Vexla");
    // The text after "Vexla. " is split into lines: the first must be the version, and at least
    // two more lines follow.
    const auto lines = juce::StringArray::fromLines (box->getDescription().fromFirstOccurrenceOf ("Vexla. ", false, false));
    EXPECT_EQ (lines[0], "Version 1.0.1");
    EXPECT_GE (lines.size(), 3);
    ASSERT_EQ (box->getNumButtons(), 1);

    juce::StringArray buttons;
    for (auto* child : box->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            buttons.add (button->getButtonText());
    EXPECT_EQ (buttons, juce::StringArray ("Ok"));

    // The box is closed and pending messages are handled before the editor goes away.
    box->exitModalState (0);
    pumpMessages();
}

// Where the bar shows near-white (the picture is drawn in the text colour's opacity).
juce::Rectangle<int> whiteArea (const juce::Image& bar, int fromX, int toX)
{
    // Starts empty and grows to the union of every bright pixel in the column range, across all
    // rows of the picture.
    juce::Rectangle<int> area;
    for (int y = 0; y < bar.getHeight(); ++y)
        for (int x = fromX; x < toX; ++x)
            if (const auto pixel = bar.getPixelAt (x, y); pixel.getBrightness() > 0.75f)
                area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({ x, y, 1, 1 });
    return area;
}

TEST_F (MenuBar, ArrowLiesInTheNameBoxAndTheGearInTheMenuArea)
{
    processor.storeCabinetChoice ({ "A", "" });
    const auto editor = openEditor (processor);
    auto& bar = editor->menuHeader;
    // Painted over black, so only the header's light drawing passes the 0.75 brightness test.
    const auto picture = rendering::draw (bar.getWidth(), 100, [&bar] (juce::Graphics& g)
                                          {
                                              g.fillAll (juce::Colours::black);
                                              bar.paintEntireComponent (g, true);
                                          });

    // Columns 1630 to 1700 hold the arrow and the rest of the width holds the gear. Each must lie
    // wholly inside its own area, and the two areas must not overlap.
    const auto arrow = whiteArea (picture, 1630, 1700);
    const auto gear = whiteArea (picture, 1700, bar.getWidth());

    ASSERT_FALSE (arrow.isEmpty());
    ASSERT_FALSE (gear.isEmpty());
    EXPECT_TRUE (bar.getIrNameArea().contains (arrow)) << arrow.toString();
    EXPECT_TRUE (bar.getMenuButtonArea().contains (gear)) << gear.toString();
    EXPECT_FALSE (bar.getIrNameArea().intersects (bar.getMenuButtonArea()));
}

} // namespace
