/*
 * Launches the built standalone program through PlayerSession and draws the same editor inside
 * this process at the size a test expects. It then finds that picture in screenshots of the
 * program's window to learn where the editor sits. With that offset, tests compare drawn areas and
 * send clicks, key presses and drags to controls at known editor coordinates. Then they close the
 * window and read what the program saved: plug-in state from the wrapper's settings, window size
 * from the editor's. Every test starts the program itself.
 */
#include "DisplayArea.h"
#include "PictureDifference.h"
#include "PlayerSession.h"
#include "SettingsFile.h"
#include "TemporaryHome.h"

#include <TolvernAudioProcessor.h>
#include <TolvernAudioProcessorEditor.h>

#include <gtest/gtest.h>

#include <cmath>

using player::PlayerSession;
using test_support::meanDifference;

namespace
{
// Pictures closer than this count as the same; waitForEditor also stops polling once a match comes
// under it.
constexpr double closeEnough = 3.0; // mean difference per colour channel, out of 255

// Standard deviation of brightness on a 0 to 255 scale, over every third pixel across and down the
// area, taken as the square root of the mean square less the squared mean: an area half black and
// half white gives 127.5, a single colour gives 0.
double spread (const juce::Image& image, juce::Rectangle<int> area)
{
    double sum = 0.0, squares = 0.0;
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); y += 3)
        for (int x = area.getX(); x < area.getRight(); x += 3)
        {
            const double brightness = image.getPixelAt (x, y).getBrightness() * 255.0;
            sum += brightness;
            squares += brightness * brightness;
            ++count;
        }
    const auto mean = sum / count;
    return std::sqrt (squares / count - mean * mean);
}

struct Match
{
    juce::Point<int> offset;
    // Starts at the largest possible difference, so the first comparison made replaces it.
    double difference = 255.0;
};

// Where in the window the editor sits: below the title bar and the wrapper's notice, in from
// the border.
Match locate (const juce::Image& screen, const juce::Image& expected)
{
    Match best;
    // Every vertical offset is tried, but only horizontal offsets below 16.
    for (int y = 0; y + expected.getHeight() <= screen.getHeight(); ++y)
        for (int x = 0; x + expected.getWidth() <= screen.getWidth() && x < 16; ++x)
            if (const auto difference = meanDifference (screen, expected, { x, y }, expected.getBounds(), 23);
                difference < best.difference)
                best = { { x, y }, difference };
    // The smallest mean difference wins and a tie keeps the earlier offset; a screen smaller than
    // the expected picture leaves the default of 255.
    return best;
}

class Standalone : public ::testing::Test
{
protected:
    // VEXLA_STANDALONE must name a built program, otherwise each test stops before starting
    // anything.
    void SetUp() override { ASSERT_TRUE (program.existsAsFile()) << program.getFullPathName(); }

    // The editor as it draws itself in this process, at the given size.
    static juce::Image expectedEditor (int width, int height, const juce::String& cabinetName = {})
    {
        TolvernAudioProcessor processor;
        // A cabinet name, when given, is stored in the fresh processor before its editor is made,
        // so the picture shows that cabinet.
        if (cabinetName.isNotEmpty())
            processor.storeCabinetChoice ({ cabinetName, {} });
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        editor->setSize (width, height);
        // A cleared RGB software image: the picture holds no alpha and only what the editor
        // paints.
        juce::Image image (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);
        return image;
    }

    // Screenshots until the editor shows (the program paints a moment after its window appears).
    Match waitForEditor (const juce::Image& expected)
    {
        Match match;
        // Up to 40 tries 250 ms apart, about 10 seconds. The latest screenshot stays in shot for
        // the test's further checks, and on failure the last try's match is returned, not the best
        // one seen.
        for (int attempt = 0; attempt < 40 && match.difference > closeEnough; ++attempt)
        {
            juce::Thread::sleep (250);
            shot = session.screenshot();
            match = locate (shot, expected);
        }
        return match;
    }

    juce::Point<int> onScreen (Match match, juce::Point<float> designPoint) const
    {
        // The design point is added unscaled, so it lands on its control only at the 922 by 518
        // size the tests use it at.
        return session.windowBounds().getPosition() + match.offset + designPoint.roundToInt();
    }

    std::unique_ptr<juce::XmlElement> savedPluginState() const
    {
        juce::MemoryBlock state;
        // Tests read this only after closeWindow; a missing key or bytes that are not valid state
        // give null from getXmlFromBinary.
        state.fromBase64Encoding (session.wrapperSettings()->getValue ("filterState"));
        return juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
    }

    // A click at the screen's top-left corner moves the pointer there before pictures are taken.
    void moveThePointerAway() const { session.click ({ 0, 0 }); }

