// Cabinet files come from anywhere on a user's disk or out of a stored state. One that is
// damaged or out of the ordinary is refused whole and the current cabinet stays.
#include "CaseNames.h"
#include "EngineFixture.h"
#include "ResponseCheck.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace
{
constexpr int blockSize = 256;
constexpr float sampleRate = 48000.0f;

// The fields of a canonical 44-byte WAV header, and samples to follow it.
struct WavFile
{
    int format = 3; // 1 integer PCM, 3 IEEE float
    int channels = 1;
    juce::int64 rate = 48000;
    int bits = 32;
    int frames = 64;
    juce::int64 declaredDataBytes = -1; // -1: what the samples take
    std::optional<int> declaredByteRate; // none: what the format takes
    std::vector<std::pair<int, float>> samples { { 0, 0.5f } }; // frame, value; the rest silent

    juce::MemoryBlock bytes() const
    {
        const auto bytesPerSample = bits / 8;
        const auto dataBytes = frames * channels * bytesPerSample;
        juce::MemoryBlock block;
        juce::MemoryOutputStream out (block, false);
        out.write ("RIFF", 4);
        out.writeInt (36 + dataBytes);
        out.write ("WAVEfmt ", 8);
        out.writeInt (16);
        out.writeShort (static_cast<short> (format));
        out.writeShort (static_cast<short> (channels));
        out.writeInt (static_cast<int> (rate));
        out.writeInt (declaredByteRate.value_or (static_cast<int> (rate * channels * bytesPerSample)));
        out.writeShort (static_cast<short> (channels * bytesPerSample));
        out.writeShort (static_cast<short> (bits));
        out.write ("data", 4);
        out.writeInt (static_cast<int> (declaredDataBytes >= 0 ? declaredDataBytes : dataBytes));

        for (int frame = 0; frame < frames; ++frame)
            for (int channel = 0; channel < std::max (1, channels); ++channel)
                writeSample (out, valueAt (frame));

        out.flush();
        return block;
    }

private:
    float valueAt (int frame) const
    {
        for (const auto& [at, value] : samples)
            if (at == frame)
                return value;
        return 0.0f;
    }

    void writeSample (juce::MemoryOutputStream& out, float value) const
    {
        if (format == 3)
            out.writeFloat (value);
        else if (bits == 16)
            out.writeShort (static_cast<short> (value * 32767.0f));
        else
            out.writeByte (static_cast<char> (value * 127.0f)); // widths the reader cannot decode
    }
};

struct Engine : AmpEngine
{
    Engine()
    {
        testing_support::switchGatesOff (*this);
        prepare (sampleRate, 2, blockSize);
    }

    // The cabinet stage alone, after a preparation that installs any pending response.
    juce::AudioBuffer<float> cabinetOutput()
    {
        prepare (sampleRate, 2, blockSize);
        auto buffer = testing_support::noise (2, blockSize, 21);
        process (buffer, 0, 4.5f, 1.0f, 0);
        return buffer;
    }
};

bool same (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    return ! testing_support::differ (a, b);
}

bool loadThroughFile (AmpEngine& engine, const juce::MemoryBlock& wav)
{
    const juce::TemporaryFile file (".wav");
    return file.getFile().replaceWithData (wav.getData(), wav.getSize()) && engine.loadCabinet (file.getFile());
}

bool loadFromBytes (AmpEngine& engine, const juce::MemoryBlock& wav)
{
    return engine.loadCabinet (wav.getData(), wav.getSize());
}

struct CabinetCase
{
    const char* name;
    WavFile wav;
    bool taken;
};

WavFile with (std::function<void (WavFile&)> change)
{
    WavFile wav;
    change (wav);
    return wav;
}

const float notANumber = std::numeric_limits<float>::quiet_NaN();
const float infinity = std::numeric_limits<float>::infinity();

std::vector<CabinetCase> cases()
{
    return {
        { "plain_float_impulse", {}, true },
        { "stereo", with ([] (WavFile& w) { w.channels = 2; }), true },
        { "sixteen_bit", with ([] (WavFile& w) { w.format = 1; w.bits = 16; }), true },
        { "lowest_rate", with ([] (WavFile& w) { w.rate = 8000; }), true },
        { "highest_rate", with ([] (WavFile& w) { w.rate = 768000; }), true },
        { "rate_of_one_hertz", with ([] (WavFile& w) { w.rate = 1; }), false },
        { "rate_of_zero", with ([] (WavFile& w) { w.rate = 0; }), false },
        { "negative_rate", with ([] (WavFile& w) { w.rate = -44100; }), false },
        { "rate_just_below_range", with ([] (WavFile& w) { w.rate = 7999; }), false },
        { "absurd_rate", with ([] (WavFile& w) { w.rate = 2000000000; }), false },
        { "three_channels", with ([] (WavFile& w) { w.channels = 3; }), false },
        { "no_channels", with ([] (WavFile& w) { w.channels = 0; }), false },
        { "no_samples", with ([] (WavFile& w) { w.frames = 0; w.samples.clear(); }), false },
        { "data_declared_past_the_end", with ([] (WavFile& w) { w.declaredDataBytes = 1 << 30; }), false },
        { "rate_of_minus_one_with_the_lowest_byte_rate_and_huge_samples",
          with ([] (WavFile& w) { w.rate = -1; w.declaredByteRate = std::numeric_limits<int>::min(); w.bits = 100; }),
          false },
        { "twelve_bit_samples", with ([] (WavFile& w) { w.format = 1; w.bits = 12; }), false },
        { "nan_sample", with ([] (WavFile& w) { w.samples.push_back ({ 40, notANumber }); }), false },
        { "infinite_first_sample", with ([] (WavFile& w) { w.samples = { { 0, infinity } }; }), false },
        { "negative_infinity_at_frame_511",
          with ([] (WavFile& w) { w.frames = 600; w.samples.push_back ({ 511, -infinity }); }), false },
        { "peak_beyond_a_million_times_full_scale", with ([] (WavFile& w) { w.samples = { { 3, 2.0e6f } }; }), false },
    };
}

class CabinetFile : public ::testing::TestWithParam<CabinetCase>
{
};

TEST_P (CabinetFile, IsTakenOnlyWhenSound)
{
    const auto& c = GetParam();
    const auto wav = c.wav.bytes();

    for (auto* load : { &loadFromBytes, &loadThroughFile })
    {
        Engine untouched, loaded;
        const auto before = untouched.cabinetOutput();

        EXPECT_EQ (load (loaded, wav), c.taken) << (load == &loadFromBytes ? "bytes" : "file");
        EXPECT_EQ (same (loaded.cabinetOutput(), before), ! c.taken) << (load == &loadFromBytes ? "bytes" : "file");
    }
}

INSTANTIATE_TEST_SUITE_P (Files, CabinetFile, ::testing::ValuesIn (cases()), NamedAfterRow{});
} // namespace

