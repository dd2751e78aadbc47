/*
 * Tests how editors store favourites and window size in the shared settings file. writeSettings
 * plays another process writing the file between an editor's open and its save. saveAsFavourite
 * drives the menu header's IR result handler as a player's two menu picks would, and storedValue
 * reads a key back through openSettings. The cases cover two editors open at once, keys written by
 * others surviving, the standalone wrapper's XML file being rewritten, the three second delayed
 * save, and which editor wins a key both touched.
 */
#include "DisplayArea.h"
#include "EditorFixture.h"

#include <gtest/gtest.h>

using namespace editor_testing;
using test_support::displayHolds;

namespace
{
// Item IDs of two built-in cabinets in the IR menu, passed to handleIrMenuResult as a player's
// choice would be.
constexpr int hdmC414 = 6;
constexpr int ev412Sm57D = 2;

// Chooses a built-in cabinet and saves it to a favourite slot, as a player does in the menus.
void saveAsFavourite (TolvernAudioProcessorEditor& editor, int cabinet, int slot)
{
    editor.menuHeader.handleIrMenuResult (cabinet);
    // The save item's ID is saveFavouriteBase plus the slot, so slot 3 is saveFavouriteBase + 3.
    // The cabinet is chosen first because the tests expect the slot to hold the cabinet chosen
    // last.
    editor.menuHeader.handleIrMenuResult (GrimVoxMenuHeader::saveFavouriteBase + slot);
}

juce::String storedValue (const char* key)
{
    return openSettings()->getValue (key);
}

using SettingsFile = EditorTest;

TEST_F (SettingsFile, TwoEditorsOpenAtOnceKeepEachOthersFavouritesAndSize)
{
    ASSERT_TRUE (displayHolds (922, 518));
    TolvernAudioProcessor otherProcessor;
    auto first = openEditor (processor);
    auto second = openEditor (otherProcessor);

    saveAsFavourite (*first, hdmC414, 3);
    first->setSize (1100, 618);
    first.reset();

    saveAsFavourite (*second, ev412Sm57D, 5);
    second.reset();

    EXPECT_EQ (storedValue ("IRName3"), "HDM-C414");
    EXPECT_EQ (storedValue ("IRName5"), "EV412-SM57-D");
    EXPECT_TRUE (storedValue ("IRData3").startsWith ("28880."));
    // The first editor was resized to 1100 by 618, but the second editor closed last, so the file
    // keeps that editor's 922 width.
    EXPECT_EQ (storedValue ("Width"), "922");

    const auto third = openEditor (processor);
    EXPECT_EQ (third->getWidth(), 922);
}

TEST_F (SettingsFile, KeysAnotherProcessWroteMeanwhileSurviveAndThisEditorsOwnChangesWin)
{
    ASSERT_TRUE (displayHolds (922, 518));
    writeSettings ({ { "IRName3", "Old" }, { "IRData3", "3.abc" } });
    auto editor = openEditor (processor);

    // These are written after the editor opened, as another process would write them. The editor's
    // own changes to IRName3 and Width replace these values, while every other key is kept.
    writeSettings ({ { "lastIrFolder", "/music/irs" }, { "IRName7", "Theirs" }, { "IRData7", "4.abcd" },
                     { "IRName3", "Also theirs" }, { "Width", "2000" } });
    saveAsFavourite (*editor, hdmC414, 3);
    editor.reset();

    EXPECT_EQ (storedValue ("lastIrFolder"), "/music/irs");
    EXPECT_EQ (storedValue ("IRName7"), "Theirs");
    EXPECT_EQ (storedValue ("IRData7"), "4.abcd");
    EXPECT_EQ (storedValue ("IRName3"), "HDM-C414");
    EXPECT_EQ (storedValue ("Width"), "922");
}

TEST_F (SettingsFile, TheStandaloneWrappersXmlKeysSurviveAnEditorsSaveInTheCompressedForm)
{
    ASSERT_TRUE (displayHolds (922, 518));
    writeSettings ({ { "audioSetup", "<DEVICESETUP deviceType=\"ALSA\"/>" }, { "windowX", "120" },
                     { "filterState", "9.abcdefghi" } },
                   juce::PropertiesFile::storeAsXML);
    ASSERT_TRUE (settingsFile().loadFileAsString().startsWith ("<?xml"));

    openEditor (processor)->menuHeader.handleIrMenuResult (hdmC414);

    EXPECT_FALSE (settingsFile().loadFileAsString().startsWith ("<?xml"));
    EXPECT_EQ (storedValue ("windowX"), "120");
    EXPECT_EQ (storedValue ("filterState"), "9.abcdefghi");
    EXPECT_TRUE (storedValue ("audioSetup").contains ("ALSA"));
    EXPECT_EQ (storedValue ("Height"), "518");
}

// The delay itself is what is checked: the file is written three seconds after the change, not sooner.
TEST_F (SettingsFile, TheDelayedSaveComesThreeSecondsAfterTheChangeAndKeepsKeysWrittenElsewhere)
{
    const auto editor = openEditor (processor);
    writeSettings ({ { "IRName7", "Theirs" } });

    saveAsFavourite (*editor, hdmC414, 3);
    // The key is still absent at 2.5 s and present by 3.5 s, which brackets the three second
    // delay.
    runMessageLoop (2500);
    EXPECT_FALSE (openSettings()->containsKey ("IRName3"));

    runMessageLoop (1000);
    EXPECT_EQ (storedValue ("IRName3"), "HDM-C414");
    EXPECT_EQ (storedValue ("IRName7"), "Theirs");
}

// Another editor changed the slot in the file meanwhile, so the write counts although it
// equals what this editor read when it opened.
TEST_F (SettingsFile, AFavouriteSavedLastWinsEvenWhereItEqualsTheValueReadAtOpen)
{
    {
        const auto earlier = openEditor (processor);
        saveAsFavourite (*earlier, hdmC414, 3);
    }
    TolvernAudioProcessor processorA, processorB;
    auto editorA = openEditor (processorA);
    auto editorB = openEditor (processorB);

    saveAsFavourite (*editorB, ev412Sm57D, 3);
    editorB.reset();
    // A read HDM-C414 at open, from the earlier editor's save. Its write of the same value must
    // still replace what B saved.
    ASSERT_EQ (storedValue ("IRName3"), "EV412-SM57-D");

    saveAsFavourite (*editorA, hdmC414, 3);
    editorA.reset();

    EXPECT_EQ (storedValue ("IRName3"), "HDM-C414");
    EXPECT_TRUE (storedValue ("IRData3").startsWith ("28880."));
}

TEST_F (SettingsFile, TheEditorClosedLastLeavesItsSizeEvenWhereItIsTheSizeItOpenedAt)
{
    ASSERT_TRUE (displayHolds (922, 518));
    writeSettings ({ { "Width", "922" }, { "Height", "518" } });
    TolvernAudioProcessor processorB;
    auto editorA = openEditor (processor);
    auto editorB = openEditor (processorB);

    // Only A is resized. B closes last at its opening size of 922 by 518, and that is the size the
    // next editor gets.
    editorA->setSize (1100, 618);
    editorA.reset();
    editorB.reset();

    const auto next = openEditor (processor);
    EXPECT_EQ (next->getWidth(), 922);
    EXPECT_EQ (next->getHeight(), 518);
}

// After each save only what this editor writes from then on is its own: a slot it saved
// earlier, and that another editor has saved over since, stays the other editor's.
TEST_F (SettingsFile, AKeyThisEditorSavedEarlierTakesTheFilesValueAtItsNextSave)
{
    TolvernAudioProcessor processorB;
    auto editorA = openEditor (processor);
    auto editorB = openEditor (processorB);

    saveAsFavourite (*editorA, hdmC414, 3);
    // Waiting past the three second delay lets A's first save reach the file before B overwrites
    // slot 3.
    runMessageLoop (3500);
    ASSERT_EQ (storedValue ("IRName3"), "HDM-C414");

    saveAsFavourite (*editorB, ev412Sm57D, 3);
    editorB.reset();

    saveAsFavourite (*editorA, hdmC414, 5);
    editorA.reset();

    EXPECT_EQ (storedValue ("IRName3"), "EV412-SM57-D");
    // Slot 3 keeps B's cabinet and data. Only slot 5, which A wrote after its earlier save,
    // belongs to A.
    EXPECT_TRUE (storedValue ("IRData3").startsWith ("72080."));
    EXPECT_EQ (storedValue ("IRName5"), "HDM-C414");
}
} // namespace