    // The in-process editors that draw the expected pictures keep their settings here.
    test_support::TemporaryHome ownHome;
    // Needed to create editors in this process and to query the displays.
    juce::ScopedJuceInitialiser_GUI gui;
    juce::File program { VEXLA_STANDALONE };
    // Declared after program, which it is built from, since members initialise in declaration
    // order; it is destroyed before gui, killing the program and deleting its home.
    PlayerSession session { program };
    // The latest screenshot, set by waitForEditor and by tests that take a new one.
    juce::Image shot;
};

// Design units of the controls the player uses: the panel and the bar draw at half their units.
const juce::Point<float> gearPoint { 871.0f, 496.0f };
const juce::Point<float> arrowPoint { 824.0f, 497.0f };
const juce::Point<float> gainKnobPoint { 234.0f, 278.0f };
// In editor pixels at 922 by 518, the area where the name box draws the cabinet's name.
const juce::Rectangle<int> nameBox { 600, 482, 245, 30 };

TEST_F (Standalone, OpensAtTheDesignSizeShowingThePanelWithItsKnobsInPlace)
{
    ASSERT_TRUE (session.start());
    moveThePointerAway();
    const auto expected = expectedEditor (922, 518);

    const auto match = waitForEditor (expected);

    ASSERT_LT (match.difference, closeEnough) << "no 922 by 518 editor in the window";
    // The window may be wider than the editor by its borders, but by less than 16 pixels.
    EXPECT_GE (session.windowBounds().getWidth(), 922);
    EXPECT_LT (session.windowBounds().getWidth(), 922 + 16);
    // A spread above 20 rules out a window area of nearly one colour.
    EXPECT_GT (spread (shot, expected.getBounds() + match.offset), 20.0) << "the editor area is blank";

    // Each rectangle is in panel units. Halving turns {411, 503, 114, 105} into {205.5, 251.5, 57,
    // 52.5}, whose smallest integer container is {205, 251, 58, 53}.
    const juce::Rectangle<int> controls[] = { { 411, 503, 114, 105 }, { 556, 504, 111, 101 }, { 702, 506, 112, 96 },
                                              { 847, 505, 107, 98 },  { 997, 503, 103, 102 }, { 1135, 505, 113, 100 },
                                              { 1281, 503, 112, 104 }, { 1426, 505, 116, 99 }, { 291, 469, 109, 183 } };
    for (const auto& panelRectangle : controls)
    {
        const auto area = (panelRectangle.toFloat() / 2.0f).getSmallestIntegerContainer();
        EXPECT_LT (meanDifference (shot, expected, match.offset, area), closeEnough) << area.toString();
    }
}

TEST_F (Standalone, OpensAtTheSizeStoredInTheSettingsFile)
{
    // Fails with the needed display named, rather than with a mismatch, when the screen cannot
    // hold 1383 by 777.
    ASSERT_TRUE (test_support::displayHolds (1383, 777));
    // Written before start, so the size is already in the file when the program opens.
    test_support::storeWindowSize (session.editorSettingsFile(), 1383, 777);
    ASSERT_TRUE (session.start());
    moveThePointerAway();

    const auto match = waitForEditor (expectedEditor (1383, 777));

    EXPECT_LT (match.difference, closeEnough) << "no 1383 by 777 editor in the window";
    EXPECT_GE (session.windowBounds().getWidth(), 1383);
    EXPECT_LT (session.windowBounds().getWidth(), 1383 + 16);
}

// A damaged or hand-edited file, which used to bring the program down at every start. This
// test's display is 1600 by 1200, so the editor fits it at 1600 by 899; the window's borders
// then reach a few pixels past the screen's edges, so the editor is matched on its left part.
TEST_F (Standalone, AHugeStoredSizeOpensAWindowThatFitsTheDisplay)
{
    // The expected 1600 by 899 rests on this display: 1600 × 22472 / 40000 = 898.88, the stored
    // proportions at the display's width.
    ASSERT_EQ (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea, juce::Rectangle<int> (1600, 1200));
    test_support::storeWindowSize (session.editorSettingsFile(), 40000, 22472);
    ASSERT_TRUE (session.start());
    moveThePointerAway();

    const auto match = waitForEditor (expectedEditor (1600, 899).getClippedImage ({ 0, 0, 1500, 899 }));

    EXPECT_LT (match.difference, closeEnough) << "no 1600 by 899 editor in the window";
    ASSERT_TRUE (session.isRunning());
    EXPECT_LE (session.windowBounds().getWidth(), 1600 + 16);
    ASSERT_TRUE (session.closeWindow());
    // After closing, the editor's settings hold the fitted size, not the huge one stored before
    // start.
    EXPECT_EQ (session.editorSettings()->getValue ("Width"), "1600");
    EXPECT_EQ (session.editorSettings()->getValue ("Height"), "899");
}

