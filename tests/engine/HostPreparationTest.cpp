// Preparations with the figures a faulty host passes, made as the framework's VST3 wrapper makes
// them: the processor prepared at 44.1 kHz and playing, released, prepared at the odd figures and
// given blocks of a size it was never prepared for, then prepared at 44.1 kHz again. A hang in
// any preparation times the test out.
#include "CaseNames.h"
#include "ParameterIds.h"
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace testing_support;

namespace
{
constexpr double goodRate = 44100.0;
constexpr int goodBlockSize = 256;
constexpr int oddBlockSize = 512;
constexpr int blocksCompared = 8;

// A preparation keeps the tone stack's filter state, so what the processor played before leaves
// a trace in its first thousand samples afterwards: at the default band gains, where the bands add
// up to their input again, a difference in rounding of at most 6e-8 here. Anything left of the
// odd preparation itself is far larger or no number.
constexpr float tolerance = 1.0e-6f;

struct PreparationCase
{
    const char* name;
    double rate;
    int blockSize;
    bool served;
};

void PrintTo (const PreparationCase& c, std::ostream* out)
{
    *out << c.name;
}

class HostPreparation : public ::testing::TestWithParam<PreparationCase>
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
};

class RefusedPreparation : public HostPreparation
{
};

// As the VST3 wrapper prepares: the details first, then prepareToPlay with the same figures.
void prepare (TolvernAudioProcessor& processor, double rate, int blockSize)
{
    processor.setRateAndBufferSizeDetails (rate, blockSize);
    processor.prepareToPlay (rate, blockSize);
}

void makeStereo (TolvernAudioProcessor& processor)
{
    processor.setPlayConfigDetails (2, 2, goodRate, goodBlockSize);
    processor.selectRouting (2);
}

// The processor's output for `count` blocks of noise whose seeds start at `firstSeed`.
juce::AudioBuffer<float> play (TolvernAudioProcessor& processor, int count, int blockSize, unsigned firstSeed)
{
    juce::AudioBuffer<float> output (2, count * blockSize);
    for (int block = 0; block < count; ++block)
    {
        const auto processedBlock = processed (processor, noise (2, blockSize, firstSeed + static_cast<unsigned> (block)));
        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom (channel, block * blockSize, processedBlock, channel, 0, blockSize);
    }
    return output;
}

// What a processor prepared once at 44.1 kHz plays, for comparison.
juce::AudioBuffer<float> freshOutput()
{
    TolvernAudioProcessor fresh;
    makeStereo (fresh);
    prepare (fresh, goodRate, goodBlockSize);
    return play (fresh, blocksCompared, goodBlockSize, 100);
}
} // namespace

TEST_P (HostPreparation, OddFiguresPlaySilenceOrPlayAndAGoodPreparationAfterThemPlaysAsAFreshOne)
{
    const auto& c = GetParam();
    TolvernAudioProcessor processor;
    makeStereo (processor);
    prepare (processor, goodRate, goodBlockSize);
    play (processor, 4, goodBlockSize, 1);
    processor.releaseResources();

    prepare (processor, c.rate, c.blockSize);
    const auto oddOutput = play (processor, 4, oddBlockSize, 10);
    ASSERT_TRUE (allFinite (oddOutput));
    if (c.served)
    {
        EXPECT_GT (oddOutput.getMagnitude (0, oddOutput.getNumSamples()), 1.0e-3f);
    }
    else
    {
        EXPECT_EQ (oddOutput.getMagnitude (0, oddOutput.getNumSamples()), 0.0f);
        // The editor and the state restore read these; they keep the last figures served.
        EXPECT_EQ (processor.currentSampleRate, goodRate);
        EXPECT_EQ (processor.currentBlockSize, goodBlockSize);
    }

    processor.releaseResources();
    prepare (processor, goodRate, goodBlockSize);
    const auto expected = freshOutput();
    ASSERT_GT (expected.getMagnitude (0, expected.getNumSamples()), 1.0e-3f);
    EXPECT_LE (largestDifference (play (processor, blocksCompared, goodBlockSize, 100), expected), tolerance);
}

