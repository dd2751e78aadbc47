// The responses every convolution runs, read back through the engine: their length at the
// processing rate, their values, each channel's level and what a new rate does to them.
#include "CaseNames.h"
#include "EngineFixture.h"
#include "ImpulseResponse.h"
#include "TestSignals.h"

#include <VexlaImpulses.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

using namespace testing_support;

namespace
{
// Every engine here is prepared with this block size, and every readback is cut into blocks of it.
constexpr int blockSize = 256;
// 5 blocks of 256 give 1280 samples per channel. That is more than twice the 512 the length table
// allows at most, so the silence after a response is read back too.
constexpr int readBackBlocks = 5;
// Equals 0.015625, the sum of squares a channel is expected to have after normalising. The level
// test's tolerance is 1e-5 of it.
constexpr double normalisedEnergy = 0.125 * 0.125;

// A 64-sample mono response at 48 kHz, short enough to end before 512 samples at any rate used
// here, and loud up to its last sample.
juce::MemoryBlock shortResponse()
{
    // One channel of 64 samples. Each value is 0.25 ± 0.2, so it stays between 0.05 and 0.45 and
    // never nears zero. The last sample is about 0.253, which is why samplesUsed at 48 kHz is
    // exactly 64.
    juce::AudioBuffer<float> samples (1, 64);
    for (int i = 0; i < 64; ++i)
        samples.setSample (0, i, 0.25f + 0.2f * std::sin (0.1f * static_cast<float> (i)));
    return wavFile (samples, 48000.0);
}

// A decaying mono response at 96 kHz, long enough to outlast 512 samples at any rate.
juce::MemoryBlock longResponseAt96k()
{
    // 4000 samples at 96 kHz under an envelope that falls by e every 800 samples. 512 samples at
    // 44100 Hz span about 1115 source samples, where the envelope is still about 0.5 × 0.25. So
    // the response is cut at 512 and never ends by itself.
    juce::AudioBuffer<float> samples (1, 4000);
    for (int i = 0; i < 4000; ++i)
        samples.setSample (0, i, 0.5f * std::exp (-static_cast<float> (i) / 800.0f) * std::sin (0.3f * static_cast<float> (i)));
    return wavFile (samples, 96000.0);
}

// A response file, and whether it stands for the cabinet the engine starts with; readBack loads
// only the other kind.
struct Source
{
    juce::MemoryBlock wav;
    bool isBuiltInCabinet;
};

// Any name not matched below, "short" included, falls through to the 64-sample response.
Source sourceNamed (const std::string& name)
{
    const auto embedded = [] (const char* data, int size, bool cabinet)
    { return Source { juce::MemoryBlock (data, static_cast<size_t> (size)), cabinet }; };

    // Only this name is treated as the built-in cabinet, so its bytes are never passed to
    // loadCabinet.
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
    {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE (engine.loadCabinet (source.wav.getData(), source.wav.getSize()));
    }
    // Prepared for two channels, so both channels' responses can be read back, whether the file is
    // mono or stereo.
    engine.prepare (static_cast<float> (rate), 2, blockSize);
    return cabinetImpulseResponse (engine, blockSize, readBackBlocks);
}

// Samples after the last one that stands clear of the convolution's rounding are not used.
int samplesUsed (const juce::AudioBuffer<float>& response, int channel)
{
    // The threshold is relative to the channel's own peak. A silent channel has peak 0, no sample
    // exceeds 0, and the result is 0.
    const auto peak = response.getMagnitude (channel, 0, response.getNumSamples());
    int used = 0;
    for (int i = 0; i < response.getNumSamples(); ++i)
        if (std::abs (response.getSample (channel, i)) > 1.0e-6f * peak)
            used = i + 1;
    return used;
}

// Sum of squares in double, compared against normalisedEnergy.
double energy (const juce::AudioBuffer<float>& response, int channel)
{
    double sum = 0.0;
    for (int i = 0; i < response.getNumSamples(); ++i)
        sum += static_cast<double> (response.getSample (channel, i)) * response.getSample (channel, i);
    return sum;
}

struct LengthCase
{
    const char* name;
    const char* source;
    double rate;
    // The count both channels must give; it is at most 512.
    int samplesUsed;
};

// Lets gtest print a row by its name in failure messages.
void PrintTo (const LengthCase& c, std::ostream* out)
{
    *out << c.name;
}

class ResponseLength : public ::testing::TestWithParam<LengthCase>
{
};
} // namespace

