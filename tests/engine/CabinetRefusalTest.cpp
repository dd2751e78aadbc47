// Cabinet files come from anywhere on a user's disk, from other tools or out of a stored state.
// Every file that can be read as audio plays what it holds, whatever its size, rate, sample
// format, channel count or extra chunks; one that cannot, or holds samples that are no finite
// numbers, is refused whole and the current cabinet stays.
#include "CaseNames.h"
#include "EngineFixture.h"
#include "ImpulseResponse.h"
#include "TestSignals.h"
#include "ThreadOfItsOwn.h"
#include "WavChunks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <future>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
constexpr int blockSize = 256;
constexpr float sampleRate = 48000.0f;

constexpr int integerFormat = 1;
constexpr int floatFormat = 3;
constexpr int extensibleFormat = 0xfffe;

struct Chunk
{
    std::string id;
    std::string body;
    std::optional<juce::uint32> declaredLength {}; // none: the body's
};

enum class LengthOrder
{
    littleEndian, // RIFF
    bigEndian // AIFF
};

// A chunk padded to an even length.
void writeChunk (juce::MemoryOutputStream& out, const Chunk& chunk, LengthOrder order = LengthOrder::littleEndian)
{
    const auto length = static_cast<int> (chunk.declaredLength.value_or (static_cast<juce::uint32> (chunk.body.size())));
    out.write (chunk.id.data(), 4);
    if (order == LengthOrder::bigEndian)
        out.writeIntBigEndian (length);
    else
        out.writeInt (length);
    out.write (chunk.body.data(), chunk.body.size());
    if (chunk.body.size() % 2 != 0)
        out.writeByte (0);
}

// A WAV file written field by field, so that every header value and chunk can be what another
// tool, or damage, makes of it.
struct WavFile
{
    int format = floatFormat;
    int extensibleSubFormat = floatFormat; // the sub-format's first field, for the extensible format
    int channels = 1;
    juce::int64 rate = 48000;
    int bits = 32;
    int frames = 64;
    std::optional<juce::int64> declaredRiffBytes; // none: what the file takes
    std::optional<juce::int64> declaredDataBytes; // none: what the samples take
    std::optional<int> declaredByteRate; // none: what the format takes
    std::optional<size_t> keptBytes; // none: the whole file; else the file cut to this size
    std::vector<Chunk> beforeData, afterData;

    struct Sample
    {
        Sample (int frameToUse, float valueToUse, int channelToUse = -1)
            : frame (frameToUse), value (valueToUse), channel (channelToUse)
        {
        }

        int frame;
        float value;
        int channel; // -1: every channel
    };
    std::vector<Sample> samples { { 0, 0.5f } }; // the rest silent

    juce::MemoryBlock bytes() const
    {
        juce::MemoryOutputStream body;
        body.write ("WAVE", 4);
        for (const auto& chunk : beforeData)
            writeChunk (body, chunk);
        writeChunk (body, { "fmt ", formatChunk() });

        const auto dataBytes = static_cast<juce::int64> (frames) * std::max (1, channels) * (bits / 8);
        body.write ("data", 4);
        body.writeInt (static_cast<int> (declaredDataBytes.value_or (dataBytes)));
        for (int frame = 0; frame < frames; ++frame)
            for (int channel = 0; channel < std::max (1, channels); ++channel)
                writeSample (body, valueAt (frame, channel));
        if (dataBytes % 2 != 0)
            body.writeByte (0);

        for (const auto& chunk : afterData)
            writeChunk (body, chunk);

        juce::MemoryOutputStream file;
        file.write ("RIFF", 4);
        file.writeInt (static_cast<int> (declaredRiffBytes.value_or (static_cast<juce::int64> (body.getDataSize()))));
        file << body.getMemoryBlock();

        auto block = file.getMemoryBlock();
        if (keptBytes.has_value())
            block.setSize (*keptBytes);
        return block;
    }

private:
    std::string formatChunk() const
    {
        const auto bytesPerSample = bits / 8;
        juce::MemoryOutputStream out;
        out.writeShort (static_cast<short> (format));
        out.writeShort (static_cast<short> (channels));
        out.writeInt (static_cast<int> (rate));
        out.writeInt (declaredByteRate.value_or (static_cast<int> (rate * channels * bytesPerSample)));
        out.writeShort (static_cast<short> (channels * bytesPerSample));
        out.writeShort (static_cast<short> (bits));

        if (format == extensibleFormat)
        {
            constexpr unsigned char guidTail[] = { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                                   0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };
            out.writeShort (22);
            out.writeShort (static_cast<short> (bits));
            out.writeInt (channels == 1 ? 4 : 3); // front centre, or front left and right
            out.writeShort (static_cast<short> (extensibleSubFormat));
            out.write (guidTail, sizeof guidTail);
        }

        return { static_cast<const char*> (out.getData()), out.getDataSize() };
    }

    float valueAt (int frame, int channel) const
    {
        for (const auto& sample : samples)
            if (sample.frame == frame && (sample.channel < 0 || sample.channel == channel))
                return sample.value;
        return 0.0f;
    }

    bool isFloat() const { return format == floatFormat || (format == extensibleFormat && extensibleSubFormat == floatFormat); }

