/*
 * Tests the cabinet menu in the editor's menu header by calling handleIrMenuResult with the item
 * IDs a menu would return. After each call it checks the processor's stored cabinet choice, the
 * name the header shows, the dirty parameter and the settings file. A choice is stored as base64
 * text prefixed by its byte count and a dot, so tests decode it and compare it with the embedded
 * captures or the chosen file. ScriptedChooser replaces the file dialog and answers synchronously.
 * Favourite slots are read from the settings file under IRName and IRData keys numbered by slot,
 * and one test renders an impulse to confirm a choice reaches the engine.
 */
#include "BufferChecks.h"
#include "CaseNames.h"
#include "EditorFixture.h"
#include "MenuRows.h"

#include <BuiltInCabinets.h>
#include <ParameterIds.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace editor_testing;
using test_support::largestDifference;

namespace
{
namespace Id = ParameterIds;

// Turns a stored choice back into bytes through the count-dot-base64 form MemoryBlock uses.
juce::MemoryBlock decoded (const juce::String& text)
{
    juce::MemoryBlock bytes;
    bytes.fromBase64Encoding (text);
    return bytes;
}

// In these tests the dirty parameter starts at 1.0 and reads 2.0 after one accepted change.
float dirtyValue (TolvernAudioProcessor& processor)
{
    return parameterValue (processor, Id::dirty);
}

// Stands in for the file dialog: answers every request with the given file (an empty one
// cancels) and records where each dialog would have started.
struct ScriptedChooser
{
    explicit ScriptedChooser (GrimVoxMenuHeader& bar)
    {
        // Replaces the header's dialog hook. The answer is delivered before requestIrFile returns,
        // so a single handleIrMenuResult call completes the whole load.
        bar.requestIrFile = [this] (const juce::File& startFolder, std::function<void (const juce::File&)> onChosen)
        {
            startFolders.push_back (startFolder);
            onChosen (answer);
        };
    }

    juce::File answer;
    // One entry per dialog request, in order.
    std::vector<juce::File> startFolders;
};

class CabinetMenu : public EditorTest
{
protected:
    // Opened while the fixture is built, after the base class's home and processor exist. bar must
    // be declared after editor, because members are initialised in declaration order and bar
    // dereferences editor.
    std::unique_ptr<TolvernAudioProcessorEditor> editor = openEditor (processor);
    GrimVoxMenuHeader& bar = editor->menuHeader;

