/*
 * Checks each knob law against a reference rebuilt here with the same mix of float and double
 * steps, so law and reference are compared for exact equality. KnobLaws checks both the exact
 * value and the nominal decibels at four knob positions, and LawGrid sweeps every hundredth of
 * each parameter's range. The remaining tests pin single points: flat bands at 5, no master factor
 * below 5, and the -100 dB silence floor that decibelsToGain has and the gate threshold lacks.
 */
#include "CaseNames.h"
#include "ParameterLaws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
// Each expected value is computed the way the laws are defined, step by step, with the
// single- and double-precision steps written out.
float gain (float decibels)
{
    // 0.05 is 1/20, so this is 10^(dB/20); levels at or below -100 dB become exact silence.
    return decibels > -100.0f ? powf (10.0f, decibels * 0.05f) : 0.0f;
}

float expectedDrive (float x)
{
    const float t = x / 10.0f;
    // e is defined so that 0.5^e equals the constant inside the log, so at knob 5 the curve gives
    // 0.4716981 × 61 - 25 ≈ 3.77 dB, the at_5 row; knob 0 gives -25 dB and knob 10 gives 36 dB.
    const float e = static_cast<float> (static_cast<double> (logf (0.4716981f)) / log (0.5));
    const float d = static_cast<float> (pow (static_cast<double> (t), static_cast<double> (e)) * 61.0 - 25.0);
    return gain (d);
}

float expectedBand (float x)
{
    // Same shape as the drive: at 5, 0.84210527 × 38 - 32 = 0 dB, so the bands are flat; knob 10
    // gives 6 dB and knob 0 gives -32 dB.
    const float e2 = static_cast<float> (static_cast<double> (logf (0.84210527f)) / log (0.5));
    const float t = x / 10.0f;
    const float d = static_cast<float> (pow (static_cast<double> (t), static_cast<double> (e2)) * 38.0 - 32.0);
    return gain (d);
}

float expectedSoftClip (float x)
{
    const float m = x / 10.0f;
    // m - 0.5 is taken in double, then scaled by 0.7 in two float steps and capped at 0.999 so
    // that 1 - e never reaches zero. At 10: e = 0.35, k = 0.7 / 0.65 ≈ 1.0769; at 7.5: e = 0.175,
    // k ≈ 0.4242.
    float e = static_cast<float> (static_cast<double> (m) - 0.5);
    e = e * 70.0f;
    e = e / 100.0f;
    e = fminf (0.999f, e);
    return (e + e) / (1.0f - e);
}

float expectedFocusShelf (float x)
{
    // Knob 0 to 10 maps linearly onto 0 to 4.8 dB in double, rounded to float only at the end.
    const double d2 = (static_cast<double> (x) * 4.8) / 10.0;
    return static_cast<float> (pow (10.0, d2 * 0.05));
}

float decibels (float linear)
{
    return 20.0f * std::log10 (linear);
}

struct KnobCase
{
    const char* name;
    float value;
    // Nominal decibel levels of each law at value, rounded to two decimals, hence the 0.01 dB
    // tolerance below.
    float driveDb, bandDb, depthDb, focusPeakDb, focusShelfDb;
};

class KnobLaws : public ::testing::TestWithParam<KnobCase>
{
};
} // namespace

TEST_P (KnobLaws, MatchTheRoundedDefinitionsAndTheirNominalLevels)
{
    const auto& c = GetParam();
    const auto x = c.value;

    EXPECT_EQ (ParameterLaws::driveGain (x), expectedDrive (x));
    EXPECT_EQ (ParameterLaws::bandGain (x), expectedBand (x));
    EXPECT_EQ (ParameterLaws::depthShelfGain (x), gain ((x / 10.0f) * 24.0f - 12.0f));
    EXPECT_EQ (ParameterLaws::focusPeakGain (x), gain ((x * 9.0f) / 10.0f));
    EXPECT_EQ (ParameterLaws::focusShelfGain (x), expectedFocusShelf (x));

    EXPECT_NEAR (decibels (ParameterLaws::driveGain (x)), c.driveDb, 0.01f);
    EXPECT_NEAR (decibels (ParameterLaws::bandGain (x)), c.bandDb, 0.01f);
    EXPECT_NEAR (decibels (ParameterLaws::depthShelfGain (x)), c.depthDb, 0.01f);
    EXPECT_NEAR (decibels (ParameterLaws::focusPeakGain (x)), c.focusPeakDb, 0.01f);
    EXPECT_NEAR (decibels (ParameterLaws::focusShelfGain (x)), c.focusShelfDb, 0.01f);
}