    void writeSample (juce::MemoryOutputStream& out, float value) const
    {
        if (isFloat())
            out.writeFloat (value);
        else if (bits == 8)
            out.writeByte (static_cast<char> (static_cast<int> (value * 127.0f) + 128));
        else if (bits == 16)
            out.writeShort (static_cast<short> (value * 32767.0f));
        else if (bits == 24)
        {
            const auto v = static_cast<int> (value * 8388607.0f);
            out.writeByte (static_cast<char> (v));
            out.writeShort (static_cast<short> (v >> 8));
        }
        else if (bits == 32)
            out.writeInt (static_cast<int> (value * 2147483647.0));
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

bool loadThroughFile (AmpEngine& engine, const juce::MemoryBlock& wav)
{
    const juce::TemporaryFile file (".wav");
    return file.getFile().replaceWithData (wav.getData(), wav.getSize()) && engine.loadCabinet (file.getFile());
}

bool loadFromBytes (AmpEngine& engine, const juce::MemoryBlock& wav)
{
    return engine.loadCabinet (wav.getData(), wav.getSize());
}

WavFile with (std::function<void (WavFile&)> change)
{
    WavFile wav;
    change (wav);
    return wav;
}

// A plain mono float file at the same rate with the same samples: what a file taken must play.
WavFile plainCounterpartOf (const WavFile& wav)
{
    WavFile plain;
    plain.rate = wav.rate;
    plain.samples.clear();
    for (const auto& sample : wav.samples)
        if (sample.channel <= 0)
            plain.samples.push_back ({ sample.frame, sample.value });
    return plain;
}

std::string listChunkBody (const std::string& comment)
{
    juce::MemoryOutputStream out;
    out.write ("INFOICMT", 8);
    out.writeInt (static_cast<int> (comment.size()));
    out.write (comment.data(), comment.size());
    return { static_cast<const char*> (out.getData()), out.getDataSize() };
}

// A list of associated data holding one label.
std::string associatedDataListBody()
{
    juce::MemoryOutputStream out;
    out.write ("adtllabl", 8);
    out.writeInt (4 + 8);
    out.writeInt (1);
    out.write ("a label\0", 8);
    return { static_cast<const char*> (out.getData()), out.getDataSize() };
}

// Eight bytes that, as the rate and byte rate of a format claiming huge samples, would trap the
// reader; anywhere else they are harmless.
const std::string trapBytes ("\xff\xff\xff\xff\x00\x00\x00\x80", 8);

// A format that traps the reader: a rate of -1, the lowest byte rate and samples the reader takes
// for wider than 64 bits. It divides the byte rate by the rate before any check can run.
void trapTheReader (WavFile& w, int bits = 100)
{
    w.rate = -1;
    w.declaredByteRate = std::numeric_limits<int>::min();
    w.bits = bits;
}

// The fields of that format, as the first 16 bytes of a chunk of any type.
std::string fieldsThatTrapTheReader()
{
    juce::MemoryOutputStream out;
    out.writeShort (integerFormat);
    out.writeShort (1);
    out.writeInt (-1);
    out.writeInt (std::numeric_limits<int>::min());
    out.writeShort (4);
    out.writeShort (-1);
    return { static_cast<const char*> (out.getData()), out.getDataSize() };
}

// The frames that play are counted from where the walk finds the data chunk when that chunk is
// declared to run far past the end. Counted from anywhere else they would include the header's
// bytes, and at a rate that is resampled the last, loud frame would then ring on past the end of
// the response the file's own frames give.
void declareDataPastTheEndAfterALoudLastFrame (WavFile& w)
{
    w.declaredDataBytes = 1 << 30;
    w.rate = 44100;
    w.samples = { { 0, 0.5f }, { w.frames - 1, -0.7f } };
}

const std::string commentOf13Bytes = "thirteen byte";

const float notANumber = std::numeric_limits<float>::quiet_NaN();
const float infinity = std::numeric_limits<float>::infinity();

struct CabinetCase
{
    const char* name;
    WavFile wav;
    bool taken;
};

std::vector<CabinetCase> cases()
{
    return {
        { "float_32_bit", {}, true },
        { "stereo", with ([] (WavFile& w) { w.channels = 2; }), true },
        { "integer_8_bit", with ([] (WavFile& w) { w.format = integerFormat; w.bits = 8; }), true },
        { "integer_16_bit", with ([] (WavFile& w) { w.format = integerFormat; w.bits = 16; }), true },
        { "integer_24_bit", with ([] (WavFile& w) { w.format = integerFormat; w.bits = 24; w.frames = 63; }), true },
        { "integer_32_bit", with ([] (WavFile& w) { w.format = integerFormat; w.bits = 32; }), true },
        { "extensible_integer_24_bit",
          with ([] (WavFile& w) { w.format = extensibleFormat; w.extensibleSubFormat = integerFormat; w.bits = 24; }), true },
        { "extensible_float_stereo", with ([] (WavFile& w) { w.format = extensibleFormat; w.channels = 2; }), true },
        { "list_chunk_before_the_data", with ([] (WavFile& w) { w.beforeData = { { "LIST", listChunkBody ("made elsewhere") } }; }), true },
        { "list_chunk_after_the_data", with ([] (WavFile& w) { w.afterData = { { "LIST", listChunkBody ("made elsewhere") } }; }), true },
        { "fact_chunk", with ([] (WavFile& w) { w.beforeData = { { "fact", std::string ("\x40\x00\x00\x00", 4) } }; }), true },
        { "comment_holding_the_bytes_that_trap_the_reader",
          with ([] (WavFile& w) { w.afterData = { { "LIST", listChunkBody (trapBytes) } }; }), true },
        { "rate_22050", with ([] (WavFile& w) { w.rate = 22050; }), true },
        { "rate_192000", with ([] (WavFile& w) { w.rate = 192000; }), true },
        { "rate_6000", with ([] (WavFile& w) { w.rate = 6000; }), true },
        { "rate_of_one_hertz", with ([] (WavFile& w) { w.rate = 1; }), true },
        { "highest_rate_a_header_holds", with ([] (WavFile& w) { w.rate = 2147483647; }), true },
        { "three_channels_of_which_the_first_two_play",
          with ([] (WavFile& w) { w.channels = 3; w.samples.push_back ({ 7, 0.9f, 2 }); }), true },
        { "eight_channels", with ([] (WavFile& w) { w.channels = 8; w.format = integerFormat; w.bits = 24; }), true },
        // Tools writing to a pipe cannot go back to fill the sizes in.
        { "written_through_a_pipe_with_sizes_7ffff000",
          with ([] (WavFile& w) { w.declaredRiffBytes = 0x7ffff000; w.declaredDataBytes = 0x7ffff000 - 36; }), true },
        { "written_through_a_pipe_with_sizes_ffffffff",
          with ([] (WavFile& w) { w.declaredRiffBytes = 0xffffffff; w.declaredDataBytes = 0xffffffff; }), true },
        { "truncated_in_the_data",
          with ([] (WavFile& w) { w.format = integerFormat; w.bits = 16; w.keptBytes = 44 + 2 * 40 + 1; }), true },
        { "data_declared_far_past_the_end", with ([] (WavFile& w) { w.declaredDataBytes = 1 << 30; }), true },
        { "truncated_in_a_sampler_chunk_after_the_data",
          with ([] (WavFile& w) { w.afterData = { { "smpl", std::string (36, '\1') } }; w.keptBytes = 44 + 256 + 20; }),
          true },
        { "truncated_in_an_associated_data_list_after_the_data",
          with ([] (WavFile& w) { w.afterData = { { "LIST", associatedDataListBody() } }; w.keptBytes = 44 + 256 + 20; }),
          true },
        { "peak_of_a_billion_billion_times_full_scale", with ([] (WavFile& w) { w.samples = { { 3, 1.0e18f }, { 9, -2.0e37f } }; }), true },
        { "rate_of_zero", with ([] (WavFile& w) { w.rate = 0; }), false },
        { "negative_rate", with ([] (WavFile& w) { w.rate = -44100; }), false },
        { "no_channels", with ([] (WavFile& w) { w.channels = 0; }), false },
        { "no_samples", with ([] (WavFile& w) { w.frames = 0; w.samples.clear(); }), false },
        { "cut_off_before_the_samples", with ([] (WavFile& w) { w.keptBytes = 44; }), false },
        { "rate_of_minus_one_with_the_lowest_byte_rate_and_huge_samples",
          with ([] (WavFile& w) { w.rate = -1; w.declaredByteRate = std::numeric_limits<int>::min(); w.bits = 100; }),
          false },
        { "twelve_bit_samples", with ([] (WavFile& w) { w.format = integerFormat; w.bits = 12; }), false },
        // The reader would never finish a frame larger than its working buffer.
        { "frames_of_6000_bytes", with ([] (WavFile& w) { w.channels = 1500; w.format = integerFormat; w.frames = 2; }), false },
        { "nan_sample", with ([] (WavFile& w) { w.samples.push_back ({ 40, notANumber }); }), false },
        { "infinite_first_sample", with ([] (WavFile& w) { w.samples = { { 0, infinity } }; }), false },
        // An odd-length chunk is followed by a pad byte, and an empty one by the next chunk.
        { "odd_length_chunk_before_the_format",
          with ([] (WavFile& w) { w.beforeData = { { "LIST", listChunkBody (commentOf13Bytes) } }; declareDataPastTheEndAfterALoudLastFrame (w); }),
          true },
        { "odd_length_chunk_before_a_format_that_traps_the_reader",
          with ([] (WavFile& w) { w.beforeData = { { "LIST", listChunkBody (commentOf13Bytes) } }; trapTheReader (w); }), false },
        { "empty_chunk_before_the_format",
          with ([] (WavFile& w) { w.beforeData = { { "LIST", {} } }; declareDataPastTheEndAfterALoudLastFrame (w); }), true },
        { "empty_chunk_before_a_format_that_traps_the_reader",
          with ([] (WavFile& w) { w.beforeData = { { "LIST", {} } }; trapTheReader (w); }), false },
        { "written_through_a_pipe_with_a_format_that_traps_the_reader",
          with ([] (WavFile& w) { w.declaredRiffBytes = 0xffffffff; w.declaredDataBytes = 0xffffffff; trapTheReader (w); }),
          false },
        { "rate_of_minus_one_with_the_lowest_byte_rate_and_samples_of_ffff_bits",
          with ([] (WavFile& w) { trapTheReader (w, 0xffff); }), false },
        { "fields_that_would_trap_the_reader_in_a_junk_chunk",
          with ([] (WavFile& w) { w.beforeData = { { "junk", fieldsThatTrapTheReader() } }; }), true },
        { "negative_infinity_at_frame_511",
          with ([] (WavFile& w) { w.frames = 600; w.samples.push_back ({ 511, -infinity }); }), false },
    };
}

void PrintTo (const CabinetCase& c, std::ostream* out)
{
    *out << c.name;
}

class CabinetFile : public ::testing::TestWithParam<CabinetCase>
{
};
} // namespace

TEST_P (CabinetFile, PlaysWhatItHoldsOrIsRefused)
{
    const auto& c = GetParam();
    const auto wav = c.wav.bytes();

    Engine plain;
    const auto counterpart = plainCounterpartOf (c.wav).bytes();
    const auto expected = c.taken && loadFromBytes (plain, counterpart) ? plain.cabinetOutput() : juce::AudioBuffer<float>();

    for (auto* load : { &loadFromBytes, &loadThroughFile })
    {
        SCOPED_TRACE (load == &loadFromBytes ? "from bytes" : "through a file");
        Engine untouched, loaded;
        const auto before = untouched.cabinetOutput();

        EXPECT_EQ (load (loaded, wav), c.taken);
        const auto output = loaded.cabinetOutput();
        ASSERT_TRUE (testing_support::allFinite (output));

        if (! c.taken)
        {
            testing_support::expectSame (output, before);
            continue;
        }

        EXPECT_TRUE (testing_support::differ (output, before));
        ASSERT_EQ (expected.getNumSamples(), blockSize) << "the plain counterpart plays";
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_NEAR (output.getSample (channel, i), expected.getSample (channel, i), 1.0e-5f)
                    << "channel " << channel << ", sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P (Files, CabinetFile, ::testing::ValuesIn (cases()), NamedAfterRow{});

namespace
{
struct VisitedChunk
{
    std::string type;
    juce::int64 length;

    bool operator== (const VisitedChunk& other) const { return type == other.type && length == other.length; }
};

void PrintTo (const VisitedChunk& chunk, std::ostream* out)
{
    *out << '"' << chunk.type << "\" of " << chunk.length << " bytes";
}

std::vector<VisitedChunk> chunksVisited (const juce::MemoryBlock& wav)
{
    std::vector<VisitedChunk> visited;
    WavChunks::forEach (wav.getData(), wav.getSize(), [&] (const WavChunks::Chunk& chunk)
    {
        std::string type;
        for (int shift = 0; shift < 32; shift += 8)
            type += static_cast<char> ((chunk.type >> shift) & 0xff);
        visited.push_back ({ type, chunk.length });
    });
    return visited;
}

struct WalkCase
{
    const char* name;
    WavFile wav;
    std::vector<VisitedChunk> visited;
};

void PrintTo (const WalkCase& c, std::ostream* out)
{
    *out << c.name;
}

class ChunkWalk : public ::testing::TestWithParam<WalkCase>
{
};
} // namespace

TEST_P (ChunkWalk, VisitsTheChunksTheReaderVisits)
{
    const auto& c = GetParam();
    EXPECT_EQ (chunksVisited (c.wav.bytes()), c.visited);
}

INSTANTIATE_TEST_SUITE_P (
    Files, ChunkWalk,
    ::testing::Values (
        WalkCase { "odd_length_chunk_before_the_format",
                   with ([] (WavFile& w) { w.beforeData = { { "LIST", listChunkBody (commentOf13Bytes) } }; }),
                   { { "LIST", 25 }, { "fmt ", 16 }, { "data", 256 } } },
        WalkCase { "empty_chunk_before_the_format", with ([] (WavFile& w) { w.beforeData = { { "LIST", {} } }; }),
                   { { "LIST", 0 }, { "fmt ", 16 }, { "data", 256 } } },
        // The reader stops at an empty chunk it does not read.
        WalkCase { "empty_chunk_of_a_type_the_reader_skips", with ([] (WavFile& w) { w.beforeData = { { "fact", {} } }; }),
                   { { "fact", 0 } } },
        WalkCase { "written_through_a_pipe_with_sizes_ffffffff",
                   with ([] (WavFile& w) { w.declaredRiffBytes = 0xffffffff; w.declaredDataBytes = 0xffffffff; }),
                   { { "fmt ", 16 }, { "data", 0xffffffff } } },
        WalkCase { "riff_chunk_ending_before_the_data", with ([] (WavFile& w) { w.declaredRiffBytes = 4 + 8 + 16; }),
                   { { "fmt ", 16 } } }),
    NamedAfterRow{});

namespace
{
// An AIFF file of 64 frames of mono samples at 48 kHz, its first sample at half scale, with
// chunks of any kind before or after the samples. A plain AIFF form holds 16-bit big-endian
// integers; an AIFF-C form names the kind of its samples in its common chunk and starts with its
// version chunk.
struct AiffFile
{
    enum class Form
    {
        aiff,
        aifcIntegers, // "NONE"
        aifcLittleEndianIntegers, // "sowt"
        aifcFloats // "fl32"
    };

    std::vector<Chunk> beforeData, afterData;
    bool withSound = true;
    size_t bytesCutOff = 0; // from the end, as from a file cut short
    Form form = Form::aiff;

    juce::MemoryBlock bytes() const
    {
        juce::MemoryOutputStream body;
        constexpr auto order = LengthOrder::bigEndian;
        if (form == Form::aiff)
        {
            body.write ("AIFF", 4);
        }
        else
        {
            body.write ("AIFC", 4);
            writeChunk (body, { "FVER", std::string ("\xa2\x80\x51\x40", 4) }, order);
        }
        writeChunk (body, { "COMM", commonChunk() }, order);
        for (const auto& chunk : beforeData)
            writeChunk (body, chunk, order);
        if (withSound)
            writeChunk (body, { "SSND", soundData() }, order);
        for (const auto& chunk : afterData)
            writeChunk (body, chunk, order);

        juce::MemoryOutputStream file;
        file.write ("FORM", 4);
        file.writeIntBigEndian (static_cast<int> (body.getDataSize()));
        file << body.getMemoryBlock();

        auto block = file.getMemoryBlock();
        block.setSize (block.getSize() - bytesCutOff);
        return block;
    }

private:
    static constexpr int frames = 64;

    const char* compressionType() const
    {
        if (form == Form::aifcLittleEndianIntegers)
            return "sowt";
        if (form == Form::aifcFloats)
            return "fl32";
        return "NONE";
    }

    int bitsPerSample() const { return form == Form::aifcFloats ? 32 : 16; }

    std::string commonChunk() const
    {
        juce::MemoryOutputStream out;
        out.writeShortBigEndian (1);
        out.writeIntBigEndian (frames);
        out.writeShortBigEndian (static_cast<short> (bitsPerSample()));
        const unsigned char rate48000[] = { 0x40, 0x0e, 0xbb, 0x80, 0, 0, 0, 0, 0, 0 };
        out.write (rate48000, sizeof rate48000);
        if (form != Form::aiff)
        {
            out.write (compressionType(), 4);
            out.write ("\0\0", 2); // an empty name, padded to an even length
        }
        return { static_cast<const char*> (out.getData()), out.getDataSize() };
    }

    void writeSample (juce::MemoryOutputStream& out, float value) const
    {
        if (form == Form::aifcFloats)
            out.writeFloatBigEndian (value);
        else if (form == Form::aifcLittleEndianIntegers)
            out.writeShort (static_cast<short> (value * 32768.0f));
        else
            out.writeShortBigEndian (static_cast<short> (value * 32768.0f));
    }

    std::string soundData() const
    {
        juce::MemoryOutputStream out;
        out.writeIntBigEndian (0);
        out.writeIntBigEndian (0);
        writeSample (out, 0.5f);
        for (int frame = 1; frame < frames; ++frame)
            writeSample (out, 0.0f);
        return { static_cast<const char*> (out.getData()), out.getDataSize() };
    }
};

// A chunk that counts its entries in its first two bytes and holds `held` bytes after them.
Chunk countingChunk (const char* id, int count, size_t held)
{
    std::string body (2 + held, '\0');
    body[0] = static_cast<char> (count >> 8);
    body[1] = static_cast<char> (count & 0xff);
    return { id, body };
}

// One marker at frame 0 named "a": two bytes of identifier, four of position and a text of one
// byte after its length.
const Chunk oneMarker { "MARK", std::string ("\0\1\0\1\0\0\0\0\1a", 10) };

// Chunks of odd length, each followed by a pad byte: a name and an annotation of five bytes, and
// one marker named "ab" whose writer left out the byte that pads a name to an even length.
const Chunk oddLengthName { "NAME", "a box" };
const Chunk oddLengthAnnotation { "ANNO", "by me" };
const Chunk oddLengthMarker { "MARK", std::string ("\0\1\0\1\0\0\0\0\2ab", 11) };

// An instrument chunk of the 20 bytes it always takes; in a file cut ten bytes short after it, it
// runs past the end.
const Chunk instrument { "INST", std::string ("\x3c\0\0\x7f\x01\x7f\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20) };
constexpr size_t halfAnInstrumentChunk = 10;

AiffFile aifc (AiffFile file, AiffFile::Form form = AiffFile::Form::aifcIntegers)
{
    file.form = form;
    return file;
}

struct AiffCase
{
    const char* name;
    AiffFile aiff;
    bool taken;
};

void PrintTo (const AiffCase& c, std::ostream* out)
{
    *out << c.name;
}

class AiffCabinetFile : public ::testing::TestWithParam<AiffCase>
{
};
} // namespace

// A file without a sound chunk holds no samples. The file ends before a marker or comment chunk
// that counts more than it holds, or an instrument chunk that runs past the end, so a sound chunk
// after one does not play. A chunk of odd length is followed by a pad byte.
TEST_P (AiffCabinetFile, PlaysTheSoundTheReaderReachesOrIsRefused)
{
    const auto& c = GetParam();
    Engine plain;
    ASSERT_TRUE (loadFromBytes (plain, AiffFile().bytes()));
    const auto expected = plain.cabinetOutput();

    Engine untouched, loaded;
    const auto before = untouched.cabinetOutput();
    EXPECT_EQ (loadFromBytes (loaded, c.aiff.bytes()), c.taken);
    testing_support::expectSame (loaded.cabinetOutput(), c.taken ? expected : before);
}

INSTANTIATE_TEST_SUITE_P (
    Files, AiffCabinetFile,
    ::testing::Values (
        AiffCase { "marker_before_the_samples", { { oneMarker }, {} }, true },
        AiffCase { "odd_length_name_before_the_samples", { { oddLengthName }, {} }, true },
        AiffCase { "odd_length_annotation_before_the_samples", { { oddLengthAnnotation }, {} }, true },
        AiffCase { "odd_length_marker_before_the_samples", { { oddLengthMarker }, {} }, true },
        AiffCase { "no_sound_chunk", { {}, {}, false }, false },
        AiffCase { "instrument_chunk_running_past_the_end_instead_of_the_samples",
                   { { instrument }, {}, false, halfAnInstrumentChunk }, false },
        AiffCase { "instrument_chunk_running_past_the_end_after_the_samples",
                   { {}, { instrument }, true, halfAnInstrumentChunk }, true },
        AiffCase { "marker_chunk_counting_more_markers_than_it_holds_before_the_samples",
                   { { countingChunk ("MARK", 0xffff, 8) }, {} }, false },
        AiffCase { "comment_chunk_counting_more_comments_than_it_holds_before_the_samples",
                   { { countingChunk ("COMT", 2, 8) }, {} }, false },
        AiffCase { "comment_chunk_counting_more_comments_than_it_holds_after_the_samples",
                   { {}, { countingChunk ("COMT", 0xffff, 0) } }, true },
        // An AIFF-C form is walked as an AIFF form. Were it not, a file without a sound chunk
        // would play its header as samples.
        AiffCase { "aifc_integers", aifc ({}), true },
        AiffCase { "aifc_little_endian_integers", aifc ({}, AiffFile::Form::aifcLittleEndianIntegers), true },
        AiffCase { "aifc_floats", aifc ({}, AiffFile::Form::aifcFloats), true },
        AiffCase { "aifc_floats_after_an_odd_length_name",
                   aifc ({ { oddLengthName }, {} }, AiffFile::Form::aifcFloats), true },
        AiffCase { "aifc_no_sound_chunk", aifc ({ {}, {}, false }), false },
        AiffCase { "aifc_little_endian_integers_and_no_sound_chunk",
                   aifc ({ {}, {}, false }, AiffFile::Form::aifcLittleEndianIntegers), false },
        AiffCase { "aifc_instrument_chunk_running_past_the_end_instead_of_the_samples",
                   aifc ({ { instrument }, {}, false, halfAnInstrumentChunk }), false },
        AiffCase { "aifc_marker_chunk_counting_more_markers_than_it_holds_before_the_samples",
                   aifc ({ { countingChunk ("MARK", 2, 8) }, {} }), false },
        AiffCase { "aifc_comment_chunk_counting_more_comments_than_it_holds_before_the_samples",
                   aifc ({ { countingChunk ("COMT", 2, 8) }, {} }), false },
        AiffCase { "aifc_comment_chunk_counting_more_comments_than_it_holds_after_the_samples",
                   aifc ({ {}, { countingChunk ("COMT", 2, 0) } }), true }),
    NamedAfterRow{});

namespace
{
// A reader that never returns cannot be stopped, so the decode gets a thread of its own.
std::future<std::optional<ImpulseResponse>> decodeOnAThreadOfItsOwn (juce::MemoryBlock bytes)
{
    return testing_support::onAThreadOfItsOwn ([bytes = std::move (bytes)]
                                               { return ImpulseResponse::decode (bytes.getData(), bytes.getSize(), AmpEngine::responseLength); });
}

std::string textOf (const juce::MemoryOutputStream& out)
{
    return { static_cast<const char*> (out.getData()), out.getDataSize() };
}

// A broadcast extension naming its description, date and time, the rest empty.
std::string broadcastExtension()
{
    std::string body (602, '\0');
    body.replace (0, 9, "a cabinet");
    body.replace (256 + 32 + 32, 18, "2026-01-0112:00:00");
    return body;
}

// A sampler chunk of the loops it counts, each of the whole file.
std::string samplerChunk (int loopsCounted, int loopsHeld)
{
    juce::MemoryOutputStream out;
    for (const auto field : { 0, 0, 20833, 60, 0, 0, 0, loopsCounted, 0 })
        out.writeInt (field);
    for (int loop = 0; loop < loopsHeld; ++loop)
        for (const auto field : { loop, 0, 0, 63, 0, 0 })
            out.writeInt (field);
    return textOf (out);
}

// Root note, detune, gain, note and velocity ranges.
const std::string instrumentFields ("\x3c\0\0\0\x7f\x01\x7f", 7);

// A cue chunk of the points it counts, each at frame 0 of the data chunk.
std::string cuePoints (int counted, int held)
{
    juce::MemoryOutputStream out;
    out.writeInt (counted);
    for (int point = 0; point < held; ++point)
    {
        for (const auto field : { point + 1, 0 })
            out.writeInt (field);
        out.write ("data", 4);
        for (const auto field : { 0, 0, 0 })
            out.writeInt (field);
    }
    return textOf (out);
}

// A one-shot loop at 120 beats a minute in four-four time, rooted at middle C.
std::string acidChunk()
{
    juce::MemoryOutputStream out;
    out.writeInt (1);
    out.writeShort (60);
    out.writeShort (0);
    out.writeFloat (0.0f);
    out.writeInt (4);
    out.writeShort (4);
    out.writeShort (4);
    out.writeFloat (120.0f);
    return textOf (out);
}

// A list of associated data whose label claims more bytes than the list holds.
std::string associatedDataListOverrunByItsLabel()
{
    juce::MemoryOutputStream out;
    out.write ("adtllabl", 8);
    out.writeInt (1000);
    out.writeInt (1);
    return textOf (out);
}

// An information list whose comment claims more bytes than the list holds.
std::string informationListOverrunByItsComment()
{
    juce::MemoryOutputStream out;
    out.write ("INFOICMT", 8);
    out.writeInt (1000);
    out.write ("a comment", 9);
    return textOf (out);
}

// A comment chunk of one note at frame 0.
std::string commentChunk()
{
    juce::MemoryOutputStream out;
    out.writeShortBigEndian (1);
    out.writeIntBigEndian (0);
    out.writeShortBigEndian (0);
    out.writeShortBigEndian (6);
    out.write ("a note", 6);
    return textOf (out);
}

// A beat description: version, beats, root note, scale, time signature and loop kind, then the
// bytes the format keeps in reserve.
std::string beatDescription()
{
    juce::MemoryOutputStream out;
    out.writeIntBigEndian (1);
    out.writeIntBigEndian (4);
    for (const auto field : { 60, 1, 4, 4, 1 })
        out.writeShortBigEndian (static_cast<short> (field));
    out.writeRepeatedByte (0, 66);
    return textOf (out);
}

// A category chunk: a version, then tags of fixed width.
std::string categoryChunk (std::initializer_list<const char*> tags)
{
    juce::MemoryOutputStream out;
    out.writeIntBigEndian (0);
    for (const auto* tag : tags)
    {
        std::string field (50, '\0');
        field.replace (0, std::strlen (tag), tag);
        out.write (field.data(), field.size());
    }
    return textOf (out);
}

// Declares a million bytes though the bytes end after its body.
Chunk runningPastTheEnd (Chunk chunk)
{
    chunk.declaredLength = 1'000'000;
    return chunk;
}

enum class Place
{
    beforeTheSound,
    afterTheSound
};

struct MetadataCase
{
    const char* name;
    juce::MemoryBlock with, without;
};

void PrintTo (const MetadataCase& c, std::ostream* out)
{
    *out << c.name;
}

MetadataCase inWav (const char* name, const Chunk& chunk, Place place, std::optional<size_t> keptBytes = {})
{
    WavFile wav;
    wav.samples = { { 0, 0.5f }, { 5, -0.25f } };
    const auto without = wav.bytes();
    (place == Place::beforeTheSound ? wav.beforeData : wav.afterData) = { chunk };
    wav.keptBytes = keptBytes;
    return { name, wav.bytes(), without };
}

MetadataCase inAiff (const char* name, const Chunk& chunk, Place place, AiffFile::Form form = AiffFile::Form::aiff,
                     size_t bytesCutOff = 0)
{
    AiffFile aiff;
    aiff.form = form;
    const auto without = aiff.bytes();
    (place == Place::beforeTheSound ? aiff.beforeData : aiff.afterData) = { chunk };
    aiff.bytesCutOff = bytesCutOff;
    return { name, aiff.bytes(), without };
}

// Where the type of an associated-data list after the samples ends: the headers, the samples,
// the list's own header and its type.
constexpr size_t endOfTheListType = 44 + 256 + 8 + 4;

std::vector<MetadataCase> metadataCases()
{
    const auto before = Place::beforeTheSound;
    const auto after = Place::afterTheSound;
    const Chunk threeBytes { "", std::string ("\x41\x62\x63", 3) };
    const auto shortChunk = [&] (const char* id) { return Chunk { id, threeBytes.body }; };
    const auto aifc = AiffFile::Form::aifcIntegers;

    return {
        inWav ("wav_broadcast_extension", { "bext", broadcastExtension() }, before),
        inWav ("wav_broadcast_extension_short", shortChunk ("bext"), before),
        inWav ("wav_broadcast_extension_running_past_the_end", runningPastTheEnd ({ "bext", broadcastExtension() }), after),
        inWav ("wav_sampler", { "smpl", samplerChunk (1, 1) }, before),
        inWav ("wav_sampler_short", shortChunk ("smpl"), before),
        inWav ("wav_sampler_counting_a_million_loops", { "smpl", samplerChunk (1'000'000, 1) }, before),
        inWav ("wav_sampler_running_past_the_end", runningPastTheEnd ({ "smpl", samplerChunk (1, 1) }), after),
        inWav ("wav_instrument", { "inst", instrumentFields }, before),
        inWav ("wav_instrument_in_capitals", { "INST", instrumentFields }, before),
        inWav ("wav_instrument_short", shortChunk ("inst"), before),
        inWav ("wav_instrument_running_past_the_end", runningPastTheEnd ({ "inst", instrumentFields }), after),
        inWav ("wav_cue_points", { "cue ", cuePoints (2, 2) }, before),
        inWav ("wav_cue_points_short", shortChunk ("cue "), before),
        inWav ("wav_cue_points_counting_a_million", { "cue ", cuePoints (1'000'000, 1) }, before),
        inWav ("wav_cue_points_running_past_the_end", runningPastTheEnd ({ "cue ", cuePoints (2, 2) }), after),
        inWav ("wav_associated_data_list", { "LIST", associatedDataListBody() }, before),
        inWav ("wav_associated_data_list_overrun_by_its_label", { "LIST", associatedDataListOverrunByItsLabel() }, before),
        inWav ("wav_associated_data_list_running_past_the_end", runningPastTheEnd ({ "LIST", associatedDataListBody() }), after),
        inWav ("wav_associated_data_list_cut_one_byte_before_the_end_of_its_type", { "LIST", associatedDataListBody() }, after,
               endOfTheListType - 1),
        inWav ("wav_associated_data_list_cut_after_its_type", { "LIST", associatedDataListBody() }, after, endOfTheListType),
        inWav ("wav_associated_data_list_cut_one_byte_after_its_type", { "LIST", associatedDataListBody() }, after,
               endOfTheListType + 1),
        inWav ("wav_information_list", { "LIST", listChunkBody ("made elsewhere") }, before),
        inWav ("wav_information_list_overrun_by_its_comment", { "LIST", informationListOverrunByItsComment() }, before),
        inWav ("wav_information_list_running_past_the_end", runningPastTheEnd ({ "LIST", listChunkBody ("made elsewhere") }), after),
        inWav ("wav_acid", { "acid", acidChunk() }, before),
        inWav ("wav_acid_short", shortChunk ("acid"), before),
        inWav ("wav_acid_running_past_the_end", runningPastTheEnd ({ "acid", acidChunk() }), after),
        inWav ("wav_tracktion_loop", { "Trkn", "<LOOPINFO numBeats=\"4\"/>" }, before),
        inWav ("wav_tracktion_loop_running_past_the_end", runningPastTheEnd ({ "Trkn", "<LOOPINFO" }), after),
        inWav ("wav_ixml", { "iXML", "<BWFXML><PROJECT>a cabinet</PROJECT><NOTE>x</NOTE></BWFXML>" }, before),
        inWav ("wav_ixml_unclosed", { "iXML", "<BWFXML><PROJECT>a cabinet" }, before),
        inWav ("wav_ixml_unfinished_attribute", { "iXML", "<BWFXML a=\"" }, before),
        inWav ("wav_ixml_unfinished_entity", { "iXML", "<BWFXML>&#" }, before),
        inWav ("wav_ixml_ending_in_the_lead_byte_of_a_character", { "iXML", "<L>\xf2" }, before),
        inWav ("wav_ixml_entity_whose_expansion_never_ends", { "iXML", "<!DOCTYPE a [<!ENTITY x \";;;&\">]><a>&x;</a>" }, before),
        inWav ("wav_ixml_running_past_the_end", runningPastTheEnd ({ "iXML", "<BWFXML>" }), after),
        inWav ("wav_axml", { "axml", "<ebuCoreMain><coreMetadata/></ebuCoreMain>" }, before),
        inWav ("wav_axml_unclosed", { "axml", "<ebuCoreMain><coreMetadata" }, before),
        inWav ("wav_axml_running_past_the_end", runningPastTheEnd ({ "axml", "<ebuCoreMain>" }), after),
        inAiff ("aiff_marker", oneMarker, before),
        inAiff ("aiff_marker_short", shortChunk ("MARK"), after),
        inAiff ("aiff_marker_counting_more_markers_than_it_holds", countingChunk ("MARK", 0xffff, 8), after),
        inAiff ("aiff_comment", { "COMT", commentChunk() }, before),
        inAiff ("aiff_comment_short", shortChunk ("COMT"), after),
        inAiff ("aiff_comment_counting_more_comments_than_it_holds", countingChunk ("COMT", 0xffff, 8), after),
        inAiff ("aiff_instrument", instrument, before),
        inAiff ("aiff_instrument_short", shortChunk ("INST"), before),
        inAiff ("aiff_instrument_running_past_the_end", instrument, after, AiffFile::Form::aiff, halfAnInstrumentChunk),
        inAiff ("aiff_beat_description", { "basc", beatDescription() }, before),
        inAiff ("aiff_beat_description_short", shortChunk ("basc"), before),
        inAiff ("aiff_beat_description_running_past_the_end", runningPastTheEnd ({ "basc", beatDescription() }), after),
        inAiff ("aiff_category", { "cate", categoryChunk ({ "Guitar", "Cabinet", "Rock/Blues" }) }, before),
        inAiff ("aiff_category_shorter_than_a_tag", { "cate", std::string ("\0\0\0\0A", 5) }, before),
        inAiff ("aiff_category_shorter_than_its_version", { "cate", std::string ("\0\0", 2) }, before),
        inAiff ("aiff_category_running_past_the_end", runningPastTheEnd ({ "cate", categoryChunk ({ "Guitar" }) }), after),
        inAiff ("aifc_marker", oneMarker, before, aifc),
        inAiff ("aifc_category_shorter_than_a_tag", { "cate", std::string ("\0\0\0\0Ab", 6) }, before, aifc),
        inAiff ("aifc_beat_description_short", shortChunk ("basc"), before, aifc),
        inAiff ("aifc_instrument_running_past_the_end", instrument, after, aifc, halfAnInstrumentChunk),
    };
}

class MetadataChunk : public ::testing::TestWithParam<MetadataCase>
{
};
} // namespace

// The framework's readers would parse each of these chunks, and some of the damaged ones would
// make them read past the end of their memory or never return. A file with any of them plays
// exactly what the same file without it plays.
TEST_P (MetadataChunk, LeavesTheSoundOfTheFileWithoutIt)
{
    const auto& c = GetParam();
    const auto expected = ImpulseResponse::decode (c.without.getData(), c.without.getSize(), AmpEngine::responseLength);
    ASSERT_TRUE (expected.has_value());

    auto decoding = decodeOnAThreadOfItsOwn (c.with);
    ASSERT_EQ (decoding.wait_for (std::chrono::minutes (1)), std::future_status::ready) << "the decode never ends";

    const auto decoded = decoding.get();
    ASSERT_TRUE (decoded.has_value());
    EXPECT_EQ (decoded->getSampleRate(), expected->getSampleRate());
    testing_support::expectSame (decoded->getFramesKept(), expected->getFramesKept());
}

INSTANTIATE_TEST_SUITE_P (Files, MetadataChunk, ::testing::ValuesIn (metadataCases()), NamedAfterRow{});

TEST (CabinetFile, AFileOf18MegabytesPlaysItsStart)
{
    WavFile large;
    large.frames = 18'000'000 / 4;
    large.samples = { { 0, 0.5f }, { 3, -0.25f }, { 4'000'000, 0.9f } };
    const auto wav = large.bytes();

    WavFile start;
    start.samples = { { 0, 0.5f }, { 3, -0.25f } };
    const auto short_ = start.bytes();

    Engine loaded, expected;
    ASSERT_TRUE (loadFromBytes (loaded, wav));
    ASSERT_TRUE (loadFromBytes (expected, short_));
    testing_support::expectSame (loaded.cabinetOutput(), expected.cabinetOutput());
}

// Subnormal numbers, which a float file can hold, have an energy far too small to normalise.
TEST (CabinetFile, AFileOfSubnormalSamplesPlaysFinitely)
{
    WavFile quiet;
    quiet.frames = 512;
    quiet.samples.clear();
    for (int frame = 0; frame < quiet.frames; ++frame)
        quiet.samples.push_back ({ frame, frame % 2 == 0 ? 1.0e-41f : -3.0e-42f });
    const auto wav = quiet.bytes();

    for (const auto rate : { 48000.0f, 44100.0f, 96000.0f })
    {
        SCOPED_TRACE (rate);
        AmpEngine engine;
        testing_support::switchGatesOff (engine);
        ASSERT_TRUE (engine.loadCabinet (wav.getData(), wav.getSize()));
        engine.prepare (rate, 2, blockSize);

        auto buffer = testing_support::noise (2, blockSize, 5);
        engine.process (buffer, 1, 4.5f, 1.0f, 0);
        EXPECT_TRUE (testing_support::allFinite (buffer));
    }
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
    testing_support::expectSame (engine.cabinetOutput(), withImpulse);
}

TEST (CabinetFile, AMissingFileIsRefused)
{
    Engine engine;
    EXPECT_FALSE (engine.loadCabinet (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                          .getNonexistentChildFile ("missing", ".wav")));
}
