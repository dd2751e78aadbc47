// Cabinet files load while the audio thread plays. A simulated audio thread runs the processor
// in 64-sample blocks at 44.1 kHz, in real time, and counts the blocks that come out silent
// although the guitar plays: the blocks the engine skips while another thread holds it.
// Run under ThreadSanitizer as well, which reports any unsafe hand-over of a response.
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace testing_support;

namespace
{
constexpr int blockSize = 64;
constexpr double sampleRate = 44100.0;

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
            fillWithHeldTone (buffer, phase);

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

    // Blocks the audio thread runs, whatever the loads cost, until `count` more have run.
    static void waitForBlocks (const SimulatedAudioThread& audio, int count)
    {
        const auto target = audio.blocks + count;
        while (audio.blocks < target)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    juce::ScopedJuceInitialiser_GUI juce;
    TolvernAudioProcessor processor;
    const juce::MemoryBlock largeMono = decayingNoiseWav (1, 16'600'000);
    const juce::MemoryBlock tenSecondsOfStereo = decayingNoiseWav (2, 2'900'000);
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
