/*
 * Tests ToneStack. Each of its three crossovers must take a clamped frequency for the sample rate,
 * with a pole of exp(-2πf/fs) and a coefficient of one minus the pole. Band gains must ramp
 * linearly to new targets over two tenths of a second. Processing must pass a signal unchanged at
 * unity gains, keep each channel's filter state apart, and cut only the band whose gain is
 * lowered. Signal keeps its random input beside the buffers handed to process, while rms and sine
 * measure how much of a tone survives.
 */
#include "CaseNames.h"
#include "ToneStack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
// The crossover frequencies expected after clamping at one sample rate.
struct CrossoverCase
{
    const char* name;
    float sampleRate;
    float low, mid, high;
};

class ToneStackCrossovers : public ::testing::TestWithParam<CrossoverCase>
{
};

float expectedPole (float frequency, float sampleRate)
{
    // 2π is rounded to float before the exponent is taken in double, because the checks below
    // compare the pole for exact equality.
    const double twoPi = static_cast<double> (static_cast<float> (2.0 * 3.14159265358979323846));
    return static_cast<float> (std::exp (static_cast<double> (frequency) * -twoPi / static_cast<double> (sampleRate)));
}

void expectCrossover (const ToneStack::Crossover& crossover, float frequency, float sampleRate)
{
    EXPECT_EQ (crossover.frequency, frequency);
    const auto pole = expectedPole (frequency, sampleRate);
    EXPECT_EQ (crossover.pole, pole);
    // Exact equality: the coefficient must be one minus the pole, worked out in double and rounded
    // once.
    EXPECT_EQ (crossover.coefficient, static_cast<float> (1.0 - static_cast<double> (pole)));
}

// Two channels of a test signal, kept apart from the output so that it can be compared.
struct Signal
{
    // Both channels draw from one generator, so the right channel continues the left's sequence;
    // the same seed always gives the same pair.
    explicit Signal (int numSamples, unsigned seed = 1)
    {
        std::mt19937 random (seed);
        std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
        for (auto& channel : input)
        {
            channel.resize (static_cast<size_t> (numSamples));
            for (auto& value : channel)
                value = sample (random);
        }
        // output starts as a copy of input and is the only part that processing writes to.
        output = input;
    }

    std::array<float*, 2> pointers() { return { output[0].data(), output[1].data() }; }
    int size() const { return static_cast<int> (input[0].size()); }

    std::array<std::vector<float>, 2> input, output;
};

float rms (const std::vector<float>& samples, size_t from)
{
    double sum = 0.0;
    for (auto i = from; i < samples.size(); ++i)
        sum += static_cast<double> (samples[i]) * samples[i];
    // Root mean square of the samples from index from to the end, summed in double.
    return static_cast<float> (std::sqrt (sum / static_cast<double> (samples.size() - from)));
}

std::vector<float> sine (float frequency, float sampleRate, int numSamples)
{
    std::vector<float> samples (static_cast<size_t> (numSamples));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::sin (6.283185307f * frequency * static_cast<float> (i) / sampleRate);
    return samples;
}
} // namespace

TEST_P (ToneStackCrossovers, ClampsAndPolesFollowTheSampleRate)
{
    const auto& c = GetParam();
    ToneStack stack;
    stack.setSampleRate (c.sampleRate);

    expectCrossover (stack.getLowCrossover(), c.low, c.sampleRate);
    expectCrossover (stack.getMidCrossover(), c.mid, c.sampleRate);
    expectCrossover (stack.getHighCrossover(), c.high, c.sampleRate);
}

// At 4000 Hz the high crossover comes down from 6000 to 4000. At 2000 the mid becomes 2000 and the
// high 3000. At 150 the low becomes 150 and the mid 200.
INSTANTIATE_TEST_SUITE_P (SampleRates, ToneStackCrossovers,
                          ::testing::Values (CrossoverCase { "at_44100", 44100.0f, 200.0f, 3000.0f, 6000.0f },
                                             CrossoverCase { "at_48000", 48000.0f, 200.0f, 3000.0f, 6000.0f },
                                             CrossoverCase { "at_4000", 4000.0f, 200.0f, 3000.0f, 4000.0f },
                                             CrossoverCase { "at_2000", 2000.0f, 200.0f, 2000.0f, 3000.0f },
                                             CrossoverCase { "at_150", 150.0f, 150.0f, 200.0f, 3000.0f }),
                          NamedAfterRow{});

TEST (ToneStack, PolesAt44100MatchTheirNominalValues)
{
    ToneStack stack;
    stack.setSampleRate (44100.0f);
    // exp(-2π·200/44100) ≈ 0.97191; the same formula gives 0.65218 at 3000 Hz and 0.42534 at 6000
    // Hz.
    EXPECT_NEAR (stack.getLowCrossover().pole, 0.97191f, 1e-5f);
    EXPECT_NEAR (stack.getMidCrossover().pole, 0.65218f, 1e-5f);
    EXPECT_NEAR (stack.getHighCrossover().pole, 0.42534f, 1e-5f);
}

TEST (ToneStack, UnityGainsPassTheSignalUnchanged)
{
    ToneStack stack;
    stack.setSampleRate (44100.0f);
    Signal signal (4096);

    // No target gain has been set, so the stack must leave every sample within 1e-5 of its input.
    stack.process (signal.pointers().data(), signal.size(), 2);

    for (size_t channel = 0; channel < 2; ++channel)
        for (size_t i = 0; i < signal.input[channel].size(); ++i)
            ASSERT_NEAR (signal.output[channel][i], signal.input[channel][i], 1e-5f) << channel << " " << i;
}