    // Copies a built-in capture into the irs folder of the temporary home, creating the folder
    // first. The default index 5 is menu entry 6, a 28880-byte capture.
    juce::File writeUserFile (const juce::String& name, int cabinetIndex = 5)
    {
        const auto& source = builtInCabinetIrs[static_cast<size_t> (cabinetIndex)];
        auto file = home.getFolder().getChildFile ("irs").getChildFile (name);
        file.getParentDirectory().createDirectory();
        file.replaceWithData (source.data, static_cast<size_t> (source.size));
        return file;
    }
};

// One built-in menu entry: its item ID, the name it should store and the byte count of its
// capture.
struct BuiltInCase
{
    int itemID;
    const char* name;
    int bytes;
};

class BuiltInChoice : public CabinetMenu, public ::testing::WithParamInterface<BuiltInCase>
{
};

TEST_P (BuiltInChoice, StoresTheWholeCaptureAndItsNameShowsItAndMarksTheChange)
{
    const auto& row = GetParam();

    bar.handleIrMenuResult (row.itemID);

    const auto choice = processor.getCabinetChoice();
    EXPECT_EQ (choice.name, row.name);
    // The text must begin with the byte count and a dot before its base64 data, for example
    // "72080." for entry 1.
    EXPECT_TRUE (choice.data.startsWith (juce::String (row.bytes) + ".")) << choice.data.substring (0, 12);
    const auto bytes = decoded (choice.data);
    // Item IDs start at 1, so entry n is builtInCabinetIrs[n - 1].
    const auto& embedded = builtInCabinetIrs[static_cast<size_t> (row.itemID - 1)];
    ASSERT_EQ (bytes.getSize(), static_cast<size_t> (row.bytes));
    // Byte-for-byte equal to the embedded capture, so the whole capture was stored.
    EXPECT_EQ (std::memcmp (bytes.getData(), embedded.data, bytes.getSize()), 0);
    EXPECT_EQ (bar.getCurrentIrName(), row.name);
    EXPECT_EQ (dirtyValue (processor), 2.0f);
}

INSTANTIATE_TEST_SUITE_P (Cabinets, BuiltInChoice,
                          ::testing::Values (BuiltInCase { 1, "Vavav412 V30-MD421+57", 72080 },
                                             BuiltInCase { 6, "HDM-C414", 28880 },
                                             BuiltInCase { 11, "PVY Sheff M160-RE20", 72080 },
                                             BuiltInCase { 12, "SLO412-X12K-API_R121", 28880 }),
                          [] (const auto& info) { return "Entry" + std::to_string (info.param.itemID); });

// An impulse through the whole amplifier, prepared as a host would at 48 kHz.
juce::AudioBuffer<float> impulseThrough (TolvernAudioProcessor& processor)
{
    // Four 512-sample blocks give a 2048-sample response. The impulse is 0.5 at the first sample
    // of the first block on both channels, and everything after it is silence, so the later blocks
    // carry only the tail.
    constexpr int blockSize = 512;
    constexpr int blocks = 4;
    // Both buses are set to stereo and the processor is prepared before the first block, as a host
    // would do.
    processor.setPlayConfigDetails (2, 2, 48000.0, blockSize);
    processor.prepareToPlay (48000.0, blockSize);

    juce::AudioBuffer<float> response (2, blockSize * blocks);
    response.clear();
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    for (int index = 0; index < blocks; ++index)
    {
        block.clear();
        if (index == 0)
            for (int channel = 0; channel < 2; ++channel)
                block.setSample (channel, 0, 0.5f);
        processor.processBlock (block, midi);
        for (int channel = 0; channel < 2; ++channel)
            response.copyFrom (channel, index * blockSize, block, channel, 0, blockSize);
    }
    return response;
}

// Heard through the engine, not only seen in the name box and the stored state: the amplifier
// then sounds as one that loaded the capture itself, and not as the initial cabinet.
TEST_F (CabinetMenu, ABuiltInChoiceIsTheCabinetTheEngineRuns)
{
    bar.handleIrMenuResult (6);

    // Two references: one processor given the same capture directly through its engine, and one
    // left with its initial cabinet.
    TolvernAudioProcessor loadedDirectly, initial;
    const auto& capture = builtInCabinetIrs[5];
    ASSERT_TRUE (loadedDirectly.ampEngine.loadCabinet (capture.data, static_cast<size_t> (capture.size)));

    const auto output = impulseThrough (processor);
    // Keeps a silent output from passing the two comparisons below.
    EXPECT_GT (output.getMagnitude (0, output.getNumSamples()), 0.01f);
    // Must be within 1e-6 of the direct load, yet at least 0.01 away from the initial cabinet.
    EXPECT_LT (largestDifference (output, impulseThrough (loadedDirectly)), 1.0e-6f);
    EXPECT_GT (largestDifference (output, impulseThrough (initial)), 0.01f);
}

TEST_F (CabinetMenu, DismissingChangesNothing)
{
    // Item ID 0 is what a dismissed popup menu returns.
    bar.handleIrMenuResult (0);

    EXPECT_EQ (bar.getCurrentIrName(), "Vavav412 V30-MD421+57");
    EXPECT_TRUE (processor.getCabinetChoice().data.isEmpty());
    EXPECT_EQ (dirtyValue (processor), 1.0f);
}

TEST_F (CabinetMenu, MenuListsTheCabinetsTheUserFileAndTheFavouriteSlots)
{
    // Slot 4 gets a name and data in the settings file before a second editor is opened, and its
    // row is expected to show that name.
    writeSettings ({ { "IRName4", "Mine" }, { "IRData4", "4.abcd" } });
    TolvernAudioProcessor another;
    const auto fresh = openEditor (another);

    fresh->menuHeader.buildIrMenu();

    std::vector<MenuRow> expected { header ("IRs") };
    // Expected IDs: built-ins from 1 in builtInCabinetIrs order, Load IR at 20, save slots at
    // 101–110 and load slots at 201–210.
    for (size_t index = 0; index < builtInCabinetIrs.size(); ++index)
        expected.push_back (item (builtInCabinetIrs[index].name, static_cast<int> (index) + 1));
    for (const auto& row : { separator(), header ("User IRs"), item ("Load IR...", 20), separator(),
                             submenu ("Save Favorite IR"), separator(), submenu ("Load Favorite IR") })
        expected.push_back (row);
    const auto& menu = fresh->menuHeader.getIrMenu();
    EXPECT_EQ (rowsOf (menu), expected);

    // Each submenu's title differs from the header row inside it.
    for (const auto& [title, heading, base] : { std::tuple { "Save Favorite IR", "Save Favorite IRs", 100 },
                                                 std::tuple { "Load Favorite IR", "Load Favorite IRs", 200 } })
    {
        std::vector<MenuRow> slots { header (heading) };
        for (int slot = 1; slot <= 10; ++slot)
            slots.push_back (item (slot == 4 ? "Mine" : "Blank Slot " + juce::String (slot), base + slot));

        const auto* slotsMenu = submenuNamed (menu, title);
        ASSERT_NE (slotsMenu, nullptr) << title;
        EXPECT_EQ (rowsOf (*slotsMenu), slots) << title;
    }
}

struct NameCase
{
    const char* name;
    const char* fileName;
    const char* shown;
};

class UserFileName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P (UserFileName, DropsOnlyAFinalWavEndingInAnyLetterCase)
{
    // Only the file name matters here; the file is never created.
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (GetParam().fileName);
    EXPECT_EQ (GrimVoxMenuHeader::displayNameOf (file), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P (Names, UserFileName,
                          ::testing::Values (NameCase { "Plain", "Cab 1.wav", "Cab 1" },
                                             NameCase { "LettersOfTheEndingInsideTheName", "wavy vaw.wav", "wavy vaw" },
                                             NameCase { "DotsBeforeTheEnding", "old.cab.v2.wav", "old.cab.v2" },
                                             NameCase { "UpperCaseEnding", "LOUD.WAV", "LOUD" },
                                             NameCase { "MixedCaseEnding", "Mixed.Wav", "Mixed" },
                                             NameCase { "LongerEnding", "take.wave", "take.wave" },
                                             NameCase { "EndingNotLast", "cab.wav.bak", "cab.wav.bak" }),
                          NamedAfterRow {});

TEST_F (CabinetMenu, AChosenFileLoadsIsStoredWholeAndTheNextDialogStartsInItsFolder)
{
    ScriptedChooser chooser (bar);
    // Dots inside the name survive: both the shown and the stored name are My Cab.v2.
    chooser.answer = writeUserFile ("My Cab.v2.wav");

    bar.handleIrMenuResult (GrimVoxMenuHeader::userFileItem);

    const auto choice = processor.getCabinetChoice();
    EXPECT_EQ (choice.name, "My Cab.v2");
    EXPECT_EQ (bar.getCurrentIrName(), "My Cab.v2");
    juce::MemoryBlock fileBytes;
    chooser.answer.loadFileAsData (fileBytes);
    // The stored data decodes to exactly the file's bytes.
    EXPECT_EQ (decoded (choice.data), fileBytes);
    EXPECT_EQ (dirtyValue (processor), 2.0f);

    // A second, cancelled request only records where its dialog starts.
    chooser.answer = juce::File();
    bar.handleIrMenuResult (GrimVoxMenuHeader::userFileItem);

    ASSERT_EQ (chooser.startFolders.size(), 2u);
    // With no folder remembered, the dialog starts in the user's documents; after a chosen file,
    // it starts in that file's folder.
    EXPECT_EQ (chooser.startFolders[0], juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    EXPECT_EQ (chooser.startFolders[1], home.getFolder().getChildFile ("irs"));
}

TEST_F (CabinetMenu, ACancelledDialogChangesNothingNotEvenTheLastFolder)
{
    ScriptedChooser chooser (bar);

    bar.handleIrMenuResult (GrimVoxMenuHeader::userFileItem);
    // The editor is closed before the settings are read, so the check also covers anything it
    // writes as it closes.
    editor.reset();

    ASSERT_EQ (chooser.startFolders.size(), 1u);
    EXPECT_TRUE (processor.getCabinetChoice().name.isEmpty());
    EXPECT_EQ (dirtyValue (processor), 1.0f);
    EXPECT_FALSE (openSettings()->containsKey ("lastIrFolder"));
}

TEST_F (CabinetMenu, ASavedSlotRecallsTheCabinetItsNameAndTheState)
{
    bar.handleIrMenuResult (6);
    const auto saved = processor.getCabinetChoice();
    // Saving copies the current choice into slot 3; dirty stays at the 2.0 that choosing entry 6
    // gave it.
    bar.handleIrMenuResult (GrimVoxMenuHeader::saveFavouriteBase + 3);
    EXPECT_EQ (dirtyValue (processor), 2.0f);

    // Entry 1 replaces the choice, so the slot load that follows has something to restore.
    bar.handleIrMenuResult (1);
    bar.handleIrMenuResult (GrimVoxMenuHeader::loadFavouriteBase + 3);

    EXPECT_EQ (processor.getCabinetChoice().name, saved.name);
    EXPECT_EQ (processor.getCabinetChoice().data, saved.data);
    EXPECT_EQ (bar.getCurrentIrName(), "HDM-C414");
    // The test expects 4.0 after entry 1 and the slot load that follow the save.
    EXPECT_EQ (dirtyValue (processor), 4.0f);

    bar.buildIrMenu();
    // Row 0 is the header, so row 3 is slot 3, now named after the saved cabinet and carrying ID
    // 203.
    EXPECT_EQ (rowsOf (*submenuNamed (bar.getIrMenu(), "Load Favorite IR"))[3], item ("HDM-C414", 203));
}

TEST_F (CabinetMenu, LoadingABlankOrDatalessSlotChangesNothing)
{
    // The editor is closed and reopened around the write, so the new one starts with slot 5 named
    // but holding no IRData.
    editor.reset();
    writeSettings ({ { "IRName5", "Named" } });
    editor = openEditor (processor);
    auto& menuBar = editor->menuHeader;
    // Entry 2 sets a known cabinet that every slot attempt below must leave in place.
    menuBar.handleIrMenuResult (2);
    const auto before = processor.getCabinetChoice();

    // Slots 1 and 10 are blank, and slot 5 has only a name.
    for (const auto slot : { 1, 5, 10 })
    {
        menuBar.handleIrMenuResult (GrimVoxMenuHeader::loadFavouriteBase + slot);

        EXPECT_EQ (processor.getCabinetChoice().name, before.name) << slot;
        EXPECT_EQ (processor.getCabinetChoice().data, before.data) << slot;
        EXPECT_EQ (menuBar.getCurrentIrName(), "EV412-SM57-D") << slot;
        EXPECT_EQ (dirtyValue (processor), 2.0f) << slot;
    }
}

// A refused response leaves the cabinet playing, so the name, the stored choice and the change
// marker stay with it: a text file chosen as a cabinet, and a slot whose data is damaged or
// holds a response the engine refuses.
TEST_F (CabinetMenu, ACabinetTheEngineRefusesChangesNothingButTheLastFolder)
{
    bar.handleIrMenuResult (2);
    const auto before = processor.getCabinetChoice();

    juce::MemoryBlock notAWave;
    notAWave.append ("RIFF, but not a wave", 20);
    editor.reset();
    // Slot 1's count before the dot claims far more bytes than its data holds. Slot 2 decodes to
    // 20 bytes that begin with RIFF but are not a wave.
    writeSettings ({ { "IRName1", "Lying count" }, { "IRData1", "1000000000.abc" },
                     { "IRName2", "Not a wave" }, { "IRData2", notAWave.toBase64Encoding() } });
    editor = openEditor (processor);
    auto& menuBar = editor->menuHeader;

    ScriptedChooser chooser (menuBar);
    // A text file with a .wav name: the dialog succeeds, but its contents are not a wave.
    chooser.answer = home.getFolder().getChildFile ("irs").getChildFile ("notes.wav");
    chooser.answer.getParentDirectory().createDirectory();
    chooser.answer.replaceWithText ("not a wave file");

    // userFileItem is cast so all three elements share int type in the braced list.
    for (const int result : { static_cast<int> (GrimVoxMenuHeader::userFileItem), GrimVoxMenuHeader::loadFavouriteBase + 1,
                               GrimVoxMenuHeader::loadFavouriteBase + 2 })
    {
        menuBar.handleIrMenuResult (result);

        EXPECT_EQ (processor.getCabinetChoice().name, before.name) << result;
        EXPECT_EQ (processor.getCabinetChoice().data, before.data) << result;
        EXPECT_EQ (menuBar.getCurrentIrName(), "EV412-SM57-D") << result;
        EXPECT_EQ (dirtyValue (processor), 2.0f) << result;
    }
    editor.reset();
    // Read after the editor closes: the folder of the refused text file is still stored.
    EXPECT_EQ (openSettings()->getValue ("lastIrFolder"), chooser.answer.getParentDirectory().getFullPathName());
}

TEST_F (CabinetMenu, SavingWithoutAChoiceLeavesTheSlotBlank)
{
    // No cabinet has been chosen yet, so the stored choice is empty when slot 2 is saved.
    bar.handleIrMenuResult (GrimVoxMenuHeader::saveFavouriteBase + 2);
    bar.buildIrMenu();

    EXPECT_EQ (rowsOf (*submenuNamed (bar.getIrMenu(), "Save Favorite IR"))[2], item ("Blank Slot 2", 102));
    bar.handleIrMenuResult (GrimVoxMenuHeader::loadFavouriteBase + 2);
    // Loading that slot leaves dirty at 1.0.
    EXPECT_EQ (dirtyValue (processor), 1.0f);
}

TEST_F (CabinetMenu, ASlotSavedInOneEditorLoadsInTheNextOnceTheFileIsWritten)
{
    bar.handleIrMenuResult (6);
    bar.handleIrMenuResult (GrimVoxMenuHeader::saveFavouriteBase + 3);
    const auto saved = processor.getCabinetChoice();
    // The first editor is closed before the second opens, and the second runs on another
    // processor, so the slot has to come through the settings file.
    editor.reset();

    TolvernAudioProcessor other;
    const auto otherEditor = openEditor (other);
    otherEditor->menuHeader.handleIrMenuResult (GrimVoxMenuHeader::loadFavouriteBase + 3);

    EXPECT_EQ (other.getCabinetChoice().name, saved.name);
    EXPECT_EQ (other.getCabinetChoice().data, saved.data);
    EXPECT_EQ (otherEditor->menuHeader.getCurrentIrName(), "HDM-C414");
}

TEST_F (CabinetMenu, AHostRestoreLeavesTheNameShownUntilTheEditorOpensAgain)
{
    TolvernAudioProcessor source;
    // The temporary editor on source is destroyed at the end of this statement, after the choice
    // is made.
    openEditor (source)->menuHeader.handleIrMenuResult (6);
    juce::MemoryBlock state;
    source.getStateInformation (state);

    // The restore updates the processor's choice at once, but the open editor's name box keeps the
    // initial name.
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    EXPECT_EQ (processor.getCabinetChoice().name, "HDM-C414");
    EXPECT_EQ (bar.getCurrentIrName(), "Vavav412 V30-MD421+57");
    editor.reset();
    EXPECT_EQ (openEditor (processor)->menuHeader.getCurrentIrName(), "HDM-C414");
}
} // namespace
