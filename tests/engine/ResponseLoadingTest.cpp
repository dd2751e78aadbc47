// The responses every convolution runs, read back through the engine: their length at the
// processing rate, their values, each channel's level and what a new rate does to them.
#include "ResponseReference.h"
#include "TestSignals.h"

#include <VexlaImpulses.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace testing_support;

namespace
{
constexpr int blockSize = 256;
constexpr int readBackBlocks = 5;
constexpr double normalisedEnergy = 0.125 * 0.125;

// A 64-sample mono response at 48 kHz, short enough to end before 512 samples at any rate used
// here, and loud up to its last sample.
juce::MemoryBlock shortResponse()
{
    juce::AudioBuffer<float> samples (1, 64);
    for (int i = 0; i < 64; ++i)
        samples.setSample (0, i, 0.25f + 0.2f * std::sin (0.1f * static_cast<float> (i)));
    return wavFile (samples, 48000.0);
}

// A decaying mono response at 96 kHz, long enough to outlast 512 samples at any rate.
juce::MemoryBlock longResponseAt96k()
{
    juce::AudioBuffer<float> samples (1, 4000);
    for (int i = 0; i < 4000; ++i)
        samples.setSample (0, i, 0.5f * std::exp (-static_cast<float> (i) / 800.0f) * std::sin (0.3f * static_cast<float> (i)));
    return wavFile (samples, 96000.0);
}

struct Source
{
    juce::MemoryBlock wav;
    bool isBuiltInCabinet;
};

Source sourceNamed (const std::string& name)
{
    const auto embedded = [] (const char* data, int size, bool cabinet)
    { return Source { juce::MemoryBlock (data, static_cast<size_t> (size)), cabinet }; };

    if (name == "cabinet 1")
        return embedded (VexlaImpulses::Vavav412_V30MD42157_wav, VexlaImpulses::Vavav412_V30MD42157_wavSize, true);
    if (name == "pre-amplifier")
        return embedded (VexlaImpulses::OMGDEF_wav, VexlaImpulses::OMGDEF_wavSize, false);
    if (name == "stomp")
        return embedded (VexlaImpulses::SCR_wav, VexlaImpulses::SCR_wavSize, false);
    if (name == "user 96 kHz")
        return { longResponseAt96k(), false };
    return { shortResponse(), false };
}

// The built-in cabinet as the engine starts, anything else loaded as the user's cabinet.
juce::AudioBuffer<float> readBack (const Source& source, double rate)
{
    AmpEngine engine;
    if (! source.isBuiltInCabinet)
        EXPECT_TRUE (engine.loadCabinet (source.wav.getData(), source.wav.getSize()));
    engine.prepare (static_cast<float> (rate), 2, blockSize);
    return cabinetImpulseResponse (engine, blockSize, readBackBlocks);
}

// Samples after the last one that stands clear of the convolution's rounding are not used.
int samplesUsed (const juce::AudioBuffer<float>& response, int channel)
{
    const auto peak = response.getMagnitude (channel, 0, response.getNumSamples());
    int used = 0;
    for (int i = 0; i < response.getNumSamples(); ++i)
        if (std::abs (response.getSample (channel, i)) > 1.0e-6f * peak)
            used = i + 1;
    return used;
}

double energy (const juce::AudioBuffer<float>& response, int channel)
{
    double sum = 0.0;
    for (int i = 0; i < response.getNumSamples(); ++i)
        sum += static_cast<double> (response.getSample (channel, i)) * response.getSample (channel, i);
    return sum;
}

struct LengthCase
{
    std::string source;
    double rate;
    int samplesUsed;
};

void PrintTo (const LengthCase& c, std::ostream* out)
{
    *out << c.source << " at " << c.rate << " Hz";
}

class ResponseLength : public ::testing::TestWithParam<LengthCase>
{
};
} // namespace

