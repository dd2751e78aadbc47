/*
 * Checks how the embedded responses sound through their first channel, using the analysis helpers'
 * spectral measures. Every response must keep its energy within the engine's window and peak
 * between silence and clipping. The amplifier and stomp responses must keep their voicing, and
 * each cabinet must share a shape of low resonance, midrange, presence and roll-off. The cabinets
 * must also stay apart from one another in brightness and spectral shape. The parameterised suites
 * run one case per table row or embedded impulse.
 */
#include "CaseNames.h"
#include "EmbeddedImpulses.h"
#include "ResponseAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{
// The engine cuts every response to this many samples at its processing rate.
constexpr int engineWindow = 512;

Response firstChannelOf (const EmbeddedImpulse& impulse)
{
    const auto buffer = decode (impulse);
    const auto* samples = buffer.getReadPointer (0);
    // Only channel 0 is kept; the rate comes from a second reader because decode returns samples
    // alone.
    return { std::vector<float> (samples, samples + buffer.getNumSamples()), readerFor (impulse)->sampleRate };
}

Response response (const std::string& name)
{
    return firstChannelOf (embeddedImpulse (name));
}

float peakOf (const Response& r)
{
    float peak = 0.0f;
    for (const auto sample : r.samples)
        peak = std::max (peak, std::abs (sample));
    return peak;
}

bool isRibbonCapture (const std::string& name)
{
    // Three cabinet names in the table match, which is the count the ribbon test checks.
    return name.find ("R121") != std::string::npos || name.find ("M160") != std::string::npos;
}

class EveryImpulseTest : public ::testing::TestWithParam<EmbeddedImpulse>
{
};

TEST_P (EveryImpulseTest, KeepsAlmostAllItsEnergyInTheEnginesWindow)
{
    const auto r = firstChannelOf (GetParam());
    // The window is counted after resampling, so at higher processing rates it covers less of the file.
    for (const auto processingRate : { 44100.0, 48000.0, 96000.0 })
    {
        // In file samples the window is 512 × file rate / processing rate, so a 48 kHz file gives
        // 256 at 96 kHz, and 557 at 44.1 kHz once the cast truncates 557.3.
        const auto windowInFileSamples = static_cast<int> (engineWindow * r.sampleRate / processingRate);
        EXPECT_GT (energyFraction (r, windowInFileSamples), 0.95) << "at " << processingRate << " Hz";
    }
}

TEST_P (EveryImpulseTest, IsNeitherSilentNorClipped)
{
    const auto r = firstChannelOf (GetParam());
    const auto peak = peakOf (r);
    EXPECT_GT (peak, 0.1f);
    EXPECT_LT (peak, 0.99f);
}

INSTANTIATE_TEST_SUITE_P (Embedded,
                          EveryImpulseTest,
                          ::testing::ValuesIn (allEmbeddedImpulses()),
                          NamedAfterRow {});

TEST (AmpResponses, BothChannelsAreIdentical)
{
    for (const auto* name : { "OMGDEF_wav", "OMGINF_wav" })
    {
        const auto buffer = decode (embeddedImpulse (name));
        // ASSERT ends this test before channel 1 is read from a file without two channels; the
        // comparison is exact, sample for sample.
        ASSERT_EQ (buffer.getNumChannels(), 2) << name;
        EXPECT_TRUE (std::equal (buffer.getReadPointer (0),
                                 buffer.getReadPointer (0) + buffer.getNumSamples(),
                                 buffer.getReadPointer (1)))
            << name;
    }
}

TEST (AmpResponses, PreAndPostAmplifierResponsesDiffer)
{
    const auto pre = spectralShapeDb (response ("OMGDEF_wav"));
    const auto post = spectralShapeDb (response ("OMGINF_wav"));
    double largestDifference = 0.0;
    // The two shapes are compared bin by bin, and a single bin more than 6 dB apart is enough.
    for (std::size_t i = 0; i < pre.size(); ++i)
        largestDifference = std::max (largestDifference, std::abs (pre[i] - post[i]));
    EXPECT_GT (largestDifference, 6.0);
}