TEST_F (Standalone, TheGearsMenuSwitchesToMonoFromTheRightInput)
{
    ASSERT_TRUE (session.start());
    moveThePointerAway();
    const auto match = waitForEditor (expectedEditor (922, 518));
    ASSERT_LT (match.difference, closeEnough);

    session.click (onScreen (match, gearPoint));
    // The pauses let the menu open, and the choice take effect, before the next input.
    juce::Thread::sleep (500);
    session.pressKeys ({ "Down", "Down", "Down", "Return" });
    juce::Thread::sleep (300);
    // The saved state is read only once the program has ended.
    ASSERT_TRUE (session.closeWindow());

    const auto state = savedPluginState();
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getStringAttribute ("routing"), "1");
}

TEST_F (Standalone, TheNameBoxsMenuChangesTheCabinetShown)
{
    ASSERT_TRUE (session.start());
    moveThePointerAway();
    const auto match = waitForEditor (expectedEditor (922, 518));
    ASSERT_LT (match.difference, closeEnough);
    // Kept so that the name box can be compared before and after the menu choice.
    const auto before = shot;

    session.click (onScreen (match, arrowPoint));
    juce::Thread::sleep (500);
    session.pressKeys ({ "Down", "Down", "Down", "Down", "Down", "Down", "Return" });
    moveThePointerAway();
    juce::Thread::sleep (500);
    shot = session.screenshot();

    const auto expected = expectedEditor (922, 518, "HDM-C414");
    EXPECT_LT (meanDifference (shot, expected, match.offset, nameBox), closeEnough);
    // The old picture must differ by more than twice the tolerance, so a pass cannot come from a
    // name box that already looked like the new cabinet.
    EXPECT_GT (meanDifference (before, expected, match.offset, nameBox), 2 * closeEnough);

    ASSERT_TRUE (session.closeWindow());
    const auto state = savedPluginState();
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getStringAttribute ("cabname"), "HDM-C414");
    EXPECT_TRUE (state->getStringAttribute ("cabdata").startsWith ("28880."));
}

TEST_F (Standalone, DraggingTheGainKnobUpwardsTurnsTheGainUp)
{
    ASSERT_TRUE (session.start());
    moveThePointerAway();
    const auto match = waitForEditor (expectedEditor (922, 518));
    ASSERT_LT (match.difference, closeEnough);

    // Screen y grows downwards, so {0, -60} drags upwards, in the ten steps drag takes.
    session.drag (onScreen (match, gainKnobPoint), { 0, -60 });
    juce::Thread::sleep (300);
    ASSERT_TRUE (session.closeWindow());

    const auto state = savedPluginState();
    ASSERT_NE (state, nullptr);
    // The gain parameter is found among the state's children by its id attribute; a missing child
    // stops the test.
    const auto* gain = state->getChildByAttribute ("id", "paramGainId");
    ASSERT_NE (gain, nullptr);
    EXPECT_GT (gain->getDoubleAttribute ("value"), 8.0);
}

TEST_F (Standalone, TheWrappersSettingsAndTheEditorsKeepFilesOfTheirOwn)
{
    ASSERT_TRUE (session.start());
    moveThePointerAway();
    ASSERT_LT (waitForEditor (expectedEditor (922, 518)).difference, closeEnough);
    ASSERT_TRUE (session.closeWindow());

    ASSERT_TRUE (session.wrapperSettingsFile().existsAsFile());
    ASSERT_TRUE (session.editorSettingsFile().existsAsFile());
    // The wrapper keeps XML text, while the editor's file starts with CPRP, the header the
    // framework's PropertiesFile writes for its compressed binary format.
    EXPECT_TRUE (session.wrapperSettingsFile().loadFileAsString().startsWith ("<?xml"));
    juce::MemoryBlock editorBytes;
    session.editorSettingsFile().loadFileAsData (editorBytes);
    EXPECT_EQ (juce::String (static_cast<const char*> (editorBytes.getData()), 4), "CPRP");

    const auto wrapper = session.wrapperSettings();
    const auto editor = session.editorSettings();
    // Each key lives in one file only: plug-in state in the wrapper's, window size in the
    // editor's.
    EXPECT_TRUE (wrapper->containsKey ("filterState"));
    EXPECT_FALSE (wrapper->containsKey ("Width"));
    EXPECT_EQ (editor->getValue ("Width"), "922");
    EXPECT_EQ (editor->getValue ("Height"), "518");
    EXPECT_FALSE (editor->containsKey ("filterState"));
}
} // namespace
