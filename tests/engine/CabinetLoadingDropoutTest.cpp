// Cabinet files load while the audio thread plays. A simulated audio thread runs the processor
// in 64-sample blocks at 44.1 kHz, in real time, and counts the blocks that come out silent
// although the guitar plays: the blocks the engine skips while another thread holds it.
// Run under ThreadSanitizer as well, which reports any unsafe hand-over of a response.
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

using namespace testing_support;

namespace
{
constexpr int blockSize = 64;
constexpr double sampleRate = 44100.0;

// A 16-bit WAV file of the given size at 48 kHz, so that every load resamples it: decaying
// noise, made directly rather than through a writer, since it runs to millions of frames.
juce::MemoryBlock largeWav (int numChannels, size_t numBytes)
{
    const auto frames = static_cast<juce::uint32> ((numBytes - 44) / (2 * static_cast<size_t> (numChannels)));
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    out.writeInt (static_cast<int> (36 + frames * 2 * static_cast<juce::uint32> (numChannels)));
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort (1);
    out.writeShort (static_cast<short> (numChannels));
    out.writeInt (48000);
    out.writeInt (48000 * 2 * numChannels);
    out.writeShort (static_cast<short> (2 * numChannels));
    out.writeShort (16);
    out.write ("data", 4);
    out.writeInt (static_cast<int> (frames * 2 * static_cast<juce::uint32> (numChannels)));

    juce::MemoryBlock samples (frames * 2 * static_cast<size_t> (numChannels));
    auto* values = static_cast<juce::int16*> (samples.getData());
    juce::uint32 random = 12345;
    for (size_t i = 0; i < samples.getSize() / 2; ++i)
    {
        random = random * 1664525u + 1013904223u;
        const auto decay = std::exp (-static_cast<double> (i / static_cast<size_t> (numChannels)) / 4000.0);
        values[i] = static_cast<juce::int16> (static_cast<double> (static_cast<juce::int16> (random >> 16)) * decay);
    }
    out << samples;
    return out.getMemoryBlock();
}

bool isSilent (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        if (buffer.findMinMax (channel, 0, buffer.getNumSamples()) != juce::Range<float>())
            return false;
    return true;
}

class SimulatedAudioThread
{
public:
    explicit SimulatedAudioThread (TolvernAudioProcessor& processorToRun)
        : processor (processorToRun), thread ([this] { run(); })
    {
    }

    ~SimulatedAudioThread()
    {
        running = false;
        thread.join();
    }

    std::atomic<int> blocks { 0 }, silentBlocks { 0 };

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        const auto period = std::chrono::duration<double> (blockSize / sampleRate);
        auto due = std::chrono::steady_clock::now();
        double phase = 0.0;

        while (running)
        {
            for (int i = 0; i < blockSize; ++i, phase += 0.05)
                for (int channel = 0; channel < 2; ++channel)
                    buffer.setSample (channel, i, static_cast<float> (0.3 * std::sin (phase)));

            processor.processBlock (buffer, midi);
            ++blocks;
            if (isSilent (buffer))
                ++silentBlocks;

            due += std::chrono::duration_cast<std::chrono::steady_clock::duration> (period);
            std::this_thread::sleep_until (due);
        }
    }

    TolvernAudioProcessor& processor;
    std::atomic<bool> running { true };
    std::thread thread;
};