// A negative minimum bounds how far the first band may fall below the second.
struct LevelComparison
{
    const char* name;
    const char* resource;
    double louderLowHz, louderHighHz;
    double quieterLowHz, quieterHighHz;
    double minimumDb;
};

class VoicingTest : public ::testing::TestWithParam<LevelComparison>
{
};

TEST_P (VoicingTest, LouderBandExceedsQuieterBand)
{
    const auto& c = GetParam();
    const auto r = response (c.resource);
    const auto louder = bandLevelDb (r, c.louderLowHz, c.louderHighHz);
    const auto quieter = bandLevelDb (r, c.quieterLowHz, c.quieterHighHz);
    // For example, PreAmplifierLowEndTightened needs 500-800 Hz to stand more than 15 dB over
    // 35-45 Hz in OMGDEF_wav.
    EXPECT_GT (louder - quieter, c.minimumDb) << c.resource;
}

INSTANTIATE_TEST_SUITE_P (
    Embedded,
    VoicingTest,
    ::testing::Values (
        LevelComparison { "StompMidHumpOverTheBass", "SCR_wav", 700, 1000, 90, 110, 12.0 },
        LevelComparison { "StompMidHumpOverTheTreble", "SCR_wav", 700, 1000, 7500, 8500, 12.0 },
        LevelComparison { "StompTrebleRollsOffGentlyNotCut", "SCR_wav", 7500, 8500, 15000, 16000, -25.0 },
        LevelComparison { "PreAmplifierLowEndTightened", "OMGDEF_wav", 500, 800, 35, 45, 15.0 },
        LevelComparison { "PreAmplifierUpperMidEmphasis", "OMGDEF_wav", 1200, 2200, 300, 500, 3.0 },
        LevelComparison { "PreAmplifierHighsLeftOpenForTheShaper", "OMGDEF_wav", 4000, 6000, 1200, 2200, -8.0 },
        LevelComparison { "PostAmplifierFizzTamed", "OMGINF_wav", 500, 1000, 9000, 11000, 15.0 },
        LevelComparison { "PostAmplifierLowMidBody", "OMGINF_wav", 200, 400, 1500, 2500, 3.0 }),
    NamedAfterRow {});

class CabinetTest : public ::testing::TestWithParam<EmbeddedImpulse>
{
};

TEST_P (CabinetTest, MidrangeStandsWellAboveTenKilohertz)
{
    const auto r = firstChannelOf (GetParam());
    EXPECT_GT (bandLevelDb (r, 1000, 3000) - bandLevelDb (r, 9000, 11000), 18.0);
}

TEST_P (CabinetTest, MidrangeStandsWellAboveFortyHertz)
{
    const auto r = firstChannelOf (GetParam());
    // The midrange is compared against the magnitude at the single frequency of 40 Hz, not against
    // a band.
    EXPECT_GT (bandLevelDb (r, 1000, 3000) - magnitudeDb (r, 40.0), 12.0);
}

TEST_P (CabinetTest, LowResonanceRisesAboveTheLowMids)
{
    const auto r = firstChannelOf (GetParam());
    // Starts far below any real level, so the first of the ten probed frequencies (80 to 125 Hz in
    // 5 Hz steps) always replaces it.
    double resonance = -1.0e9;
    for (auto frequency = 80.0; frequency <= 125.0; frequency += 5.0)
        resonance = std::max (resonance, magnitudeDb (r, frequency));
    EXPECT_GT (resonance - bandLevelDb (r, 300, 600), 2.0);
}

TEST_P (CabinetTest, KeepsNearlyAllItsEnergyInTheFirst512Samples)
{
    // Unlike the all-impulse test, the window here is 512 file samples whatever the rate, and the
    // bar is 0.995 rather than 0.95.
    EXPECT_GE (energyFraction (firstChannelOf (GetParam()), engineWindow), 0.995);
}

