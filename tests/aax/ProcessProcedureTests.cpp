// The process procedure run on contexts built around processors of the test's own, as the
// effect's instances will hand them to the host.
#include "AlgorithmInstance.h"
#include "CaseNames.h"
#include "ProcessProcedure.h"
#include "ProcessorRuns.h"

#include <gtest/gtest.h>

#include <vector>

using vexla::aax::processAlgorithm;
using vexla::aaxhost::AlgorithmInstance;
using vexla::aaxhost::runInstances;
using namespace vexla::aaxtest;

namespace
{
// The procedure a component with that many channels in and out registers.
vexla::aax::ProcessProcedure procedureFor(int channels)
{
    // Any count other than 1 gets the two-channel procedure, so 2 channels maps to
    // processAlgorithm<2>.
    return channels == 1 ? &processAlgorithm<1> : &processAlgorithm<2>;
}

// Block lengths as hosts send them, one longer than the processor was prepared for.
const int blockLengths[] = {64, 512, 100, 1024, 37};
// Instances are sized for the longest entry of blockLengths, 1024 samples, twice the 512 the
// processors are prepared with.
constexpr int longestBlock = 1024;

class ProcessProcedure : public testing::Test
{
protected:
    // Each test keeps the GUI initialiser alive for its whole run, around the processors it makes.
    juce::ScopedJuceInitialiser_GUI juce;
};

struct RunCase
{
    const char* name;
    ProcessorSettings settings;
    // When set, the test switches the instance to processInPlace before any block runs.
    bool inPlace;
};

class ProcessProcedureRuns : public ProcessProcedure, public testing::WithParamInterface<RunCase>
{
};

// Gives gtest the case's name to print in place of the struct's bytes.
void PrintTo(const RunCase& c, std::ostream* out)
{
    *out << c.name;
}
} // namespace