TEST_P (ResponseLength, IsAtMost512SamplesAtTheProcessingRate)
{
    const auto& c = GetParam();
    const auto response = readBack (sourceNamed (c.source), c.rate);

    // Both channels are checked, since a mono file must fill the second channel as well.
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ (samplesUsed (response, channel), c.samplesUsed) << "channel " << channel;
}

// The long sources all stop at the 512 cap. The 64-sample 48 kHz response instead scales with the
// rate: 64 × 44100 / 48000 ≈ 58.8 → 59, 64 at 48000 and 64 × 2 = 128 at 96000.
INSTANTIATE_TEST_SUITE_P (
    Table, ResponseLength,
    ::testing::Values (LengthCase { "cabinet_1_at_44100", "cabinet 1", 44100.0, 512 },
                       LengthCase { "cabinet_1_at_48000", "cabinet 1", 48000.0, 512 },
                       LengthCase { "cabinet_1_at_88200", "cabinet 1", 88200.0, 512 },
                       LengthCase { "cabinet_1_at_96000", "cabinet 1", 96000.0, 512 },
                       LengthCase { "pre_amplifier_at_44100", "pre-amplifier", 44100.0, 512 },
                       LengthCase { "pre_amplifier_at_48000", "pre-amplifier", 48000.0, 512 },
                       LengthCase { "pre_amplifier_at_88200", "pre-amplifier", 88200.0, 512 },
                       LengthCase { "stomp_at_96000", "stomp", 96000.0, 512 },
                       LengthCase { "user_96k_at_44100", "user 96 kHz", 44100.0, 512 },
                       LengthCase { "user_96k_at_96000", "user 96 kHz", 96000.0, 512 },
                       LengthCase { "short_48k_at_44100", "short", 44100.0, 59 },
                       LengthCase { "short_48k_at_48000", "short", 48000.0, 64 },
                       LengthCase { "short_48k_at_96000", "short", 96000.0, 128 }),
    NamedAfterRow{});

namespace
{
// Responses worked out once without the engine (fixtures/make_prepared_responses.py): each
// file's response at a processing rate, its channels interleaved.
struct PreparedCase
{
    const char* name;
    const char* file;
    // The processing rate at which the .wav fixture `file` is loaded; `name` picks the .f32 file
    // holding the expected samples.
    double rate;
};

juce::File fixture (const juce::String& name)
{
    // The directory comes from a macro set at build time, not from the working directory.
    return juce::File (VEXLA_PREPARED_RESPONSES).getChildFile (name);
}

// Reads the .f32 fixture as raw little-endian 32-bit floats. Trailing bytes short of four are
// dropped by the division. A missing file leaves the vector empty, which the test then stops on
// through ASSERT_GT.
std::vector<float> expectedSamples (const PreparedCase& c)
{
    juce::MemoryBlock bytes;
    fixture (c.name + juce::String (".f32")).loadFileAsData (bytes);
    std::vector<float> samples (bytes.getSize() / sizeof (float));
    for (size_t i = 0; i < samples.size(); ++i)
    {
        // Puts the four bytes into host order first; memcpy then takes those bits as a float
        // without casting the pointer.
        const auto bits = juce::ByteOrder::littleEndianInt (static_cast<const char*> (bytes.getData()) + 4 * i);
        std::memcpy (&samples[i], &bits, sizeof bits);
    }
    return samples;
}

void PrintTo (const PreparedCase& c, std::ostream* out)
{
    *out << c.name;
}

class PreparedResponse : public ::testing::TestWithParam<PreparedCase>
{
};
} // namespace

TEST_P (PreparedResponse, MatchesTheResponseWorkedOutWithoutTheEngine)
{
    const auto& c = GetParam();
    juce::MemoryBlock wav;
    ASSERT_TRUE (fixture (c.file + juce::String (".wav")).loadFileAsData (wav));
    const auto expected = expectedSamples (c);
    // The channel count is taken from the fixture's name: only names starting with "stereo" are
    // read as two channels.
    const auto fileChannels = juce::String (c.file).startsWith ("stereo") ? 2 : 1;
    const auto expectedLength = static_cast<int> (expected.size()) / fileChannels;
    ASSERT_GT (expectedLength, 0);

    // Loaded as a user cabinet, so it goes through loadCabinet like any file a user picks.
    const auto response = readBack ({ wav, false }, c.rate);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < response.getNumSamples(); ++i)
        {
            // Interleaved index: frame i, channel c is at i × fileChannels + c, so stereo channel
            // 1, frame 3 is at 7. A mono file clamps the channel to 0, so both engine channels
            // must match it. Past the expected length, the engine must give zeros.
            const auto wanted = i < expectedLength ? expected[static_cast<size_t> (i * fileChannels + std::min (channel, fileChannels - 1))]
                                                   : 0.0f;
            // ASSERT stops at the first sample off by more than 1e-6, so a shifted response
            // reports one sample, not thousands.
            ASSERT_NEAR (response.getSample (channel, i), wanted, 1.0e-6f) << "channel " << channel << ", sample " << i;
        }
}