TEST_P (CabinetTest, CutsTheLowsBelowALowResonancePeak)
{
    const auto r = firstChannelOf (GetParam());
    // The peak must sit between 80 and 140 Hz, lie 15 dB above 40 Hz, and stand above the level at
    // 1.6 times its own frequency. A peak at 100 Hz is therefore compared with 160 Hz, and a shelf
    // that stays flat above it fails.
    const auto resonance = loudestPoint (r, 75.0, 150.0, 2.5);
    EXPECT_GE (resonance.frequency, 80.0);
    EXPECT_LE (resonance.frequency, 140.0);
    EXPECT_GT (resonance.levelDb - magnitudeDb (r, 40.0), 15.0) << "low cut";
    EXPECT_GT (resonance.levelDb - magnitudeDb (r, 1.6 * resonance.frequency), 1.0) << "a peak, not a shelf";
}

TEST_P (CabinetTest, HasAPresencePeak)
{
    EXPECT_GT (presencePeakDb (firstChannelOf (GetParam())), 2.0);
}

TEST_P (CabinetTest, RollsOffSteeplyAboveSixKilohertz)
{
    const auto r = firstChannelOf (GetParam());
    EXPECT_GT (bandLevelDb (r, 5500, 6500) - bandLevelDb (r, 11000, 13000), 24.0);
}

TEST_P (CabinetTest, StartsAfterAShortOnsetDelay)
{
    const auto r = firstChannelOf (GetParam());
    // The onset is the index of the first sample that is not exactly zero; an all-zero response
    // gives its full length and fails the upper bound.
    const auto first = std::find_if (r.samples.begin(), r.samples.end(), [] (float s) { return s != 0.0f; });
    const auto onset = std::distance (r.samples.begin(), first);
    EXPECT_GE (onset, 1);
    EXPECT_LE (onset, 10);
}

INSTANTIATE_TEST_SUITE_P (Embedded,
                          CabinetTest,
                          ::testing::ValuesIn (embeddedCabinets()),
                          NamedAfterRow {});

TEST (Cabinets, RibbonCapturesAreDarkerThanTheCondenserAndTheDynamics)
{
    const auto condenser = spectralCentroidHz (response ("HDMC414_wav"));
    // The dynamics are the cabinets that are neither ribbon captures nor HDMC414_wav, eight of the
    // twelve, averaged by centroid.
    double dynamicMean = 0.0;
    int numDynamic = 0;
    for (const auto& cabinet : embeddedCabinets())
        if (! isRibbonCapture (cabinet.name) && cabinet.name != "HDMC414_wav")
        {
            dynamicMean += spectralCentroidHz (firstChannelOf (cabinet));
            ++numDynamic;
        }
    dynamicMean /= numDynamic;
    EXPECT_GT (condenser, dynamicMean * 1.1);

    int numRibbon = 0;
    for (const auto& cabinet : embeddedCabinets())
        if (isRibbonCapture (cabinet.name))
        {
            ++numRibbon;
            const auto centroid = spectralCentroidHz (firstChannelOf (cabinet));
            EXPECT_LT (centroid, condenser * 0.8) << cabinet.name;
            EXPECT_LT (centroid, dynamicMean) << cabinet.name;
        }
    // Guards the name match: if a ribbon name stopped matching, the loop above would check fewer
    // captures without failing.
    EXPECT_EQ (numRibbon, 3);
}

TEST (Cabinets, AllTwelveSoundDifferent)
{
    const auto cabinets = embeddedCabinets();
    std::vector<std::vector<double>> shapes;
    for (const auto& cabinet : cabinets)
        shapes.push_back (spectralShapeDb (firstChannelOf (cabinet)));

    for (std::size_t a = 0; a < shapes.size(); ++a)
        for (std::size_t b = a + 1; b < shapes.size(); ++b)
        {
            double distance = 0.0;
            for (std::size_t i = 0; i < shapes[a].size(); ++i)
                distance += std::abs (shapes[a][i] - shapes[b][i]);
            // This is the mean absolute difference per bin, so every one of the 66 pairs needs
            // more than 0.3 dB between its shapes on average.
            distance /= static_cast<double> (shapes[a].size());
            EXPECT_GT (distance, 0.3) << cabinets[a].name << " and " << cabinets[b].name;
        }
}