TEST (CabinetFile, AFileLargerThanAnyCabinetIsRefused)
{
    WavFile huge;
    huge.frames = static_cast<int> (ResponseCheck::maximumSourceBytes / 4); // with its header just past the limit
    const auto wav = huge.bytes();
    ASSERT_GT (static_cast<juce::int64> (wav.getSize()), ResponseCheck::maximumSourceBytes);

    Engine untouched, loaded;
    EXPECT_FALSE (loadFromBytes (loaded, wav));
    EXPECT_TRUE (same (loaded.cabinetOutput(), untouched.cabinetOutput()));
}

TEST (CabinetFile, ARefusedFileKeepsTheCabinetLoadedBefore)
{
    Engine engine;
    const auto impulse = testing_support::impulseWav (48000.0, 64);
    ASSERT_TRUE (loadFromBytes (engine, impulse));
    const auto withImpulse = engine.cabinetOutput();

    WavFile poisoned;
    poisoned.samples.push_back ({ 5, notANumber });
    EXPECT_FALSE (loadThroughFile (engine, poisoned.bytes()));
    EXPECT_TRUE (same (engine.cabinetOutput(), withImpulse));
}

TEST (CabinetFile, AMissingFileIsRefused)
{
    Engine engine;
    EXPECT_FALSE (engine.loadCabinet (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                          .getNonexistentChildFile ("missing", ".wav")));
}
