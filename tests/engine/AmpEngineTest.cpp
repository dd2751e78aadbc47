/*
 * Tests AmpEngine piece by piece. Its static waveshaping and soft-clip curves are checked against
 * values worked out here. Its block processing is checked by running new engines on noise and
 * comparing the output with the input times known gains, with another engine's output, or against
 * a simple property. Engine switches the gates off and prepares at 48000 Hz, and run hands back a
 * processed copy, so one input can feed several engines. Further tests cover the channel limits,
 * the oversampling factor an index picks, when new tone designs take effect, and loading a cabinet
 * from bytes or from a file.
 */
#include "CaseNames.h"
#include "EngineFixture.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr int blockSize = 256;

using testing_support::differ;
using testing_support::expectSame;
using testing_support::noise;

// An engine as the processor leaves it after construction: gates inactive.
struct Engine : AmpEngine
{
    // The gates go off before prepare. numChannels sets how many channels the engine is prepared
    // for, which the channel tests rely on.
    explicit Engine (int numChannels = 2)
    {
        testing_support::switchGatesOff (*this);
        prepare (48000.0f, numChannels, blockSize);
    }

    // Takes the buffer by value, so the caller's input stays unchanged for comparison and for
    // other engines.
    juce::AudioBuffer<float> run (juce::AudioBuffer<float> buffer, int power, float master, float cab, int stomp)
    {
        process (buffer, power, master, cab, stomp);
        return buffer;
    }
};

// The waveshaper's rational curve with every rounding step written out.
float expectedShape (float s)
{
    // Mirrors the engine's arithmetic in the same float and double steps, so the test can compare
    // with exact equality. The input is scaled by 32 and limited to ±0.03, so the curve stops
    // changing beyond |s| = 0.03 / 32 = 0.0009375.
    float a = s * 32.0f;
    if (static_cast<double> (a) > 0.03)
        a = static_cast<float> (0.03);
    if (static_cast<double> (a) < -0.03)
        a = static_cast<float> (-0.03);
    const float a2 = a * a;
    const double n = 1.513e-05 - 0.003559 * static_cast<double> (a);
    const double d = (0.001491 * static_cast<double> (a) + static_cast<double> (a2)) + 0.001427;
    const float q = static_cast<float> (n / d);
    return static_cast<float> (static_cast<double> (q) - 0.01060266);
}
} // namespace

TEST (Waveshaper, FollowsTheRoundedRationalCurve)
{
    for (const auto s : { 0.0f, 1.0e-5f, -1.0e-5f, 2.0e-4f, -2.0e-4f, 5.0e-4f, -7.0e-4f, 9.0e-4f })
        EXPECT_EQ (AmpEngine::shape (s), expectedShape (s)) << s;

    // At zero, n / d is 1.513e-5 / 0.001427 ≈ 0.0106026629, and subtracting 0.01060266 leaves
    // about 3e-9, so silence does not map to exactly zero.
    EXPECT_NEAR (AmpEngine::shape (0.0f), 3.0e-9f, 1.0e-9f);
    EXPECT_NE (AmpEngine::shape (0.0f), 0.0f);
}

TEST (Waveshaper, ClampsBeyondTheKnee)
{
    // At the clamp, a = 0.03 gives n ≈ -0.00009164 and d ≈ 0.0023717, so n / d ≈ -0.038639, and
    // subtracting 0.0106 gives -0.04924. a = -0.03 gives n / d ≈ 0.05341 and the positive limit
    // 0.04281.
    for (const auto s : { 0.0009375f, 0.001f, 0.5f, 1.0f, 1000.0f })
        EXPECT_NEAR (AmpEngine::shape (s), -0.04924112f, 1e-8f) << s;
    for (const auto s : { -0.0009375f, -0.001f, -0.5f, -1.0f, -1000.0f })
        EXPECT_NEAR (AmpEngine::shape (s), 0.04280907f, 1e-8f) << s;

    // Values just inside the knee still differ from the clamped value, which shows that the limit
    // starts at 0.0009375 and not earlier.
    EXPECT_GT (AmpEngine::shape (0.0009f), AmpEngine::shape (0.0009375f));
    EXPECT_LT (AmpEngine::shape (-0.0009f), AmpEngine::shape (-0.0009375f));
}