TEST_P (ResponseLength, IsTheFirst512SamplesAtTheProcessingRate)
{
    const auto& c = GetParam();
    const auto source = sourceNamed (c.source);
    const auto response = readBack (source, c.rate);
    const auto expected = referenceResponse (source.wav.getData(), source.wav.getSize(), c.rate);

    for (int channel = 0; channel < 2; ++channel)
    {
        EXPECT_EQ (samplesUsed (response, channel), c.samplesUsed) << "channel " << channel;

        const auto expectedChannel = std::min (channel, expected.getNumChannels() - 1);
        for (int i = 0; i < response.getNumSamples(); ++i)
        {
            const auto wanted = i < expected.getNumSamples() ? expected.getSample (expectedChannel, i) : 0.0f;
            ASSERT_NEAR (response.getSample (channel, i), wanted, 1.0e-6f) << "channel " << channel << ", sample " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (
    Table, ResponseLength,
    ::testing::Values (LengthCase { "cabinet 1", 44100.0, 512 }, LengthCase { "cabinet 1", 48000.0, 512 },
                       LengthCase { "cabinet 1", 88200.0, 512 }, LengthCase { "cabinet 1", 96000.0, 512 },
                       LengthCase { "pre-amplifier", 44100.0, 512 }, LengthCase { "pre-amplifier", 48000.0, 512 },
                       LengthCase { "pre-amplifier", 88200.0, 512 }, LengthCase { "stomp", 96000.0, 512 },
                       LengthCase { "user 96 kHz", 44100.0, 512 }, LengthCase { "user 96 kHz", 96000.0, 512 },
                       LengthCase { "short", 44100.0, 59 }, LengthCase { "short", 48000.0, 64 },
                       LengthCase { "short", 96000.0, 128 }));

namespace
{
struct LevelCase
{
    const char* name;
    float leftAmplitude, rightAmplitude; // a negative right amplitude makes a mono file
    double rate;
    double leftEnergy, rightEnergy;
};

void PrintTo (const LevelCase& c, std::ostream* out)
{
    *out << c.name << " at " << c.rate << " Hz";
}

// A 300-sample response at 48 kHz whose channels differ in level and shape.
juce::MemoryBlock responseWithChannels (float leftAmplitude, float rightAmplitude)
{
    juce::AudioBuffer<float> samples (rightAmplitude < 0.0f ? 1 : 2, 300);
    for (int i = 0; i < 300; ++i)
    {
        const auto t = static_cast<float> (i);
        samples.setSample (0, i, leftAmplitude * std::exp (-t / 40.0f) * std::sin (0.2f * t));
        if (samples.getNumChannels() > 1)
            samples.setSample (1, i, rightAmplitude * std::exp (-t / 25.0f) * std::cos (0.3f * t));
    }
    return wavFile (samples, 48000.0);
}

class ResponseLevel : public ::testing::TestWithParam<LevelCase>
{
};
} // namespace

TEST_P (ResponseLevel, EachChannelIsNormalisedOnItsOwn)
{
    const auto& c = GetParam();
    const auto wav = responseWithChannels (c.leftAmplitude, c.rightAmplitude);
    const auto response = readBack ({ wav, false }, c.rate);

    EXPECT_NEAR (energy (response, 0), c.leftEnergy, 1.0e-5 * normalisedEnergy);
    EXPECT_NEAR (energy (response, 1), c.rightEnergy, 1.0e-5 * normalisedEnergy);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < response.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (response.getSample (channel, i)));

    if (c.rightAmplitude < 0.0f)
    {
        for (int i = 0; i < response.getNumSamples(); ++i)
            ASSERT_EQ (response.getSample (0, i), response.getSample (1, i)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P (
    Table, ResponseLevel,
    ::testing::Values (LevelCase { "unequal stereo", 0.5f, 0.05f, 48000.0, normalisedEnergy, normalisedEnergy },
                       LevelCase { "unequal stereo", 0.5f, 0.05f, 96000.0, normalisedEnergy, normalisedEnergy },
                       LevelCase { "quiet stereo", 0.001f, 0.00001f, 44100.0, normalisedEnergy, normalisedEnergy },
                       LevelCase { "mono", 0.3f, -1.0f, 44100.0, normalisedEnergy, normalisedEnergy },
                       LevelCase { "right silent", 0.5f, 0.0f, 48000.0, normalisedEnergy, 0.0 },
                       LevelCase { "all silent", 0.0f, 0.0f, 96000.0, 0.0, 0.0 },
                       LevelCase { "silent mono", 0.0f, -1.0f, 48000.0, 0.0, 0.0 }));

namespace
{
struct RateChangeCase
{
    const char* name;
    std::vector<float> rates; // each preparation in turn; a fresh engine is prepared at the last
    bool userCabinet;
};

void PrintTo (const RateChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class RateChange : public ::testing::TestWithParam<RateChangeCase>
{
};

// The whole chain with every convolution running.
juce::AudioBuffer<float> amplified (AmpEngine& engine)
{
    switchGatesOff (engine);
    auto signal = noise (2, 4 * blockSize, 21, 0.02f);
    processInBlocks (signal, blockSize, [&] (juce::AudioBuffer<float>& block) { engine.process (block, 1, 4.5f, 1.0f, 1); });
    return signal;
}
} // namespace

TEST_P (RateChange, GivesWhatAFreshEngineAtTheNewRateGives)
{
    const auto& c = GetParam();
    const auto cabinet = responseWithChannels (0.5f, 0.2f);

    AmpEngine fresh, reprepared;
    for (auto* engine : { &fresh, &reprepared })
        if (c.userCabinet)
            ASSERT_TRUE (engine->loadCabinet (cabinet.getData(), cabinet.getSize()));

    fresh.prepare (c.rates.back(), 2, blockSize);
    for (const auto rate : c.rates)
        reprepared.prepare (rate, 2, blockSize);

    const auto expected = amplified (fresh);
    const auto output = amplified (reprepared);
    ASSERT_GT (expected.getMagnitude (0, expected.getNumSamples()), 0.0f);
    expectSame (output, expected);
}

INSTANTIATE_TEST_SUITE_P (
    Table, RateChange,
    ::testing::Values (RateChangeCase { "48 to 96 kHz", { 48000.0f, 96000.0f }, false },
                       RateChangeCase { "48 to 96 kHz and back", { 48000.0f, 96000.0f, 48000.0f }, false },
                       RateChangeCase { "user cabinet, 48 to 96 kHz and back", { 48000.0f, 96000.0f, 48000.0f }, true },
                       RateChangeCase { "user cabinet, 96 to 44.1 kHz", { 96000.0f, 44100.0f }, true }));