INSTANTIATE_TEST_SUITE_P (
    Fixture, PreparedResponse,
    ::testing::Values (PreparedCase { "stereo_48k_at_44100", "stereo_48k", 44100.0 },
                       PreparedCase { "stereo_48k_at_48000", "stereo_48k", 48000.0 },
                       PreparedCase { "stereo_48k_at_96000", "stereo_48k", 96000.0 },
                       PreparedCase { "mono_96k_long_at_44100", "mono_96k_long", 44100.0 },
                       PreparedCase { "mono_6k_short_at_44100", "mono_6k_short", 44100.0 },
                       PreparedCase { "mono_22050_16bit_at_48000", "mono_22050_16bit", 48000.0 },
                       PreparedCase { "stereo_96k_quiet_right_at_48000", "stereo_96k_quiet_right", 48000.0 },
                       PreparedCase { "mono_48k_subnormal_at_48000", "mono_48k_subnormal", 48000.0 }),
    NamedAfterRow{});

// A response keeps the frames that 512 samples at 8 kHz and up are made from, not the whole file:
// the fixture's long file keeps fewer than it holds and still gives the response worked out from
// every frame.
TEST (ImpulseResponse, KeepsOnlyTheFramesItsResponsesAreMadeFrom)
{
    // 480000 frames at 48 kHz: ten seconds on both channels, far more than any response needs.
    juce::AudioBuffer<float> samples (2, 480000);
    for (int i = 0; i < samples.getNumSamples(); ++i)
        for (int channel = 0; channel < 2; ++channel)
            samples.setSample (channel, i, 0.5f * std::exp (-static_cast<float> (i) / 2000.0f));
    const auto tenSeconds = wavFile (samples, 48000.0);

    juce::MemoryBlock longFile;
    ASSERT_TRUE (fixture ("mono_96k_long.wav").loadFileAsData (longFile));

    // Each file with its own rate, which the frame bound below scales with.
    const std::pair<const juce::MemoryBlock*, double> files[] = { { &tenSeconds, 48000.0 }, { &longFile, 96000.0 } };
    for (const auto& [wav, rate] : files)
    {
        const auto response = ImpulseResponse::decode (wav->getData(), wav->getSize(), AmpEngine::responseLength);
        ASSERT_TRUE (response.has_value());
        // The bound grows with the file's rate, so the 96 kHz file may keep twice as many frames
        // as a 48 kHz one. The 8 frames are slack above that.
        EXPECT_LE (response->getNumFramesKept(), AmpEngine::responseLength * rate / ImpulseResponse::lowestExactRate + 8);
    }

    // The same long fixture that PreparedResponse checks in full, so keeping fewer frames is shown
    // not to change its response.
    EXPECT_LT (ImpulseResponse::decode (longFile.getData(), longFile.getSize(), AmpEngine::responseLength)->getNumFramesKept(), 7000);
}

