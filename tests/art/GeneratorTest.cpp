/*
 * Runs the art generator program named by VEXLA_ARTGEN as a separate process and checks its exit
 * code and its output. Two runs into fresh folders must write byte-identical files that also equal
 * the embedded pictures. An unwritable target, or a wrong argument count, must give a positive
 * exit code. Each test gets its own temporary folder, which is deleted afterwards.
 */
#include "Pictures.h"
#include "ProgramExitCode.h"
#include "UniqueTemporaryFolder.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{
int runGenerator (const juce::String& outputFolder)
{
    return test_support::programExitCode ({ VEXLA_ARTGEN, outputFolder });
}

class GeneratorTest : public ::testing::Test
{
protected:
    // Deletes everything the runs wrote, even when an assertion ended the test early.
    ~GeneratorTest() override { root.deleteRecursively(); }

    juce::File folder (const char* name) const { return root.getChildFile (name); }

    juce::File root = test_support::makeUniqueTemporaryFolder ("vexla-artgen-test");
};

TEST_F (GeneratorTest, TwoRunsWriteIdenticalBytesEqualToTheEmbeddedPictures)
{
    ASSERT_EQ (runGenerator (folder ("first").getFullPathName()), 0);
    ASSERT_EQ (runGenerator (folder ("second").getFullPathName()), 0);

    for (const auto& picture : vexla::test::allPictures())
    {
        juce::MemoryBlock first;
        juce::MemoryBlock second;
        ASSERT_TRUE (folder ("first").getChildFile (picture.name).loadFileAsData (first)) << picture.name;
        ASSERT_TRUE (folder ("second").getChildFile (picture.name).loadFileAsData (second)) << picture.name;
        EXPECT_TRUE (first == second) << picture.name;
        // Beyond run-to-run determinism, each file must match the copy compiled into the tests.
        EXPECT_TRUE (first == juce::MemoryBlock (picture.data, static_cast<size_t> (picture.size))) << picture.name;
    }
}

TEST_F (GeneratorTest, ReportsFailureWhenItCannotWriteItsFolder)
{
    // A plain file where a folder is expected blocks both a folder beneath it and the path itself.
    const auto blocker = folder ("plain file");
    ASSERT_TRUE (root.isDirectory());
    ASSERT_TRUE (blocker.replaceWithText ("not a folder"));

    EXPECT_GT (runGenerator (blocker.getChildFile ("pictures").getFullPathName()), 0);
    EXPECT_GT (runGenerator (blocker.getFullPathName()), 0);
}

TEST_F (GeneratorTest, RefusesAMissingOrExtraArgument)
{
    // With no folder argument at all, the program must fail.
    EXPECT_GT (test_support::programExitCode ({ VEXLA_ARTGEN }), 0);
    EXPECT_GT (test_support::programExitCode ({ VEXLA_ARTGEN, folder ("a").getFullPathName(), folder ("b").getFullPathName() }), 0);
}
} // namespace