class CabinetLoadingDropouts : public ::testing::Test
{
protected:
    CabinetLoadingDropouts()
    {
        processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
        processor.selectRouting (2);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    juce::MemoryBlock stateWithCabinet (const juce::MemoryBlock& wav)
    {
        TolvernAudioProcessor other;
        other.storeCabinetChoice ({ "cabinet", wav.toBase64Encoding() });
        juce::MemoryBlock state;
        other.getStateInformation (state);
        return state;
    }

    // Blocks the audio thread runs, whatever the loads cost, until `count` more have run.
    static void waitForBlocks (const SimulatedAudioThread& audio, int count)
    {
        const auto target = audio.blocks + count;
        while (audio.blocks < target)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    juce::ScopedJuceInitialiser_GUI juce;
    TolvernAudioProcessor processor;
    const juce::MemoryBlock largeMono = largeWav (1, 16'600'000);
    const juce::MemoryBlock tenSecondsOfStereo = largeWav (2, 2'900'000);
};
} // namespace

// The cabinet menu loads a built-in cabinet's bytes and a user file through the engine, and a
// favourite slot through the processor.
TEST_F (CabinetLoadingDropouts, LargeFilesLoadThroughTheCabinetMenuWithoutASilentBlock)
{
    const juce::TemporaryFile userFile (".wav");
    ASSERT_TRUE (userFile.getFile().replaceWithData (largeMono.getData(), largeMono.getSize()));
    const auto favourite = tenSecondsOfStereo.toBase64Encoding();

    SimulatedAudioThread audio (processor);
    waitForBlocks (audio, 10);
    const auto blocksBefore = audio.blocks.load();

    for (int round = 0; round < 5; ++round)
    {
        EXPECT_TRUE (processor.ampEngine.loadCabinet (largeMono.getData(), largeMono.getSize()));

        const auto bytes = AmpEngine::readCabinetFile (userFile.getFile());
        ASSERT_TRUE (bytes.has_value());
        EXPECT_TRUE (processor.ampEngine.loadCabinet (bytes->getData(), bytes->getSize()));

        EXPECT_TRUE (processor.loadCabinetFromText (favourite));
        EXPECT_TRUE (processor.loadCabinetFromText (favourite));
        waitForBlocks (audio, 2);
    }

    EXPECT_EQ (audio.silentBlocks.load(), 0) << "of " << audio.blocks - blocksBefore << " blocks";
    EXPECT_GT (audio.blocks - blocksBefore, 10);
}

TEST_F (CabinetLoadingDropouts, ALoadedCabinetTakesOverWhilePlaying)
{
    // An all-zero response answers with silence once it has taken over.
    juce::AudioBuffer<float> zeros (1, 2000);
    zeros.clear();
    const auto silentCabinet = wavFile (zeros, 48000.0);

    SimulatedAudioThread audio (processor);
    waitForBlocks (audio, 10);
    ASSERT_EQ (audio.silentBlocks.load(), 0);

    ASSERT_TRUE (processor.ampEngine.loadCabinet (silentCabinet.getData(), silentCabinet.getSize()));

    // The crossfade lasts 50 ms; the loader thread polls every 10 ms.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    while (audio.silentBlocks < 10 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));

    EXPECT_GE (audio.silentBlocks.load(), 10);
}

// Restoring a state re-prepares the engine, which silences a block or two whatever the cabinet;
// the size of the cabinet's file adds nothing to that.
TEST_F (CabinetLoadingDropouts, ARestoreWithALargeCabinetSilencesNoMoreBlocksThanWithASmallOne)
{
    const auto small = stateWithCabinet (impulseWav (48000.0, 64));
    const auto large = stateWithCabinet (largeMono);
    constexpr int restores = 6;
    int silencedBySmall = 0, silencedByLarge = 0;

    SimulatedAudioThread audio (processor);
    waitForBlocks (audio, 10);

    // Alternating, so that anything else the machine does weighs on both alike.
    for (int round = 0; round < restores; ++round)
        for (auto* state : { &small, &large })
        {
            const auto before = audio.silentBlocks.load();
            processor.setStateInformation (state->getData(), static_cast<int> (state->getSize()));
            waitForBlocks (audio, 20);
            (state == &small ? silencedBySmall : silencedByLarge) += audio.silentBlocks - before;
        }

    // One block either way per restore, for where a restore happens to fall against the blocks.
    EXPECT_LE (silencedByLarge, silencedBySmall + restores)
        << silencedBySmall << " silent blocks from small cabinets, " << silencedByLarge << " from large ones";
}