INSTANTIATE_TEST_SUITE_P (TellingPoints, KnobLaws,
                          ::testing::Values (KnobCase { "at_0", 0.0f, -25.0f, -32.0f, -12.0f, 0.0f, 0.0f },
                                             KnobCase { "at_5", 5.0f, 3.77f, 0.0f, 0.0f, 4.5f, 2.4f },
                                             KnobCase { "at_7_5", 7.5f, 19.66f, 3.38f, 6.0f, 6.75f, 3.6f },
                                             KnobCase { "at_10", 10.0f, 36.0f, 6.0f, 12.0f, 9.0f, 4.8f }),
                          NamedAfterRow{});

namespace
{
struct GridCase
{
    const char* name;
    std::function<float (float)> law, definition;
    // Integer bounds, so the sweep can step in exact hundredths.
    int lowest, highest; // the parameter's range
};

void PrintTo (const GridCase& c, std::ostream* out)
{
    *out << c.name;
}

class LawGrid : public ::testing::TestWithParam<GridCase>
{
};

// No factor is written below 5; -1 stands for that here.
float softClipOrNone (float x)
{
    // Mirrors softClipFactor giving no value below 5; the master row turns that into -1 with
    // value_or, so both sides agree there.
    return x / 10.0f >= 0.5f ? expectedSoftClip (x) : -1.0f;
}
} // namespace

