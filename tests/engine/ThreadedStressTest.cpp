// Processing on one thread while others re-prepare at changing rates, switch routing and
// oversampling, move knobs and restore states with cabinets. Run under ThreadSanitizer as well,
// which reports any unsafe hand-over between the threads.
#include "ParameterIds.h"
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

using namespace testing_support;

namespace
{
// Samples per processBlock call, and the block size every prepareToPlay here is given.
constexpr int blockSize = 128;

// Shares one processor among four threads. One processes audio while the others change routing,
// oversampling and sample rate, set parameters, and restore saved states. Atomic counters record
// how far each thread got and whether any output was non-finite.
class Stress
{
public:
    Stress()
    {
        // The processor is prepared before any thread starts, so the audio thread's first block
        // already runs on a prepared processor.
        processor.setPlayConfigDetails (2, 2, 48000.0, blockSize);
        processor.prepareToPlay (48000.0, blockSize);
        // Restoring this one loads a cabinet of another rate while the rate changes under it.
        saved[0] = stateAfter ([] (TolvernAudioProcessor& p)
        {
            p.selectRouting (2);
            p.selectOversampling (3);
            p.parameters.state.setProperty ("cabdata", impulseWav (96000.0, 300).toBase64Encoding(), nullptr);
        });
        // The second state holds routing 1 with oversampling 0, so restores alternate between two
        // different structures.
        saved[1] = stateAfter ([] (TolvernAudioProcessor& p) { p.selectRouting (1); p.selectOversampling (0); });
    }

    // Runs for at least a second and until every thread has done a few rounds, at most for
    // the given time (the sanitizer slows re-preparation down a lot).
    void run (std::chrono::milliseconds longest)
    {
        std::thread audio ([this] { processAudio(); });
        std::thread structure ([this] { changeStructure(); });
        std::thread knobs ([this] { moveKnobs(); });
        std::thread states ([this] { restoreStates(); });

        const auto start = std::chrono::steady_clock::now();
        const auto elapsed = [start] { return std::chrono::steady_clock::now() - start; };
        // Example: if every counter passes its threshold after 300 ms, the loop still waits until
        // one second; if they never pass, it stops at the given limit and the test's enoughRounds
        // check fails.
        while (elapsed() < longest && (elapsed() < std::chrono::seconds (1) || ! enoughRounds()))
            std::this_thread::sleep_for (std::chrono::milliseconds (10));

        // Every worker loops on running, so clearing it lets each one finish before it is joined.
        running = false;
        for (auto* thread : { &audio, &structure, &knobs, &states })
            thread->join();
    }

    // Only processed blocks, structure changes and restores are counted; knob moves have no
    // threshold.
    bool enoughRounds() const { return blocks >= 50 && structureChanges >= 8 && restores >= 8; }

    std::atomic<int> blocks { 0 }, audibleBlocks { 0 }, structureChanges { 0 }, restores { 0 };
    std::atomic<bool> allFinite { true };

private:
    // Builds each state on a separate processor, so making it never touches the one under test;
    // every saved state also has focus at 7.
    template <typename Change>
    static juce::MemoryBlock stateAfter (Change&& change)
    {
        TolvernAudioProcessor other;
        change (other);
        setParameter (other, ParameterIds::focus, 7.0f);
        juce::MemoryBlock block;
        other.getStateInformation (block);
        return block;
    }

    void processAudio()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        float phase = 0.0f;

        while (running)
        {
            // A sine whose phase carries on from block to block, offset by one radian on the right
            // channel so the two channels differ.
            for (int i = 0; i < blockSize; ++i, phase += 0.05f)
                for (int channel = 0; channel < 2; ++channel)
                    buffer.setSample (channel, i, 0.3f * std::sin (phase + static_cast<float> (channel)));

            processor.processBlock (buffer, midi);
            ++blocks;

            // Only the left channel is measured; one block with any non-zero sample shows the
            // processor did not stay silent for the whole run.
            if (buffer.getMagnitude (0, blockSize) > 0.0f)
                ++audibleBlocks;
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (buffer.getSample (channel, i)))
                        allFinite = false;
        }
    }

    void changeStructure()
    {
        // Routing cycles through 0 to 2 each step and oversampling through 0 to 3 every third
        // step, so all twelve pairings recur every twelve steps. Every fourth step re-prepares, at
        // 44100 on multiples of eight and at 48000 otherwise: step 0 at 44100, step 4 at 48000,
        // step 8 at 44100.
        for (int step = 0; running; ++step)
        {
            processor.selectRouting (step % 3);
            processor.selectOversampling ((step / 3) % 4);
            if (step % 4 == 0)
                processor.prepareToPlay (step % 8 == 0 ? 44100.0 : 48000.0, blockSize);
            ++structureChanges;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    }

    void moveKnobs()
    {
        // No sleep here: parameters change as fast as this thread can set them.
        for (int step = 0; running; ++step)
        {
            // x runs from 0 to 10 in tenths and then starts over; depth moves the opposite way,
            // gate runs from -150 to -140 and stomp toggles.
            const auto x = static_cast<float> (step % 101) / 10.0f;
            setParameter (processor, ParameterIds::focus, x);
            setParameter (processor, ParameterIds::depth, 10.0f - x);
            setParameter (processor, ParameterIds::bass, x);
            setParameter (processor, ParameterIds::gate, -150.0f + x);
            setParameter (processor, ParameterIds::stomp, static_cast<float> (step % 2));
        }
    }

    void restoreStates()
    {
        for (int step = 0; running; ++step)
        {
            // Alternates between the two saved states and reads the state back after each restore,
            // so saving also runs against the other threads.
            const auto& block = saved[static_cast<size_t> (step % 2)];
            processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
            juce::MemoryBlock current;
            processor.getStateInformation (current);
            ++restores;
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    }

    // Declared before the processor, so the framework is set up before the processor is built and
    // is torn down only after the processor is destroyed.
    juce::ScopedJuceInitialiser_GUI juce;
    TolvernAudioProcessor processor;
    std::array<juce::MemoryBlock, 2> saved;
    std::atomic<bool> running { true };
};
} // namespace

TEST (ThreadedStress, ProcessingSurvivesConcurrentReconfiguration)
{
    Stress stress;
    stress.run (std::chrono::seconds (8));

    // The audio thread clears this flag on any NaN or infinity in its output.
    EXPECT_TRUE (stress.allFinite);
    EXPECT_TRUE (stress.enoughRounds()) << stress.blocks << " blocks, " << stress.structureChanges
                                        << " structure changes, " << stress.restores << " restores";
    EXPECT_GT (stress.audibleBlocks, 0);
}