namespace
{
struct LevelCase
{
    const char* name;
    float leftAmplitude, rightAmplitude; // a negative right amplitude makes a mono file
    double rate;
    // Expected sums of squares per channel after reading back; zero for a silent channel.
    double leftEnergy, rightEnergy;
};

void PrintTo (const LevelCase& c, std::ostream* out)
{
    *out << c.name << " at " << c.rate << " Hz";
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

    // Tolerance 1e-5 × 0.015625 ≈ 1.6e-7, so each channel is scaled on its own and not by the
    // louder one.
    EXPECT_NEAR (energy (response, 0), c.leftEnergy, 1.0e-5 * normalisedEnergy);
    EXPECT_NEAR (energy (response, 1), c.rightEnergy, 1.0e-5 * normalisedEnergy);

    // The silent rows are where a gain worked out from zero energy would turn into non-finite
    // samples.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < response.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (response.getSample (channel, i)));

    // A mono file must give bit-identical channels, not just equal energies.
    if (c.rightAmplitude < 0.0f)
    {
        for (int i = 0; i < response.getNumSamples(); ++i)
            ASSERT_EQ (response.getSample (0, i), response.getSample (1, i)) << i;
    }
}

// Left and right differ tenfold yet expect the same energy, so each is scaled separately. The
// quiet row shows that quiet channels are scaled up too.
INSTANTIATE_TEST_SUITE_P (
    Table, ResponseLevel,
    ::testing::Values (LevelCase { "unequal_stereo_at_48000", 0.5f, 0.05f, 48000.0, normalisedEnergy, normalisedEnergy },
                       LevelCase { "unequal_stereo_at_96000", 0.5f, 0.05f, 96000.0, normalisedEnergy, normalisedEnergy },
                       LevelCase { "quiet_stereo", 0.001f, 0.0001f, 44100.0, normalisedEnergy, normalisedEnergy },
                       LevelCase { "mono", 0.3f, -1.0f, 44100.0, normalisedEnergy, normalisedEnergy },
                       LevelCase { "right_silent", 0.5f, 0.0f, 48000.0, normalisedEnergy, 0.0 },
                       LevelCase { "all_silent", 0.0f, 0.0f, 96000.0, 0.0, 0.0 },
                       LevelCase { "silent_mono", 0.0f, -1.0f, 48000.0, 0.0, 0.0 }),
    NamedAfterRow{});

namespace
{
struct RateChangeCase
{
    const char* name;
    // Floats, since prepare takes the rate as float.
    std::vector<float> rates; // each preparation in turn; a fresh engine runs at the last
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
    // Both engines get the same noise in the same blocks, so any difference comes from the
    // engines' state.
    processInBlocks (signal, blockSize, [&] (juce::AudioBuffer<float>& block) { engine.process (block, 1, 4.5f, 1.0f, 1); });
    return signal;
}
} // namespace

TEST_P (RateChange, GivesWhatAFreshEngineAtTheNewRateGives)
{
    const auto& c = GetParam();
    // Unequal channels, so a response prepared for one channel or the wrong rate would show.
    const auto cabinet = responseWithChannels (0.5f, 0.2f);

    // The fresh engine is given its cabinet once it runs at the new rate.
    AmpEngine fresh, reprepared;
    fresh.prepare (c.rates.back(), 2, blockSize);
    if (c.userCabinet)
    {
        // The re-prepared engine gets its cabinet before any preparation, unlike the fresh one, so
        // the cabinet has to survive every rate in the list.
        ASSERT_TRUE (reprepared.loadCabinet (cabinet.getData(), cabinet.getSize()));
        ASSERT_TRUE (fresh.loadCabinet (cabinet.getData(), cabinet.getSize()));
    }

    // Every rate in order. The "and_back" rows end at 48000 after passing through 96000.
    for (const auto rate : c.rates)
        reprepared.prepare (rate, 2, blockSize);

    // Hosts often prepare twice at the same settings; the second preparation installs whatever
    // is still waiting for the audio thread, so nothing made for an earlier rate may be.
    for (auto* engine : { &fresh, &reprepared })
        engine->prepare (c.rates.back(), 2, blockSize);

    const auto expected = amplified (fresh);
    const auto output = amplified (reprepared);
    // Guards against two silent outputs passing expectSame.
    ASSERT_GT (expected.getMagnitude (0, expected.getNumSamples()), 0.0f);
    expectSame (output, expected);
}

// The last row drops to 22050, half the lowest rate in the other tests.
INSTANTIATE_TEST_SUITE_P (
    Table, RateChange,
    ::testing::Values (RateChangeCase { "from_48000_to_96000", { 48000.0f, 96000.0f }, false },
                       RateChangeCase { "from_48000_to_96000_and_back", { 48000.0f, 96000.0f, 48000.0f }, false },
                       RateChangeCase { "user_cabinet_from_48000_to_96000_and_back", { 48000.0f, 96000.0f, 48000.0f }, true },
                       RateChangeCase { "user_cabinet_from_96000_to_44100", { 96000.0f, 44100.0f }, true },
                       RateChangeCase { "user_cabinet_from_44100_to_22050", { 44100.0f, 22050.0f }, true }),
    NamedAfterRow{});
