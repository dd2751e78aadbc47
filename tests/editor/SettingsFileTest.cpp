#include "EditorFixture.h"

#include <gtest/gtest.h>

using namespace editor_testing;

namespace
{
constexpr int saveSlot3 = GrimVoxMenuHeader::saveFavouriteBase + 3;
constexpr int saveSlot5 = GrimVoxMenuHeader::saveFavouriteBase + 5;

juce::String storedValue (const char* key)
{
    return openSettings()->getValue (key);
}

using SettingsFile = EditorTest;

TEST_F (SettingsFile, TwoEditorsOpenAtOnceKeepEachOthersFavouritesAndSize)
{
    TolvernAudioProcessor otherProcessor;
    auto first = openEditor (processor);
    auto second = openEditor (otherProcessor);

    first->menuHeader.handleIrMenuResult (6);
    first->menuHeader.handleIrMenuResult (saveSlot3);
    first->setSize (1100, 618);
    first.reset();

    second->menuHeader.handleIrMenuResult (2);
    second->menuHeader.handleIrMenuResult (saveSlot5);
    second.reset();

    EXPECT_EQ (storedValue ("IRName3"), "HDM-C414");
    EXPECT_EQ (storedValue ("IRName5"), "EV412-SM57-D");
    EXPECT_TRUE (storedValue ("IRData3").startsWith ("28880."));
    EXPECT_EQ (storedValue ("Width"), "922");

    const auto third = openEditor (processor);
    EXPECT_EQ (third->getWidth(), 922);
}

TEST_F (SettingsFile, KeysAnotherProcessWroteMeanwhileSurviveAndThisEditorsOwnChangesWin)
{
    writeSettings ({ { "IRName3", "Old" }, { "IRData3", "3.abc" } });
    auto editor = openEditor (processor);

    writeSettings ({ { "lastIrFolder", "/music/irs" }, { "IRName7", "Theirs" }, { "IRData7", "4.abcd" },
                     { "IRName3", "Also theirs" }, { "Width", "2000" } });
    editor->menuHeader.handleIrMenuResult (6);
    editor->menuHeader.handleIrMenuResult (saveSlot3);
    editor.reset();

    EXPECT_EQ (storedValue ("lastIrFolder"), "/music/irs");
    EXPECT_EQ (storedValue ("IRName7"), "Theirs");
    EXPECT_EQ (storedValue ("IRData7"), "4.abcd");
    EXPECT_EQ (storedValue ("IRName3"), "HDM-C414");
    EXPECT_EQ (storedValue ("Width"), "922");
}

TEST_F (SettingsFile, TheStandaloneWrappersXmlKeysSurviveAnEditorsSaveInTheCompressedForm)
{
    writeSettings ({ { "audioSetup", "<DEVICESETUP deviceType=\"ALSA\"/>" }, { "windowX", "120" },
                     { "filterState", "9.abcdefghi" } },
                   juce::PropertiesFile::storeAsXML);
    ASSERT_TRUE (settingsFile().loadFileAsString().startsWith ("<?xml"));

    openEditor (processor)->menuHeader.handleIrMenuResult (6);

    EXPECT_FALSE (settingsFile().loadFileAsString().startsWith ("<?xml"));
    EXPECT_EQ (storedValue ("windowX"), "120");
    EXPECT_EQ (storedValue ("filterState"), "9.abcdefghi");
    EXPECT_TRUE (storedValue ("audioSetup").contains ("ALSA"));
    EXPECT_EQ (storedValue ("Height"), "518");
}

// The delay itself is what is checked: three seconds after the last change, and not sooner.
TEST_F (SettingsFile, TheDelayedSaveComesThreeSecondsAfterTheChangeAndKeepsKeysWrittenElsewhere)
{
    const auto editor = openEditor (processor);
    writeSettings ({ { "IRName7", "Theirs" } });

    editor->menuHeader.handleIrMenuResult (6);
    editor->menuHeader.handleIrMenuResult (saveSlot3);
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
        earlier->menuHeader.handleIrMenuResult (6);
        earlier->menuHeader.handleIrMenuResult (saveSlot3);
    }
    TolvernAudioProcessor processorA, processorB;
    auto editorA = openEditor (processorA);
    auto editorB = openEditor (processorB);

    editorB->menuHeader.handleIrMenuResult (2);
    editorB->menuHeader.handleIrMenuResult (saveSlot3);
    editorB.reset();
    ASSERT_EQ (storedValue ("IRName3"), "EV412-SM57-D");

    editorA->menuHeader.handleIrMenuResult (6);
    editorA->menuHeader.handleIrMenuResult (saveSlot3);
    editorA.reset();

    EXPECT_EQ (storedValue ("IRName3"), "HDM-C414");
    EXPECT_TRUE (storedValue ("IRData3").startsWith ("28880."));
}

TEST_F (SettingsFile, TheEditorClosedLastLeavesItsSizeEvenWhereItIsTheSizeItOpenedAt)
{
    writeSettings ({ { "Width", "922" }, { "Height", "518" } });
    TolvernAudioProcessor processorB;
    auto editorA = openEditor (processor);
    auto editorB = openEditor (processorB);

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

    editorA->menuHeader.handleIrMenuResult (6);
    editorA->menuHeader.handleIrMenuResult (saveSlot3);
    runMessageLoop (3500);
    ASSERT_EQ (storedValue ("IRName3"), "HDM-C414");

    editorB->menuHeader.handleIrMenuResult (2);
    editorB->menuHeader.handleIrMenuResult (saveSlot3);
    editorB.reset();

    editorA->menuHeader.handleIrMenuResult (saveSlot5);
    editorA.reset();

    EXPECT_EQ (storedValue ("IRName3"), "EV412-SM57-D");
    EXPECT_TRUE (storedValue ("IRData3").startsWith ("72080."));
    EXPECT_EQ (storedValue ("IRName5"), "HDM-C414");
}
} // namespace
