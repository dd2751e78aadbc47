/*
 * Checks a noise gate that turns each sample into an open or closed value of 1 or 0, smooths that
 * through a 10 Hz low-pass biquad and multiplies the sample by the result. The tests read the
 * gate's coefficients and its history x1, x2, y1, y2 directly. PreparedGate sets thresholdGain and
 * thresholdDb separately: thresholdGain decides which samples open the gate, while thresholdDb at
 * -150, -149 or NaN is expected to leave samples and history untouched whatever thresholdGain
 * says.
 */
#include "NoiseGate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
struct Coefficients
{
    float b0, b1, b2, a1, a2;
};

// The 10 Hz, Q 0.5 low-pass with every rounding step written out.
Coefficients expectedCoefficients (double sampleRate)
{
    const float sr = static_cast<float> (sampleRate);
    // 2π is rounded to float first, then multiplied by 10 in double, and divided by the
    // float-rounded rate, so every step can match the gate's own arithmetic exactly, as the
    // EXPECT_EQ checks below require.
    const double twoPiTimesTen = 10.0 * static_cast<double> (static_cast<float> (2.0 * 3.14159265358979323846));
    const float w = static_cast<float> (twoPiTimesTen / static_cast<double> (sr));
    const float s = sinf (w);
    const float c = cosf (w);
    // With Q 0.5 the bandwidth term sin(w)/(2Q) is just s, so a0 is 1 + s and a2's numerator is 1
    // - s.
    const float a0 = static_cast<float> (static_cast<double> (s) + 1.0);
    const float oneMinusCos = static_cast<float> (1.0 - static_cast<double> (c));
    const float halfOneMinusCos = static_cast<float> ((1.0 - static_cast<double> (c)) * 0.5);
    const float minusTwoCos = static_cast<float> (-2.0 * static_cast<double> (c));
    const float oneMinusSin = static_cast<float> (1.0 - static_cast<double> (s));
    // Each numerator is rounded to float before dividing by a0, as its own cast above shows.
    return { halfOneMinusCos / a0, oneMinusCos / a0, halfOneMinusCos / a0, minusTwoCos / a0, oneMinusSin / a0 };
}

// A gate prepared for a sample rate with a threshold set.
struct PreparedGate : NoiseGate
{
    PreparedGate (double sampleRate, float gain, float decibels)
    {
        prepare ({ sampleRate, 512, 1 });
        thresholdGain = gain;
        thresholdDb = decibels;
    }
};

juce::AudioBuffer<float> constant (float value, int numSamples)
{
    juce::AudioBuffer<float> buffer (1, numSamples);
    for (int i = 0; i < numSamples; ++i)
        buffer.setSample (0, i, value);
    return buffer;
}
} // namespace

class NoiseGateCoefficients : public ::testing::TestWithParam<double>
{
};

TEST_P (NoiseGateCoefficients, AreTheRoundedTenHertzLowPass)
{
    NoiseGate gate;
    gate.prepare ({ GetParam(), 512, 2 });
    const auto expected = expectedCoefficients (GetParam());
    EXPECT_EQ (gate.b0, expected.b0);
    EXPECT_EQ (gate.b1, expected.b1);
    EXPECT_EQ (gate.b2, expected.b2);
    EXPECT_EQ (gate.a1, expected.a1);
    EXPECT_EQ (gate.a2, expected.a2);
    // Both sides reduce to 2(1 - c)/a0 algebraically, so only the rounding of the single-precision
    // coefficients can separate them.
    EXPECT_NEAR (gate.b0 + gate.b1 + gate.b2, 1.0f + gate.a1 + gate.a2, 1e-6f); // unity gain at DC
}

INSTANTIATE_TEST_SUITE_P (SampleRates, NoiseGateCoefficients, ::testing::Values (44100.0, 48000.0, 96000.0),
                          [] (const ::testing::TestParamInfo<double>& info)
                          { return "at_" + std::to_string (static_cast<int> (info.param)); });

class InactiveGate : public ::testing::TestWithParam<float>
{
};