// Float and double agree at the telling points; between them every rounding step shows.
TEST_P (LawGrid, GivesTheExactlyRoundedValueAtEveryHundredthOfItsRange)
{
    const auto& c = GetParam();
    int mismatches = 0;

    // Covers (highest - lowest) × 100 + 1 points, for example 15001 for the gate's -150 to 0; x is
    // formed in double and rounded once, so it is the float nearest each hundredth.
    for (int i = 0; i <= (c.highest - c.lowest) * 100; ++i)
    {
        const auto x = static_cast<float> (c.lowest + i / 100.0);
        // Only the first mismatch is reported in full and the rest are counted, so one wrong law
        // doesn't flood the log.
        if (c.law (x) != c.definition (x) && mismatches++ == 0)
            ADD_FAILURE() << c.name << " at " << x << ": " << c.law (x) << " instead of " << c.definition (x);
    }

    EXPECT_EQ (mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P (
    EveryLaw, LawGrid,
    ::testing::Values (
        GridCase { "gain", ParameterLaws::driveGain, expectedDrive, 0, 10 },
        GridCase { "bands", ParameterLaws::bandGain, expectedBand, 0, 10 },
        GridCase { "focus_peak", ParameterLaws::focusPeakGain, [] (float x) { return gain ((x * 9.0f) / 10.0f); }, 0, 10 },
        GridCase { "focus_shelf", ParameterLaws::focusShelfGain, expectedFocusShelf, 0, 10 },
        GridCase { "depth", ParameterLaws::depthShelfGain, [] (float x) { return gain ((x / 10.0f) * 24.0f - 12.0f); }, 0, 10 },
        GridCase { "master", [] (float x) { return ParameterLaws::softClipFactor (x).value_or (-1.0f); }, softClipOrNone, 0, 10 },
        GridCase { "in_and_out", ParameterLaws::decibelsToGain, gain, -12, 12 },
        GridCase { "gate", ParameterLaws::gateThresholdGain, [] (float x) { return powf (10.0f, x / 20.0f); }, -150, 0 }),
    NamedAfterRow{});

TEST (ParameterLaws, DriveAtSevenAndAHalfIsAboutNinePointSix)
{
    // The 19.66 dB of the at_7_5 row expressed as a linear gain.
    EXPECT_NEAR (ParameterLaws::driveGain (7.5f), 9.6127f, 1e-3f);
}

TEST (ParameterLaws, BandsAtFiveAreExactlyFlat)
{
    // Exact at these points because each law's exponent comes out as 0 dB there and 10^0 is 1.
    EXPECT_EQ (ParameterLaws::bandGain (5.0f), 1.0f);
    EXPECT_EQ (ParameterLaws::depthShelfGain (5.0f), 1.0f);
    EXPECT_EQ (ParameterLaws::focusPeakGain (0.0f), 1.0f);
    EXPECT_EQ (ParameterLaws::focusShelfGain (0.0f), 1.0f);
}

struct MasterCase
{
    const char* name;
    float master;
    float k; // negative: no factor
};

class MasterLaw : public ::testing::TestWithParam<MasterCase>
{
};

TEST_P (MasterLaw, GivesTheSoftClipFactorFromFiveOn)
{
    const auto [name, master, k] = GetParam();
    const auto factor = ParameterLaws::softClipFactor (master);

    // A negative k marks positions where no factor may exist.
    if (k < 0.0f)
    {
        EXPECT_FALSE (factor.has_value());
        return;
    }

    ASSERT_TRUE (factor.has_value());
    EXPECT_EQ (*factor, expectedSoftClip (master));
    EXPECT_NEAR (*factor, k, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P (Table, MasterLaw,
                          ::testing::Values (MasterCase { "at_0", 0.0f, -1.0f }, MasterCase { "at_4_5", 4.5f, -1.0f },
                                             MasterCase { "at_4_9", 4.9f, -1.0f }, MasterCase { "at_5", 5.0f, 0.0f },
                                             MasterCase { "at_7_5", 7.5f, 0.42424242f },
                                             MasterCase { "at_10", 10.0f, 1.0769231f }),
                          NamedAfterRow{});

struct LevelCase
{
    const char* name;
    float decibels, linear;
};

class InputOutputLaw : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P (InputOutputLaw, IsDecibelsToGain)
{
    const auto [name, level, linear] = GetParam();
    EXPECT_EQ (ParameterLaws::decibelsToGain (level), gain (level));
    EXPECT_NEAR (ParameterLaws::decibelsToGain (level), linear, linear * 1e-5f);
}

INSTANTIATE_TEST_SUITE_P (Table, InputOutputLaw,
                          ::testing::Values (LevelCase { "minus_12_db", -12.0f, 0.25119f }, LevelCase { "0_db", 0.0f, 1.0f },
                                             LevelCase { "plus_12_db", 12.0f, 3.98107f }),
                          NamedAfterRow{});

TEST (ParameterLaws, DecibelsAtOrBelowMinusOneHundredGiveSilence)
{
    EXPECT_EQ (ParameterLaws::decibelsToGain (-100.0f), 0.0f);
    // -100 dB itself is the floor; -99.9 dB already passes through.
    EXPECT_GT (ParameterLaws::decibelsToGain (-99.9f), 0.0f);
}

TEST (ParameterLaws, GateThresholdHasNoSilenceFloor)
{
    // No floor at -100 dB here: -148.9 dB still gives about 3.59e-8, and -150 dB stays above zero.
    EXPECT_EQ (ParameterLaws::gateThresholdGain (-148.9f), powf (10.0f, -148.9f / 20.0f));
    EXPECT_NEAR (ParameterLaws::gateThresholdGain (-148.9f), 3.59e-8f, 0.01e-8f);
    EXPECT_GT (ParameterLaws::gateThresholdGain (-150.0f), 0.0f);
    EXPECT_EQ (ParameterLaws::gateThresholdGain (0.0f), 1.0f);
}