TEST_P(ProcessProcedureRuns, GiveWhatTheProcessorGivesOnTheSameInput)
{
    const auto& c = GetParam();
    auto processor = preparedProcessor(c.settings);
    // Two processors with the same settings: one runs through the procedure, the reference runs
    // directly, and both see the same blocks in the same order, so their state stays in step.
    auto reference = preparedProcessor(c.settings);
    AlgorithmInstance instance(c.settings.channels, c.settings.channels, longestBlock);
    instance.setProcessor(processor.get());
    if (c.inPlace)
        instance.processInPlace();

    // Each block gets fresh noise, from seeds 1 to 5 over the five lengths.
    unsigned seed = 1;
    for (const int length : blockLengths)
    {
        fillInputsWithNoise(instance, c.settings.channels, seed++);
        // The expected block is taken before the procedure runs, from the inputs as just filled.
        const auto expected = processedDirectly(*reference, instance, c.settings.channels, length);
        runInstances(procedureFor(c.settings.channels), {&instance}, length);

        // Equality is exact: the procedure must give bit-identical samples, not just close ones.
        EXPECT_EQ(largestDifference(instance, expected), 0.0f) << length << " samples";
        // Guards against a pass where both sides are near silent and would match trivially.
        EXPECT_GT(expected.getMagnitude(0, length), 1.0e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ProcessProcedureRuns,
    testing::Values(RunCase{"Mono", {1, 0, 7.5f, 0}, false}, RunCase{"Stereo", {2, 2, 3.0f, 1}, false},
                    RunCase{"StereoMonoFromTheRight", {2, 1, 9.0f, 0}, false},
                    RunCase{"StereoInPlace", {2, 2, 5.0f, 0}, true}),
    NamedAfterRow{});

TEST_F(ProcessProcedure, BypassPassesTheInputFromHalfWayOn)
{
    struct Case
    {
        float bypass;
        bool bypassed;
    };
    // 0.49 still processes and 0.5 bypasses, so bypass holds from 0.5 upward.
    for (const auto& c : {Case{0.0f, false}, Case{0.49f, false}, Case{0.5f, true}, Case{1.0f, true}})
    {
        // Each case gets a new processor and instance, so no state carries from one bypass value
        // to the next.
        auto processor = preparedProcessor({2, 2, 7.5f, 0});
        AlgorithmInstance instance(2, 2, maxBlockSize);
        instance.setProcessor(processor.get());
        instance.setBypass(c.bypass);
        fillInputsWithNoise(instance, 2, 3);

        runInstances(&processAlgorithm<2>, {&instance}, maxBlockSize);

        for (int channel = 0; channel < 2; ++channel)
            EXPECT_EQ(instance.output(channel) == instance.input(channel), c.bypassed)
                << "bypass " << c.bypass << ", channel " << channel;
    }
}

// A bypassed block does not reach the engine: afterwards the processor carries on as one that
// never saw it.
TEST_F(ProcessProcedure, BypassedBlocksLeaveTheProcessorUntouched)
{
    auto processor = preparedProcessor({2, 2, 7.5f, 1});
    auto reference = preparedProcessor({2, 2, 7.5f, 1});
    AlgorithmInstance instance(2, 2, maxBlockSize);
    instance.setProcessor(processor.get());

    // Three bypassed blocks (seeds 10 to 12) then three processed ones (20 to 22); the reference
    // never sees the first three, so exact matches show they left no trace.
    instance.setBypass(1.0f);
    for (unsigned seed = 10; seed < 13; ++seed)
    {
        fillInputsWithNoise(instance, 2, seed);
        runInstances(&processAlgorithm<2>, {&instance}, maxBlockSize);
    }

    instance.setBypass(0.0f);
    for (unsigned seed = 20; seed < 23; ++seed)
    {
        fillInputsWithNoise(instance, 2, seed);
        const auto expected = processedDirectly(*reference, instance, 2, maxBlockSize);
        runInstances(&processAlgorithm<2>, {&instance}, maxBlockSize);
        EXPECT_EQ(largestDifference(instance, expected), 0.0f) << "seed " << seed;
    }
}

TEST_F(ProcessProcedure, RunsEveryInstanceOfTheCallOnItsOwnProcessor)
{
    // Different routing, gain and stomp make the two outputs differ, so an instance run on the
    // other's processor would fail its comparison.
    const ProcessorSettings firstSettings{2, 0, 2.0f, 0};
    const ProcessorSettings secondSettings{2, 2, 9.0f, 1};
    auto first = preparedProcessor(firstSettings);
    auto second = preparedProcessor(secondSettings);
    auto firstReference = preparedProcessor(firstSettings);
    auto secondReference = preparedProcessor(secondSettings);
    AlgorithmInstance firstInstance(2, 2, maxBlockSize);
    AlgorithmInstance secondInstance(2, 2, maxBlockSize);
    firstInstance.setProcessor(first.get());
    secondInstance.setProcessor(second.get());
    fillInputsWithNoise(firstInstance, 2, 5);
    fillInputsWithNoise(secondInstance, 2, 6);
    // 256 samples, half of maxBlockSize, for both instances in the one call.
    const auto firstExpected = processedDirectly(*firstReference, firstInstance, 2, 256);
    const auto secondExpected = processedDirectly(*secondReference, secondInstance, 2, 256);

    runInstances(&processAlgorithm<2>, {&firstInstance, &secondInstance}, 256);

    EXPECT_EQ(largestDifference(firstInstance, firstExpected), 0.0f);
    EXPECT_EQ(largestDifference(secondInstance, secondExpected), 0.0f);
}

// A processor prepared for more channels than the component's procedure is given (a host that
// told the instance no format) runs on the channels the host gave; one prepared for fewer leaves
// the host's other outputs cleared, never as they were.
TEST_F(ProcessProcedure, ReachesNoFurtherThanTheChannelsOfItsComponent)
{
    auto stereo = preparedProcessor({2, 0, 7.5f, 0});
    auto stereoReference = preparedProcessor({2, 0, 7.5f, 0});
    AlgorithmInstance monoInstance(1, 1, maxBlockSize);
    monoInstance.setProcessor(stereo.get());
    fillInputsWithNoise(monoInstance, 1, 8);
    // The expected block uses only channel 0, the one channel the mono instance has, though the
    // reference is prepared for two.
    const auto monoExpected = processedDirectly(*stereoReference, monoInstance, 1, maxBlockSize);
    runInstances(&processAlgorithm<1>, {&monoInstance}, maxBlockSize);
    EXPECT_EQ(largestDifference(monoInstance, monoExpected), 0.0f);

    auto mono = preparedProcessor({1, 0, 7.5f, 0});
    auto monoReference = preparedProcessor({1, 0, 7.5f, 0});
    AlgorithmInstance stereoInstance(2, 2, maxBlockSize);
    stereoInstance.setProcessor(mono.get());
    fillInputsWithNoise(stereoInstance, 2, 9);
    // Outputs start at 0.5 so a cleared channel 1 can be told from one left untouched.
    stereoInstance.fillOutputs(0.5f);
    const auto stereoExpected = processedDirectly(*monoReference, stereoInstance, 1, maxBlockSize);
    runInstances(&processAlgorithm<2>, {&stereoInstance}, maxBlockSize);
    EXPECT_EQ(largestDifference(stereoInstance, stereoExpected), 0.0f);
    // The mono processor gives channel 0 only; the host's second output must come out as zeros.
    EXPECT_EQ(stereoInstance.output(1), std::vector<float>(maxBlockSize, 0.0f));
}

TEST_F(ProcessProcedure, AnInstanceWithoutItsProcessorIsLeftAlone)
{
    AlgorithmInstance instance(2, 2, maxBlockSize);
    fillInputsWithNoise(instance, 2, 7);
    // Outputs are pre-filled with 0.25; with no processor set, the procedure must not write them.
    instance.fillOutputs(0.25f);

    runInstances(&processAlgorithm<2>, {&instance}, maxBlockSize);

    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ(instance.output(channel), std::vector<float>(maxBlockSize, 0.25f)) << "channel " << channel;
}