TEST (Cabinets, EveryPairDiffersByAtLeastTwoDecibelsInTheEnginesWindow)
{
    const auto cabinets = embeddedCabinets();
    std::vector<std::vector<double>> shapes;
    // Only the first 512 file samples of each cabinet are shaped, the length the engine keeps when
    // the processing rate matches the file's.
    for (const auto& cabinet : cabinets)
        shapes.push_back (cabinetShapeDb (head (firstChannelOf (cabinet), engineWindow)));

    auto closest = std::numeric_limits<double>::max();
    std::string closestPair;
    int numPairs = 0;
    for (std::size_t a = 0; a < shapes.size(); ++a)
        for (std::size_t b = a + 1; b < shapes.size(); ++b)
        {
            ++numPairs;
            const auto distance = rmsDifferenceDb (shapes[a], shapes[b]);
            if (distance < closest)
            {
                closest = distance;
                closestPair = cabinets[a].name + " and " + cabinets[b].name;
            }
        }
    // Twelve cabinets give 12 × 11 / 2 = 66 pairs, so this also pins the cabinet count.
    EXPECT_EQ (numPairs, 66);
    EXPECT_GE (closest, 2.0) << "closest pair: " << closestPair;
}

TEST (Cabinets, OnOneCabinetTheCondenserIsBrightestAndTheRibbonDarkest)
{
    const auto condenser = spectralCentroidHz (response ("HDMC414_wav"));
    const auto dynamic = spectralCentroidHz (response ("HDMMTR201_F_wav"));
    const auto ribbon = spectralCentroidHz (response ("HDMVIN_R121_wav"));
    // Three captures of one cabinet must rank condenser, dynamic, ribbon by centroid, each more
    // than 10% above the next.
    EXPECT_GT (condenser, dynamic * 1.1);
    EXPECT_GT (dynamic, ribbon * 1.1);
}

// Level of a band relative to the 1-3 kHz level.
double relativeLevelDb (const Response& r, double lowHz, double highHz)
{
    // Subtracting the 1-3 kHz level cancels any overall gain between captures, leaving only the
    // band's balance against the midrange.
    return bandLevelDb (r, lowHz, highHz) - bandLevelDb (r, 1000, 3000);
}

TEST (Cabinets, TurningTheMicrophoneOffAxisDarkensTheTop)
{
    const auto onAxis = response ("EV412SM57_wav");
    const auto offAxis = response ("EV412SM57D_wav");
    // The on-axis capture's 3-6 kHz balance must sit more than 3 dB above the off-axis one's.
    EXPECT_GT (relativeLevelDb (onAxis, 3000, 6000) - relativeLevelDb (offAxis, 3000, 6000), 3.0);
}

struct DistantCapture
{
    const char* far;
    const char* near; // the same cabinet with a microphone close up
};

// Gives each distant-capture case a readable label in test output.
void PrintTo (const DistantCapture& capture, std::ostream* out)
{
    *out << capture.far << " against " << capture.near;
}

class DistantCaptureTest : public ::testing::TestWithParam<DistantCapture>
{
};

TEST_P (DistantCaptureTest, IsThinnerWithDeeperCombNotches)
{
    const auto far = response (GetParam().far);
    const auto near = response (GetParam().near);
    // The near capture must keep more than 2 dB more of 100-250 Hz against its midrange. The far
    // capture's deepestNotchDb between 300 Hz and 3 kHz must exceed the near one's by more than 2
    // dB.
    EXPECT_GT (relativeLevelDb (near, 100, 250) - relativeLevelDb (far, 100, 250), 2.0);
    EXPECT_GT (deepestNotchDb (far, 300, 3000) - deepestNotchDb (near, 300, 3000), 2.0);
}

// Cases are named after the far resource; the second pair takes HDMC414_wav as the near capture
// for HDMMTR201_F_wav.
INSTANTIATE_TEST_SUITE_P (Embedded,
                          DistantCaptureTest,
                          ::testing::Values (DistantCapture { "EXXL_MD421SM57_F_wav", "EXXL_MD421SM57_wav" },
                                             DistantCapture { "HDMMTR201_F_wav", "HDMC414_wav" }),
                          [] (const auto& info) { return std::string (info.param.far); });
} // namespace
