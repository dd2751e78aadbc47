/*
 * Runs the impulse generator executable, whose path comes from a build macro, as a child process
 * and judges it by its exit code and the files it writes. Each test gets a fresh temporary root
 * folder: the fixture creates it in its constructor and deletes it recursively in its destructor.
 * One test checks that two runs write byte-identical files that also equal the embedded impulses.
 * The other tests check for a non-zero exit when the output folder cannot be made, when an output
 * file cannot be written, or when the arguments are not exactly one folder.
 */
#include "EmbeddedImpulses.h"
#include "ProgramExitCode.h"
#include "UniqueTemporaryFolder.h"

#include <gtest/gtest.h>

namespace
{
class ImpulseGeneratorTest : public ::testing::Test
{
protected:
    ImpulseGeneratorTest()
    {
        root.createDirectory();
    }

    ~ImpulseGeneratorTest() override
    {
        root.deleteRecursively();
    }

    static int runGenerator (const juce::StringArray& arguments)
    {
        // The command line is the generator's path followed by the given arguments.
        juce::StringArray command { VEXLA_IRGEN };
        command.addArray (arguments);
        return test_support::programExitCode (command);
    }

    static juce::MemoryBlock contentOf (const juce::File& folder, const EmbeddedImpulse& impulse)
    {
        juce::MemoryBlock bytes;
        folder.getChildFile (impulse.fileName()).loadFileAsData (bytes);
        return bytes;
    }

    // A member initialiser runs before the constructor body, so root already names a unique path
    // when createDirectory is called.
    juce::File root = test_support::makeUniqueTemporaryFolder ("vexla-irgen-test");
};

TEST_F (ImpulseGeneratorTest, TwoRunsWriteIdenticalFilesThatMatchTheEmbeddedOnes)
{
    const auto first = root.getChildFile ("first");
    // A nested path that does not exist yet checks that the generator creates intermediate
    // folders.
    const auto second = root.getChildFile ("second/nested");
    ASSERT_EQ (runGenerator ({ first.getFullPathName() }), 0);
    ASSERT_EQ (runGenerator ({ second.getFullPathName() }), 0);

    EXPECT_EQ (first.getNumberOfChildFiles (juce::File::findFiles), 15);
    for (const auto& impulse : allEmbeddedImpulses())
    {
        const auto a = contentOf (first, impulse);
        const auto b = contentOf (second, impulse);
        // The size is asserted before the byte comparisons, so a missing or truncated file stops
        // the check and names that file.
        ASSERT_EQ (a.getSize(), static_cast<size_t> (impulse.size)) << impulse.fileName();
        EXPECT_EQ (a, b) << impulse.fileName();
        EXPECT_EQ (a, juce::MemoryBlock (impulse.data, static_cast<size_t> (impulse.size))) << impulse.fileName();
    }
}

TEST_F (ImpulseGeneratorTest, FailsWhenTheFolderCannotBeMade)
{
    const auto blocker = root.getChildFile ("a-file");
    // A regular file where the parent folder should be means the out folder beneath it cannot be
    // created.
    ASSERT_TRUE (blocker.replaceWithText ("not a folder"));
    EXPECT_GT (runGenerator ({ blocker.getChildFile ("out").getFullPathName() }), 0);
}

TEST_F (ImpulseGeneratorTest, FailsWhenAFileCannotBeWritten)
{
    const auto folder = root.getChildFile ("out");
    // A directory placed at the output path SCR.wav occupies that name, so writing the file there
    // has to fail.
    ASSERT_TRUE (folder.getChildFile ("SCR.wav").createDirectory());
    EXPECT_GT (runGenerator ({ folder.getFullPathName() }), 0);
}

TEST_F (ImpulseGeneratorTest, FailsWithoutExactlyOneFolder)
{
    EXPECT_GT (runGenerator ({}), 0);
    EXPECT_GT (runGenerator ({ root.getChildFile ("a").getFullPathName(), root.getChildFile ("b").getFullPathName() }), 0);
}
} // namespace