struct SoftClipCase
{
    const char* name;
    float k, in, out;
};

class SoftClip : public ::testing::TestWithParam<SoftClipCase>
{
};

TEST_P (SoftClip, MapsSamples)
{
    const auto& c = GetParam();
    EXPECT_NEAR (AmpEngine::softClip (c.in, c.k), c.out, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P (Table, SoftClip,
                          ::testing::Values (SoftClipCase { "full_master_at_full_scale", 1.0769231f, 1.0f, 1.0f },
                                             SoftClipCase { "full_master_at_half_scale", 1.0769231f, 0.5f, 0.675f },
                                             SoftClipCase { "full_master_at_minus_half_scale", 1.0769231f, -0.5f, -0.675f },
                                             SoftClipCase { "full_master_beyond_full_scale", 1.0769231f, 3.0f, 1.0f },
                                             SoftClipCase { "no_factor_at_half_scale", 0.0f, 0.5f, 0.5f },
                                             SoftClipCase { "no_factor_below_minus_full_scale", 0.0f, -2.0f, -1.0f },
                                             SoftClipCase { "no_factor_beyond_full_scale", 0.0f, 1.5f, 1.0f }),
                          NamedAfterRow{});

TEST (AmpEngine, PowerOffLeavesGatedInputTimesGainsThroughTheCabinetStage)
{
    Engine engine;
    engine.inputGain = 0.5f;
    engine.outputGain = 3.0f;
    const auto input = noise (2, blockSize, 1);

    // With power 0, the output is the input times the input gain, the 0.2 of cabinet value 0 and
    // the output gain, while master 10 and stomp 1 leave no trace. The product is written in that
    // order so that ASSERT_EQ can require exact float equality.
    const auto output = engine.run (input, 0, 10.0f, 0.0f, 1);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (output.getSample (channel, i), ((input.getSample (channel, i) * 0.5f) * 0.2f) * 3.0f);
}

TEST (AmpEngine, OnlyACabinetValueOfExactlyOneRunsTheCabinet)
{
    const auto input = noise (2, blockSize, 2);
    Engine cabinetOn, nearlyOn, off;

    // A cabinet value just under one is treated like zero: it gives the same output as a cabinet
    // of 0 and the plain 0.2 factor. Exactly 1.0 convolves, so its output differs and is not
    // silent.
    const auto convolved = cabinetOn.run (input, 0, 4.5f, 1.0f, 0);
    const auto attenuated = nearlyOn.run (input, 0, 4.5f, 0.99999f, 0);
    expectSame (attenuated, off.run (input, 0, 4.5f, 0.0f, 0));
    EXPECT_EQ (attenuated.getSample (0, 10), input.getSample (0, 10) * 0.2f);
    EXPECT_TRUE (differ (convolved, attenuated));
    EXPECT_GT (convolved.getMagnitude (0, blockSize), 0.0f);
}

TEST (AmpEngine, MasterBelowFiveIsAPlainGain)
{
    const auto input = noise (2, blockSize, 3, 0.01f);
    Engine full, half;
    // Below 5, the output must scale with the master value: halving 4.5 to 2.25 must halve every
    // sample. The tolerance is relative to each sample, with 1e-12 added for samples near zero.
    const auto atFourAndAHalf = full.run (input, 1, 4.5f, 0.0f, 0);
    const auto atTwoAndAQuarter = half.run (input, 1, 2.25f, 0.0f, 0);

    ASSERT_GT (atFourAndAHalf.getMagnitude (0, blockSize), 0.0f);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_NEAR (atFourAndAHalf.getSample (channel, i), 2.0f * atTwoAndAQuarter.getSample (channel, i),
                         1e-6f * std::abs (atFourAndAHalf.getSample (channel, i)) + 1e-12f);
}

TEST (AmpEngine, MasterFromFiveSoftClipsWithTheCurrentFactor)
{
    const auto input = noise (2, blockSize, 4, 0.3f);
    Engine engine;
    engine.softClipFactor = 1.0769231f;
    const auto output = engine.run (input, 1, 10.0f, 0.0f, 0);

    // Cabinet off multiplies by 0.2 after the clip, so nothing may exceed 0.2.
    EXPECT_LE (output.getMagnitude (0, blockSize), 0.2f);
    // Above 0.1, the clipper output must have gone beyond 0.5, so the loud input really drove the
    // clip rather than the chain being near silent.
    EXPECT_GT (output.getMagnitude (0, blockSize), 0.1f);
}

TEST (AmpEngine, StompChangesTheAmplifiedSignalOnlyWhileOn)
{
    const auto input = noise (2, blockSize, 5, 0.05f);
    Engine plain, again, stomped;
    // A second engine with the same settings gives the same output, so the difference with stomp 1
    // comes from the stomp and not from state that varies between engines.
    const auto withoutStomp = plain.run (input, 1, 4.5f, 1.0f, 0);
    expectSame (withoutStomp, again.run (input, 1, 4.5f, 1.0f, 0));
    EXPECT_TRUE (differ (withoutStomp, stomped.run (input, 1, 4.5f, 1.0f, 1)));
}

TEST (AmpEngine, AMonoBufferRunsTheWholeChainOnChannelZero)
{
    Engine engine (1);
    const auto input = noise (1, blockSize, 6);
    // Every stage is engaged on a single channel; all samples must come out finite and not all of
    // them zero.
    const auto output = engine.run (input, 1, 7.0f, 1.0f, 1);
    EXPECT_GT (output.getMagnitude (0, blockSize), 0.0f);
    for (int i = 0; i < blockSize; ++i)
        ASSERT_TRUE (std::isfinite (output.getSample (0, i)));
}

TEST (AmpEngine, NeverProcessesMoreChannelsThanItWasPreparedFor)
{
    Engine engine (1);
    const auto input = noise (2, blockSize, 7);
    // An engine prepared for one channel leaves channel 1 of a two-channel buffer exactly as it
    // came in.
    const auto output = engine.run (input, 1, 4.5f, 1.0f, 0);
    for (int i = 0; i < blockSize; ++i)
        ASSERT_EQ (output.getSample (1, i), input.getSample (1, i));
}

TEST (AmpEngine, NeverProcessesMoreChannelsThanTheOversamplingObjectHas)
{
    Engine engine;
    // The oversampler is set up for one channel while the engine is prepared for two; channel 0 is
    // processed and channel 1 must pass through untouched.
    engine.setOversampling (1, 2, blockSize);
    const auto input = noise (2, blockSize, 8);
    const auto output = engine.run (input, 1, 4.5f, 1.0f, 0);
    EXPECT_GT (output.getMagnitude (0, blockSize), 0.0f);
    for (int i = 0; i < blockSize; ++i)
        ASSERT_EQ (output.getSample (1, i), input.getSample (1, i));
}

TEST (AmpEngine, StartsWithATwoChannelFourTimesOversampler)
{
    // Checked before any prepare: two channels, factor 4 and a process spec at 44100 Hz.
    AmpEngine engine;
    EXPECT_EQ (engine.getOversamplingChannels(), 2);
    EXPECT_EQ (engine.getOversamplingFactor(), 4);
    EXPECT_EQ (engine.getProcessSpec().sampleRate, 44100.0);
}

struct OversamplingCase
{
    const char* name;
    int index, factor;
};

class Oversampling : public ::testing::TestWithParam<OversamplingCase>
{
};

TEST_P (Oversampling, IndexChoosesTheFactorWithinRange)
{
    Engine engine;
    engine.setOversampling (2, GetParam().index, blockSize);
    EXPECT_EQ (engine.getOversamplingFactor(), GetParam().factor);
    EXPECT_EQ (engine.getOversamplingChannels(), 2);

    const auto output = engine.run (noise (2, blockSize, 9, 0.05f), 1, 4.5f, 1.0f, 0);
    EXPECT_GT (output.getMagnitude (0, blockSize), 0.0f);
}

// The factor is 2 to the power of the index, with the index held to 0 to 3: 4 still gives 8 and -1
// gives 1.
INSTANTIATE_TEST_SUITE_P (Indices, Oversampling,
                          ::testing::Values (OversamplingCase { "index_0", 0, 1 }, OversamplingCase { "index_1", 1, 2 },
                                             OversamplingCase { "index_2", 2, 4 }, OversamplingCase { "index_3", 3, 8 },
                                             OversamplingCase { "index_4_above_range", 4, 8 },
                                             OversamplingCase { "index_minus_1_below_range", -1, 1 }),
                          NamedAfterRow{});

TEST (AmpEngine, FocusDesignIsAppliedWholeAtTheNextBlock)
{
    Engine engine;
    // Designing only stores the new settings. The peak coefficients stay at the flat gain of 1
    // until the next processed block, after which the peak, focus shelf and depth shelf all have
    // their designed gains.
    engine.designFocus (2.0f, 1.5f, 44100.0);
    engine.designDepth (0.5f, 44100.0);
    EXPECT_EQ (engine.getFocusPeakCoefficients().coefficients,
               juce::dsp::IIR::Coefficients<float> (juce::dsp::IIR::ArrayCoefficients<float>::makePeakFilter (44100.0, 72.0f, 1.0f, 1.0f)).coefficients);

    engine.run (noise (2, blockSize, 10), 1, 4.5f, 1.0f, 0);

    using Array = juce::dsp::IIR::ArrayCoefficients<float>;
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    // The first argument of designFocus becomes the peak gain at 72 Hz and the second the
    // high-shelf gain at 2000 Hz. designDepth sets the low-shelf gain at 180 Hz. All are at the
    // 44100 Hz passed in, not the 48000 the engine was prepared at.
    EXPECT_EQ (engine.getFocusPeakCoefficients().coefficients,
               Coefficients (Array::makePeakFilter (44100.0, 72.0f, 1.0f, 2.0f)).coefficients);
    EXPECT_EQ (engine.getFocusShelfCoefficients().coefficients,
               Coefficients (Array::makeHighShelf (44100.0, 2000.0f, 1.0f, 1.5f)).coefficients);
    EXPECT_EQ (engine.getDepthShelfCoefficients().coefficients,
               Coefficients (Array::makeLowShelf (44100.0, 180.0f, 0.3f, 0.5f)).coefficients);
}

namespace
{
// A unit impulse as the cabinet: the cabinet stage then only scales the signal.
juce::MemoryBlock impulseWav()
{
    return testing_support::impulseWav (48000.0, 64);
}

void expectCabinetOnlyScales (Engine& engine)
{
    // Prepares again after loading, then runs with power 0 and cabinet 1, so the cabinet stage is
    // the only one that shapes the signal.
    engine.prepare (48000.0f, 2, blockSize);
    const auto input = noise (2, blockSize, 11);
    const auto output = engine.run (input, 0, 4.5f, 1.0f, 0);
    // The ratio at sample 0 must hold at every sample, which a single-tap response gives; the
    // assertion rejects a zero ratio, which would make that check empty.
    const auto scale = output.getSample (0, 0) / input.getSample (0, 0);
    ASSERT_GT (std::abs (scale), 0.0f);
    for (int i = 0; i < blockSize; ++i)
        ASSERT_NEAR (output.getSample (0, i), scale * input.getSample (0, i), 1e-5f) << i;
}
} // namespace

TEST (AmpEngine, LoadsACabinetFromWavBytes)
{
    Engine engine;
    const auto wav = impulseWav();
    EXPECT_TRUE (engine.loadCabinet (wav.getData(), wav.getSize()));
    expectCabinetOnlyScales (engine);
}

TEST (AmpEngine, LoadsACabinetFromAWavFile)
{
    const juce::TemporaryFile file (".wav");
    // Writes the same bytes to a temporary .wav file, which is deleted when file goes out of
    // scope.
    ASSERT_TRUE (file.getFile().replaceWithData (impulseWav().getData(), impulseWav().getSize()));

    Engine engine;
    EXPECT_TRUE (engine.loadCabinet (file.getFile()));
    expectCabinetOnlyScales (engine);
}

TEST (AmpEngine, IgnoresCabinetBytesThatAreNoAudioFile)
{
    const juce::String text ("not a wave file");
    const auto input = noise (2, blockSize, 12);

    Engine untouched, fed;
    // Text bytes are refused. The refused engine is then prepared like the untouched one and must
    // produce identical output, so a failed load changes nothing that the run can show.
    EXPECT_FALSE (fed.loadCabinet (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    fed.prepare (48000.0f, 2, blockSize);
    untouched.prepare (48000.0f, 2, blockSize);

    expectSame (fed.run (input, 0, 4.5f, 1.0f, 0), untouched.run (input, 0, 4.5f, 1.0f, 0));
}
