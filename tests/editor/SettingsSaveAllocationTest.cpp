// The editor's settings are saved as it closes, where the host may have run out of memory: every
// allocation of that save failed in turn ends in a save given up, never in the end of the
// process, as an allocation made inside a constructor that may not fail (a new file object's)
// would end it.
#include "AllocationFaults.h"
#include "EditorFixture.h"
#include "SettingsFileMerger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <unistd.h>

using namespace editor_testing;
namespace faults = vexla::aaxtest::allocationFaults;

namespace
{
std::atomic<long> caseRunning { 0 };

// Names the case before the process ends, so that the failure says which allocation it was.
[[noreturn]] void reportEndedProcess()
{
    char text[96];
    const int length = std::snprintf (text, sizeof (text), "failed allocation %ld of the close ended the process\n",
                                      caseRunning.load());
    if (length > 0)
        static_cast<void> (::write (2, text, static_cast<size_t> (length)));
    std::abort();
}

// Fails each allocation of the close in turn, on a holder made afresh for each case, until a
// close makes fewer allocations than the case's number; returns how many it failed.
long failEachAllocationOfTheClose (const std::function<std::function<void()>()>& open)
{
    const auto previous = std::set_terminate (&reportEndedProcess);
    long failing = 1;
    for (;; ++failing)
    {
        auto close = open();
        long counted = 0;
        {
            const faults::OperationThread operation;
            caseRunning = failing;
            faults::arm (failing, nullptr);
            close();
            counted = faults::disarm();
        }
        if (counted < failing)
            break;
    }
    std::set_terminate (previous);
    return failing - 1;
}

juce::String storedValue (const char* key)
{
    return openSettings()->getValue (key);
}

using SettingsSaveAtClose = EditorTest;

TEST_F (SettingsSaveAtClose, EveryFailedAllocationOfTheMergersLastSaveEndsInAGivenUpSave)
{
    juce::ApplicationProperties properties;
    juce::PropertiesFile::Options options;
    options.applicationName = "Vexla";
    options.filenameSuffix = ".settings";
    options.folderName = settingsFile().getParentDirectory().getFullPathName();
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    properties.setStorageParameters (options);
    writeSettings ({ { "IRName7", "Theirs" } });

    std::unique_ptr<SettingsFileMerger> merger;
    const long failed = failEachAllocationOfTheClose ([&] {
        merger = std::make_unique<SettingsFileMerger> (properties);
        merger->getValue ("Width");
        merger->setValue ("IRName3", "HDM-C414");
        return [&] { merger.reset(); };
    });

    EXPECT_GT (failed, 0) << "the save allocates";
    EXPECT_EQ (storedValue ("IRName3"), "HDM-C414") << "the save that met no failure wrote the key";
    EXPECT_EQ (storedValue ("IRName7"), "Theirs");
}

TEST_F (SettingsSaveAtClose, EveryFailedAllocationOfAnEditorsCloseEndsWithoutEndingTheProcess)
{
    std::unique_ptr<TolvernAudioProcessorEditor> editor;
    int width = 0;
    const long failed = failEachAllocationOfTheClose ([&] {
        editor = openEditor (processor);
        editor->setSize (1000, 562);
        width = editor->getWidth();
        return [&] { editor.reset(); };
    });

    EXPECT_GT (failed, 0);
    EXPECT_EQ (storedValue ("Width"), juce::String (width)) << "the close that met no failure saved the size";
}
} // namespace
