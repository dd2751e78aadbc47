// Counts every heap allocation the processing thread makes while the test marks it, the
// aligned ones included (FFTW allocates through memalign). The convolutions load responses and
// plan their transforms on threads of their own, which the flag does not mark.
#include "AllocationCounter.h"
#include "ParameterIds.h"
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <string>
#include <thread>

using namespace testing_support;

namespace
{
// A convolution's transforms run at twice the block size: 512 points for 256-sample blocks, up to
// 65536 for the 32768-sample blocks hosts use when they render offline.
struct Setting
{
    int blockSize, routing, oversampling, stomp;
};

class NoAllocation : public ::testing::TestWithParam<Setting>
{
protected:
    void SetUp() override
    {
        const auto [samples, routing, oversampling, stomp] = GetParam();
        blockSize = samples;
        processor.setPlayConfigDetails (2, 2, 48000.0, blockSize);
        processor.selectRouting (routing);
        processor.selectOversampling (oversampling);
        processor.prepareToPlay (48000.0, blockSize);
        setParameter (processor, ParameterIds::stomp, static_cast<float> (stomp));
        setParameter (processor, ParameterIds::master, 8.0f);
    }

    juce::ScopedJuceInitialiser_GUI juce;
    TolvernAudioProcessor processor;
    juce::MidiBuffer midi;
    int blockSize = 0;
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

// A cabinet that answers with silence: once it has fully taken over from the one before, every
// block comes out as exact zeros, which shows that the hand-over has run its whole course.
juce::MemoryBlock silentCabinet()
{
    juce::AudioBuffer<float> silence (2, 512);
    silence.clear();
    return wavFile (silence, 48000.0);
}
} // namespace

TEST_P (NoAllocation, WhileProcessingOrRunningLaws)
{
    auto buffer = noise (2, 3 * blockSize, 1);
    juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, 0, blockSize);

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

// The new cabinet's transforms are planned on the convolution's loading thread; the audio
// thread only takes the finished engine over, cross-fades and hands the old one back.
TEST_P (NoAllocation, WhileACabinetLoadIsUnderWay)
{
    const auto input = noise (2, blockSize, 2);
    juce::AudioBuffer<float> block (2, blockSize);

    for (int warmUp = 0; warmUp < 4; ++warmUp)
    {
        block.makeCopyOf (input, true);
        processor.processBlock (block, midi);
    }
    ASSERT_FALSE (isSilent (block));

    const auto cabinet = silentCabinet();
    processor.ampEngine.loadCabinet (cabinet.getData(), cabinet.getSize());

    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    auto cabinetTookOver = false;
    allocations = 0;
    {
        const CountedScope counted;
        while (! cabinetTookOver && std::chrono::steady_clock::now() < giveUp)
        {
            for (int channel = 0; channel < 2; ++channel)
                block.copyFrom (channel, 0, input, channel, 0, blockSize);
            processor.processBlock (block, midi);
            cabinetTookOver = isSilent (block);
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    }

    EXPECT_TRUE (cabinetTookOver);
    EXPECT_EQ (allocations.load(), 0);
}

// The framework's WAV reader copies a sampler chunk into memory of the size the chunk declares.
TEST (CabinetDecoding, ReadsAFileWhoseChunkClaimsGigabytesWithoutAllocatingThem)
{
    juce::MemoryOutputStream wav;
    wav << impulseWav (48000.0, 64);
    wav.write ("smpl", 4);
    wav.writeInt (0x7ffffff0);
    wav.writeRepeatedByte (0, 36);
    auto bytes = wav.getMemoryBlock();
    const auto riffBytes = juce::ByteOrder::swapIfBigEndian (static_cast<juce::uint32> (bytes.getSize() - 8));
    bytes.copyFrom (&riffBytes, 4, sizeof riffBytes);
    AmpEngine engine;

    largestAllocation = 0;
    {
        const CountedScope counted;
        EXPECT_TRUE (engine.loadCabinet (bytes.getData(), bytes.getSize()));
    }

    EXPECT_LT (largestAllocation.load(), std::size_t { 1 } << 20);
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

        void* aligned = nullptr;
        ASSERT_EQ (posix_memalign (&aligned, 64, 256), 0);
        free (aligned);
        escapedMemory = memalign (64, 256);
        free (escapedMemory);
        escapedMemory = aligned_alloc (64, 256);
        free (escapedMemory);

        struct alignas (64) Wide
        {
            float lanes[16];
        };
        std::unique_ptr<Wide> wide (new Wide());
        EXPECT_EQ (reinterpret_cast<std::uintptr_t> (wide.get()) % 64, 0u);
    }
    EXPECT_EQ (allocations.load(), 6);
}

namespace
{
// Every routing and oversampling at two real-time block sizes; the heaviest stereo and mono
// settings at every larger power of two.
std::vector<Setting> allSettings()
{
    std::vector<Setting> settings;
    for (int blockSize : { 256, 512 })
        for (int routing = 0; routing < 3; ++routing)
            for (int oversampling = 0; oversampling < 4; ++oversampling)
                for (int stomp = 0; stomp < 2; ++stomp)
                    settings.push_back ({ blockSize, routing, oversampling, stomp });

    for (int blockSize = 1024; blockSize <= 32768; blockSize *= 2)
    {
        settings.push_back ({ blockSize, 2, 3, 1 });
        settings.push_back ({ blockSize, 0, 2, 0 });
    }
    return settings;
}

std::string nameOf (const ::testing::TestParamInfo<Setting>& info)
{
    constexpr const char* routings[] = { "mono_left", "mono_right", "stereo" };
    const auto& setting = info.param;
    return "block_" + std::to_string (setting.blockSize) + "_" + routings[setting.routing] + "_oversampling_"
         + std::to_string (1 << setting.oversampling) + "x" + (setting.stomp != 0 ? "_stomp" : "");
}
} // namespace

INSTANTIATE_TEST_SUITE_P (EveryRoutingAndOversampling, NoAllocation, ::testing::ValuesIn (allSettings()), nameOf);
