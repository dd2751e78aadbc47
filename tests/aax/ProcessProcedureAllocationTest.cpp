// The process procedure runs on the host's audio thread: it must not allocate, whether it
// processes or passes the block on bypassed.
#include "AllocationCounter.h"
#include "AlgorithmInstance.h"
#include "ProcessProcedure.h"
#include "ProcessorRuns.h"

#include <gtest/gtest.h>

using testing_support::allocations;
using testing_support::CountedScope;
using namespace vexla::aaxtest;

TEST(ProcessProcedureAllocation, NoneWhileProcessingOrBypassed)
{
    juce::ScopedJuceInitialiser_GUI juce;
    auto mono = preparedProcessor({1, 0, 7.5f, 1});
    auto stereo = preparedProcessor({2, 2, 7.5f, 1});
    vexla::aaxhost::AlgorithmInstance monoInstance(1, 1, maxBlockSize);
    vexla::aaxhost::AlgorithmInstance stereoInstance(2, 2, maxBlockSize);
    monoInstance.setProcessor(mono.get());
    stereoInstance.setProcessor(stereo.get());
    fillInputsWithNoise(monoInstance, 1, 1);
    fillInputsWithNoise(stereoInstance, 2, 2);
    vexla::aax::AlgorithmContext* monoContext[] = {monoInstance.context(maxBlockSize)};
    vexla::aax::AlgorithmContext* stereoContext[] = {stereoInstance.context(maxBlockSize)};
    const auto runBoth = [&] {
        vexla::aax::processAlgorithm<1>(monoContext, monoContext + 1);
        vexla::aax::processAlgorithm<2>(stereoContext, stereoContext + 1);
    };
    // Four runs happen before counting, so anything allocated on a first run is left out of the
    // count.
    for (int warmUp = 0; warmUp < 4; ++warmUp)
        runBoth();

    // The counter is zeroed here so the final check sees only what the counted scope adds.
    allocations = 0;
    {
        const CountedScope counted;
        for (int block = 0; block < 8; ++block)
        {
            // Even blocks are bypassed and odd ones processed; block 7, the last, is odd, so the
            // final block goes through the processor.
            const float bypass = block % 2 == 0 ? 1.0f : 0.0f;
            monoInstance.setBypass(bypass);
            stereoInstance.setBypass(bypass);
            runBoth();
        }
    }

    EXPECT_EQ(allocations.load(), 0);
    // A processed block changes the output, while a bypassed one would leave it equal to the
    // input, so this confirms the count covered real processing.
    EXPECT_NE(stereoInstance.output(0), stereoInstance.input(0)) << "the last block was processed";
}