INSTANTIATE_TEST_SUITE_P (
    Table, HostPreparation,
    ::testing::Values (
        PreparationCase { "rate_zero", 0.0, goodBlockSize, false },
        PreparationCase { "rate_minus_one", -1.0, goodBlockSize, false },
        PreparationCase { "rate_not_a_number", std::numeric_limits<double>::quiet_NaN(), goodBlockSize, false },
        PreparationCase { "rate_plus_infinity", std::numeric_limits<double>::infinity(), goodBlockSize, false },
        PreparationCase { "rate_minus_infinity", -std::numeric_limits<double>::infinity(), goodBlockSize, false },
        PreparationCase { "rate_smallest_denormal", std::numeric_limits<double>::denorm_min(), goodBlockSize, false },
        PreparationCase { "rate_one_gigahertz", 1.0e9, goodBlockSize, false },
        PreparationCase { "rate_just_below_8000", std::nextafter (8000.0, 0.0), goodBlockSize, false },
        PreparationCase { "rate_8000", 8000.0, goodBlockSize, true },
        PreparationCase { "rate_768000", 768000.0, goodBlockSize, true },
        PreparationCase { "rate_just_above_768000", std::nextafter (768000.0, 1.0e9), goodBlockSize, false },
        PreparationCase { "block_zero", 48000.0, 0, false },
        PreparationCase { "block_minus_one", 48000.0, -1, false },
        PreparationCase { "block_smallest_int", 48000.0, INT_MIN, false },
        PreparationCase { "block_one", 48000.0, 1, true },
        PreparationCase { "block_65536", 48000.0, 65536, true },
        PreparationCase { "block_65537", 48000.0, 65537, true },
        PreparationCase { "block_largest_int", 48000.0, INT_MAX, true }),
    NamedAfterRow{});

// An offline render may announce blocks longer than the engine prepares for: it is prepared for
// the longest it serves and plays such a block in pieces of that length, as a processor prepared
// for that length plays the same input piece by piece.
TEST (HostBlockSize, ABlockLongerThanTheEngineServesIsAnnouncedAndPlayed)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    constexpr int longBlock = AmpEngine::largestBlockSize + 4000;
    const auto input = noise (2, longBlock, 7, 0.05f);

    TolvernAudioProcessor announced, inPieces;
    makeStereo (announced);
    makeStereo (inPieces);
    prepare (announced, 48000.0, longBlock);
    prepare (inPieces, 48000.0, AmpEngine::largestBlockSize);
    EXPECT_EQ (announced.currentBlockSize, AmpEngine::largestBlockSize);

    auto expected = input;
    processInBlocks (expected, AmpEngine::largestBlockSize, [&] (juce::AudioBuffer<float>& piece)
                     {
                         juce::MidiBuffer midi;
                         inPieces.processBlock (piece, midi);
                     });
    ASSERT_GT (expected.getMagnitude (0, longBlock), 1.0e-3f);
    expectSame (processed (announced, input), expected);
}

// While the host's figures stand refused, what re-prepares the engine with the stored figures (a
// restored state, a routing choice) keeps it silent, and laws that run meanwhile design their
// filters for the stored rate. Compared with the same processor history without the refused
// preparation and its blocks, which keeps the tone stack's filter state alike in both, the
// output after the next good preparation is the same to the bit.
TEST_P (RefusedPreparation, RestoresRoutingChoicesAndLawsMeanwhileKeepSilenceAndLeaveNothingBehind)
{
    const auto& c = GetParam();

    juce::MemoryBlock state;
    {
        TolvernAudioProcessor source;
        makeStereo (source);
        source.getStateInformation (state);
    }

    TolvernAudioProcessor refused, unrefused;
    for (auto* processor : { &refused, &unrefused })
    {
        makeStereo (*processor);
        prepare (*processor, goodRate, goodBlockSize);
        play (*processor, 4, goodBlockSize, 1);
        processor->releaseResources();
    }

    prepare (refused, c.rate, c.blockSize);

    for (auto* processor : { &refused, &unrefused })
    {
        setParameter (*processor, ParameterIds::focus, 10.0f);
        processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        setParameter (*processor, ParameterIds::depth, 10.0f);
        setParameter (*processor, ParameterIds::treble, 9.0f);
        processor->selectRouting (2);
    }

    const auto refusedOutput = play (refused, 4, oddBlockSize, 10);
    ASSERT_TRUE (allFinite (refusedOutput));
    EXPECT_EQ (refusedOutput.getMagnitude (0, refusedOutput.getNumSamples()), 0.0f);

    for (auto* processor : { &refused, &unrefused })
        prepare (*processor, goodRate, goodBlockSize);
    const auto expected = play (unrefused, blocksCompared, goodBlockSize, 100);
    ASSERT_GT (expected.getMagnitude (0, expected.getNumSamples()), 1.0e-3f);
    expectSame (play (refused, blocksCompared, goodBlockSize, 100), expected);
}

INSTANTIATE_TEST_SUITE_P (
    Table, RefusedPreparation,
    ::testing::Values (
        PreparationCase { "rate_not_a_number", std::numeric_limits<double>::quiet_NaN(), goodBlockSize, false },
        PreparationCase { "rate_one_gigahertz", 1.0e9, goodBlockSize, false },
        PreparationCase { "block_zero", 48000.0, 0, false }),
    NamedAfterRow{});