TEST_P (InactiveGate, LeavesSamplesAndHistoryAlone)
{
    PreparedGate gate (44100.0, 0.5f, -100.0f);
    auto warmUp = constant (0.9f, 64);
    gate.process (warmUp, 0);
    // History after an open warm-up, which the inactive block below must not move.
    const auto y1 = gate.y1, y2 = gate.y2, x1 = gate.x1, x2 = gate.x2;

    // thresholdGain 0.5 would close the gate on 0.25, so untouched samples show that the dB value
    // alone switched the gate off.
    gate.thresholdDb = GetParam();
    auto buffer = constant (0.25f, 256);
    gate.process (buffer, 0);

    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (buffer.getSample (0, i), 0.25f);
    EXPECT_EQ (gate.y1, y1);
    EXPECT_EQ (gate.y2, y2);
    EXPECT_EQ (gate.x1, x1);
    EXPECT_EQ (gate.x2, x2);
}

INSTANTIATE_TEST_SUITE_P (Thresholds, InactiveGate, ::testing::Values (-150.0f, -149.0f, std::nanf ("")),
                          [] (const ::testing::TestParamInfo<float>& info)
                          { return std::isnan (info.param) ? std::string ("nan_db")
                                                           : "minus_" + std::to_string (static_cast<int> (-info.param)) + "_db"; });

TEST (NoiseGate, ResumesFromItsFrozenHistory)
{
    PreparedGate gate (44100.0, 0.1f, -20.0f);
    auto warmUp = constant (0.9f, 300);
    gate.process (warmUp, 0);
    const auto b0 = gate.b0, b1 = gate.b1, b2 = gate.b2, a1 = gate.a1, a2 = gate.a2;
    // Snapshot after 300 open samples; the 100 samples at -150 dB must leave these exactly as they
    // are.
    const auto x1 = gate.x1, x2 = gate.x2, y1 = gate.y1, y2 = gate.y2;

    gate.thresholdDb = -150.0f;
    auto ignored = constant (0.0f, 100);
    gate.process (ignored, 0);

    gate.thresholdDb = -20.0f;
    auto buffer = constant (0.5f, 1);
    gate.process (buffer, 0);

    // One biquad step rebuilt in the gate's order of operations; the input is 1.0 because 0.5
    // exceeds thresholdGain 0.1, and the output is the smoothed value times the sample.
    auto y = (b1 * x1) + (b0 * 1.0f);
    y = y + (b2 * x2);
    y = y - (a1 * y1);
    y = y - (a2 * y2);
    EXPECT_EQ (buffer.getSample (0, 0), y * 0.5f);
}

TEST (NoiseGate, ASampleEqualToTheThresholdCountsAsClosed)
{
    PreparedGate atThreshold (44100.0, 0.25f, -12.0f);
    // A sample the same size as thresholdGain must feed 0 to the filter and give silence, while
    // the next float above 0.25 feeds 1.
    auto equal = constant (-0.25f, 64);
    atThreshold.process (equal, 0);
    EXPECT_EQ (equal.getMagnitude (0, 64), 0.0f);
    EXPECT_EQ (atThreshold.x1, 0.0f);

    PreparedGate above (44100.0, 0.25f, -12.0f);
    auto louder = constant (std::nextafter (0.25f, 1.0f), 64);
    above.process (louder, 0);
    EXPECT_GT (louder.getMagnitude (0, 64), 0.0f);
    EXPECT_EQ (above.x1, 1.0f);
}

TEST (NoiseGate, OpensSmoothlyAndFadesToSilenceWhenTheThresholdIsAboveTheSignal)
{
    constexpr int second = 44100;
    // 1e-4 and -80 dB describe the same level, far below the 0.5 signal, so the gate opens from
    // rest with zero history.
    PreparedGate gate (44100.0, 1.0e-4f, -80.0f);

    auto opening = constant (0.5f, second);
    gate.process (opening, 0);
    EXPECT_LT (opening.getSample (0, 10), 0.01f);  // no click on opening
    // The single-precision coefficients settle a few per cent short of unity gain.
    EXPECT_NEAR (opening.getSample (0, second - 1), 0.5f, 0.025f);

    // A threshold above the 0.5 signal closes the gate; the 10 Hz smoothing makes the output decay
    // over roughly half a second rather than cut off.
    gate.thresholdGain = 1.0f;
    gate.thresholdDb = 0.0f;
    auto closing = constant (0.5f, second);
    gate.process (closing, 0);
    EXPECT_GT (closing.getSample (0, 441), 0.25f);  // still fading after 10 ms
    EXPECT_LT (std::abs (closing.getSample (0, second / 2)), 1e-3f);
    EXPECT_LT (std::abs (closing.getSample (0, second - 1)), 1e-5f);
}
