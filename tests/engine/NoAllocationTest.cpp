// Counts every heap allocation the processing thread makes while the test marks it. The
// convolutions load responses on threads of their own, which the flag does not mark.
#include "AllocationCounter.h"
#include "ParameterIds.h"
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
constexpr int blockSize = 256;

struct Setting
{
    int routing, oversampling, stomp;
};

class NoAllocation : public ::testing::TestWithParam<Setting>
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
};

// The IDs as the parameter tree hands them to its listeners, made before counting starts.
struct LawIds
{
    const juce::String knobs[8] { ParameterIds::gain, ParameterIds::focus, ParameterIds::bass, ParameterIds::mid,
                                  ParameterIds::treble, ParameterIds::presence, ParameterIds::depth, ParameterIds::master };
    const juce::String input { ParameterIds::input }, output { ParameterIds::output }, gate { ParameterIds::gate };
};

// Moves every knob that has a law, as automation delivered on the audio thread would.
void moveKnobs (TolvernAudioProcessor& processor, const LawIds& ids, int step)
{
    const auto x = static_cast<float> (step % 11);
    for (const auto& id : ids.knobs)
        processor.parameterChanged (id, x);
    processor.parameterChanged (ids.input, x - 5.0f);
    processor.parameterChanged (ids.output, 5.0f - x);
    processor.parameterChanged (ids.gate, -10.0f * x);
}
} // namespace

TEST_P (NoAllocation, WhileProcessingOrRunningLaws)
{
    const auto [routing, oversampling, stomp] = GetParam();
    TolvernAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, blockSize);
    processor.selectRouting (routing);
    processor.selectOversampling (oversampling);
    processor.prepareToPlay (48000.0, blockSize);
    setParameter (processor, ParameterIds::stomp, static_cast<float> (stomp));
    setParameter (processor, ParameterIds::master, 8.0f);

    auto buffer = noise (2, 3 * blockSize, 1);
    juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, 0, blockSize);
    juce::MidiBuffer midi;

    for (int warmUp = 0; warmUp < 4; ++warmUp)
        processor.processBlock (block, midi);

    const LawIds ids;
    allocations = 0;
    {
        const CountedScope counted;
        for (int step = 0; step < 24; ++step)
        {
            moveKnobs (processor, ids, step);
            processor.processBlock (step % 4 == 0 ? buffer : block, midi);
        }
    }

    EXPECT_EQ (allocations.load(), 0);
    EXPECT_GT (block.getMagnitude (0, blockSize), 0.0f);
}

namespace
{
// The compiler may drop an allocation whose memory nothing else sees; these two are seen here.
void* volatile escapedMemory = nullptr;
} // namespace

TEST (AllocationCounter, SeesAllocationsOnTheMarkedThread)
{
    allocations = 0;
    {
        const CountedScope counted;
        juce::HeapBlock<float> block (64);
        std::unique_ptr<int> value (new int (1));
        escapedMemory = block.get();
        escapedMemory = value.get();
        EXPECT_EQ (*value, 1);
    }
    EXPECT_EQ (allocations.load(), 2);
}

namespace
{
std::vector<Setting> allSettings()
{
    std::vector<Setting> settings;
    for (int routing = 0; routing < 3; ++routing)
        for (int oversampling = 0; oversampling < 4; ++oversampling)
            for (int stomp = 0; stomp < 2; ++stomp)
                settings.push_back ({ routing, oversampling, stomp });
    return settings;
}
} // namespace

INSTANTIATE_TEST_SUITE_P (EveryRoutingAndOversampling, NoAllocation, ::testing::ValuesIn (allSettings()));