struct RampCase
{
    const char* name;
    float sampleRate;
    int rampLength;
};

class ToneStackRamps : public ::testing::TestWithParam<RampCase>
{
};

TEST_P (ToneStackRamps, ANewGainIsReachedLinearlyAfterTwoTenthsOfASecond)
{
    const auto [name, sampleRate, rampLength] = GetParam();
    ToneStack stack;
    stack.setSampleRate (sampleRate);
    stack.setTargetGain (ToneStack::Band::bass, 2.0f);

    // One sample short of the ramp: with a ramp of n samples the bass gain is 1 + (n−1)/n and
    // still smoothing, e.g. 1 + 8819/8820 ≈ 1.99989 at 44100 Hz.
    Signal signal (rampLength - 1);
    stack.process (signal.pointers().data(), signal.size(), 2);
    EXPECT_TRUE (stack.bassGain.isSmoothing());
    EXPECT_NEAR (stack.bassGain.getCurrentValue(), 1.0f + static_cast<float> (rampLength - 1) / static_cast<float> (rampLength), 1e-3f);

    // The final sample lands exactly on 2, while the untouched mid gain stays at 1.
    Signal last (1);
    stack.process (last.pointers().data(), 1, 2);
    EXPECT_FALSE (stack.bassGain.isSmoothing());
    EXPECT_EQ (stack.bassGain.getCurrentValue(), 2.0f);
    EXPECT_EQ (stack.midGain.getCurrentValue(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P (SampleRates, ToneStackRamps,
                          ::testing::Values (RampCase { "at_44100", 44100.0f, 8820 }, RampCase { "at_48000", 48000.0f, 9600 }),
                          NamedAfterRow{});

TEST (ToneStack, OneChannelLeavesTheSecondAloneAndStillAdvancesTheGainsPerSample)
{
    ToneStack stack;
    stack.setSampleRate (44100.0f);
    stack.setTargetGain (ToneStack::Band::treble, 0.0f);

    // 4410 samples are half the 8820-sample ramp, so the treble gain must sit halfway from 1 to 0
    // even though only one channel is processed.
    Signal signal (4410);
    stack.process (signal.pointers().data(), signal.size(), 1);

    // The second channel must be left exactly as it was.
    EXPECT_EQ (signal.output[1], signal.input[1]);
    EXPECT_NE (signal.output[0], signal.input[0]);
    EXPECT_NEAR (stack.trebleGain.getCurrentValue(), 0.5f, 1e-4f);
}

TEST (ToneStack, ChannelsKeepTheirOwnFilterStates)
{
    ToneStack stereo, mono;
    for (auto* stack : { &stereo, &mono })
    {
        stack->setSampleRate (44100.0f);
        stack->setTargetGain (ToneStack::Band::bass, 3.0f);
    }

    // The same seed makes both left channels start equal; had the channels shared filter state,
    // the stereo right channel would change the stereo left output.
    Signal both (2048, 7);
    Signal leftOnly (2048, 7);
    stereo.process (both.pointers().data(), both.size(), 2);
    mono.process (leftOnly.pointers().data(), leftOnly.size(), 1);

    EXPECT_EQ (both.output[0], leftOnly.output[0]);
}

struct BandCase
{
    const char* name;
    ToneStack::Band band;
    float cutFrequency;  // falls inside the band: strongly attenuated when the band is off
    float keptFrequency; // falls in another band: passes
};

class ToneStackBands : public ::testing::TestWithParam<BandCase>
{
};

TEST_P (ToneStackBands, EachGainActsOnItsOwnBand)
{
    const auto& c = GetParam();
    constexpr float sampleRate = 44100.0f;
    constexpr int length = 44100;

    // The level of a tone through a stack whose one band gain is set to zero, relative to the same
    // tone unprocessed.
    const auto levelAfter = [&] (float frequency)
    {
        ToneStack stack;
        stack.setTargetGain (c.band, 0.0f);
        stack.setSampleRate (sampleRate);
        auto samples = sine (frequency, sampleRate, length);
        // Both pointers name the same buffer, but only one channel is processed.
        std::array<float*, 2> channels { samples.data(), samples.data() };
        stack.process (channels.data(), length, 1);
        // Only the second half is measured, long after the two-tenths-of-a-second gain ramp has
        // finished.
        return rms (samples, length / 2) / rms (sine (frequency, sampleRate, length), length / 2);
    };

    // A cut band must drop below 0.6 of its level, while a tone in another band must keep more
    // than 0.9.
    EXPECT_LT (levelAfter (c.cutFrequency), 0.6f);
    EXPECT_GT (levelAfter (c.keptFrequency), 0.9f);
}

INSTANTIATE_TEST_SUITE_P (Bands, ToneStackBands,
                          ::testing::Values (BandCase { "bass", ToneStack::Band::bass, 30.0f, 1000.0f },
                                             BandCase { "mid", ToneStack::Band::mid, 1000.0f, 30.0f },
                                             BandCase { "treble", ToneStack::Band::treble, 4500.0f, 30.0f },
                                             BandCase { "presence", ToneStack::Band::presence, 20000.0f, 30.0f }),
                          NamedAfterRow{});
