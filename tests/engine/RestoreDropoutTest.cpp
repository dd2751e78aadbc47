// What a state restore does while the audio thread is shut out of the engine, counted in a unit
// that no scheduling changes: the audio thread plays a block at each allocation the restore
// makes, with the allocating thread waiting for the block, so the restore's own work and not the
// clock sets where the blocks fall. The blocks that come out silent, and the bytes allocated at
// them, are the work done while the engine was held, on an idle machine or a busy one alike.
// The framework's convolution loader thread may take a response handed over during the restore
// and build its engine itself, while the restore waits for it; so the allocations of every
// thread but the audio thread count, wherever the work is done.
#include "AllocationCounter.h"
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace testing_support;

namespace
{
constexpr int blockSize = 64;
constexpr double sampleRate = 44100.0;

// Plays one block through the processor on a thread of its own each time it is asked, as the
// audio thread would at that moment, and answers once the block is done.
class AudioThreadOnRequest
{
public:
    explicit AudioThreadOnRequest (TolvernAudioProcessor& processorToRun)
        : processor (processorToRun), thread ([this] { run(); })
    {
    }

    ~AudioThreadOnRequest()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            stopping = true;
        }
        changed.notify_all();
        thread.join();
    }

    bool isAudioThread() const { return std::this_thread::get_id() == thread.get_id(); }

    // Whether the block came out silent although the guitar played.
    bool playBlock()
    {
        std::unique_lock<std::mutex> lock (mutex);
        blockAsked = true;
        changed.notify_all();
        changed.wait (lock, [this] { return ! blockAsked; });
        return lastBlockSilent;
    }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        double phase = 0.0;

        std::unique_lock<std::mutex> lock (mutex);
        while (true)
        {
            changed.wait (lock, [this] { return blockAsked || stopping; });
            if (stopping)
                return;

            fillWithHeldTone (buffer, phase);

            processor.processBlock (buffer, midi);
            lastBlockSilent = isSilent (buffer);
            blockAsked = false;
            changed.notify_all();
        }
    }

    TolvernAudioProcessor& processor;
    std::mutex mutex;
    std::condition_variable changed;
    bool blockAsked = false, stopping = false, lastBlockSilent = false;
    std::thread thread;
};

struct Silence
{
    int blocks = 0;
    std::size_t bytesAllocated = 0;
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

    static juce::MemoryBlock stateWithCabinet (const juce::MemoryBlock& wav)
    {
        TolvernAudioProcessor other;
        other.storeCabinetChoice ({ "cabinet", wav.toBase64Encoding() });
        juce::MemoryBlock state;
        other.getStateInformation (state);
        return state;
    }

    Silence silenceDuringRestore (const juce::MemoryBlock& state)
    {
        Silence silence;
        std::mutex silenceMutex;
        const EveryThreadObserved blockAtEachAllocation ([&] (std::size_t size)
                                                         {
                                                             if (audio.isAudioThread() || ! audio.playBlock())
                                                                 return;
                                                             const std::lock_guard<std::mutex> lock (silenceMutex);
                                                             ++silence.blocks;
                                                             silence.bytesAllocated += size;
                                                         });
        processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        return silence;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    TolvernAudioProcessor processor;
    AudioThreadOnRequest audio { processor };
};
} // namespace

// Restoring a state re-prepares the engine, which shuts the audio thread out whatever the
// cabinet; the size of the cabinet's file adds nothing to that. Both files are long enough for a
// response of full length, so the preparation builds the same convolution for either.
TEST_F (CabinetLoadingDropouts, ARestoreWithALargeCabinetSilencesNoMoreBlocksThanWithASmallOne)
{
    const auto large = stateWithCabinet (decayingNoiseWav (1, 16'600'000));
    const auto small = stateWithCabinet (decayingNoiseWav (1, 12'044));

    // The large one first, so that anything a first restore does once weighs against it.
    const auto byLarge = silenceDuringRestore (large);
    const auto bySmall = silenceDuringRestore (small);

    EXPECT_GT (bySmall.blocks, 0) << "no block fell while the restore prepared the engine";
    EXPECT_LE (byLarge.blocks, bySmall.blocks);
    EXPECT_LE (byLarge.bytesAllocated, bySmall.bytesAllocated)
        << "bytes allocated while the engine was held: " << byLarge.bytesAllocated << " restoring the large cabinet, "
        << bySmall.bytesAllocated << " the small one";
}
