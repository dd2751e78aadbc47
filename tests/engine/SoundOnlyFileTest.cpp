// The framework's readers are given a file the chunk walkers rebuild from a cabinet file's bytes,
// holding only what carries the sound. For a file without metadata, which the readers can safely
// read as it is, the rebuilt file must give them the same format and the same samples as the
// bytes themselves, however unusual the file's layout, and hold no chunk but those that carry
// the sound.
#include "AiffChunks.h"
#include "CaseNames.h"
#include "WavChunks.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace
{
// A chunk as it is written out. declaredLength lets a row state a length other than its body's,
// while the body bytes are written as they are.
struct RawChunk
{
    std::string id;
    std::string body;
    std::optional<juce::uint32> declaredLength {}; // none: the body's
};

std::string textOf (const juce::MemoryOutputStream& out)
{
    // Built with an explicit length, so NUL bytes inside chunk bodies are kept.
    return { static_cast<const char*> (out.getData()), out.getDataSize() };
}

enum class Order
{
    littleEndian,
    bigEndian
};

// Values such as 0xffffffff pass through the int cast as -1 with the same four bytes.
void writeLength (juce::MemoryOutputStream& out, juce::uint32 length, Order order)
{
    if (order == Order::bigEndian)
        out.writeIntBigEndian (static_cast<int> (length));
    else
        out.writeInt (static_cast<int> (length));
}

// Chunks padded to even lengths, as the readers expect.
std::string chunksOf (const std::vector<RawChunk>& chunks, Order order)
{
    juce::MemoryOutputStream out;
    for (const auto& chunk : chunks)
    {
        // Exactly four bytes of the id are written, so every id must have at least four
        // characters.
        out.write (chunk.id.data(), 4);
        writeLength (out, chunk.declaredLength.value_or (static_cast<juce::uint32> (chunk.body.size())), order);
        out.write (chunk.body.data(), chunk.body.size());
        // The pad byte is not counted in the declared length: a 63-byte body declares 63 and takes
        // 64 bytes.
        if (chunk.body.size() % 2 != 0)
            out.writeByte (0);
    }
    return textOf (out);
}

juce::MemoryBlock riff (const std::vector<RawChunk>& chunks, std::optional<juce::uint32> declaredRiffLength = {})
{
    const auto body = "WAVE" + chunksOf (chunks, Order::littleEndian);
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    // By default the size of "WAVE" plus every chunk; rows override it with 14 or 0xffffffff.
    out.writeInt (static_cast<int> (declaredRiffLength.value_or (static_cast<juce::uint32> (body.size()))));
    out.write (body.data(), body.size());
    return out.getMemoryBlock();
}

// An RF64 file states its sizes in its "ds64" chunk; its data chunk declares none of its own.
juce::MemoryBlock rf64 (const std::vector<RawChunk>& chunks, juce::int64 dataLength)
{
    const auto rest = chunksOf (chunks, Order::littleEndian);
    juce::MemoryOutputStream ds64;
    // The size of everything after the 8-byte "RF64" header: 4 for "WAVE", 8 for the ds64 chunk's
    // header, its 28-byte body (three 8-byte values and one 4-byte one), then the remaining
    // chunks.
    ds64.writeInt64 (static_cast<juce::int64> (4 + 8 + 28 + rest.size()));
    ds64.writeInt64 (dataLength);
    ds64.writeInt64 (0);
    ds64.writeInt (0);

    const auto body = "WAVE" + chunksOf ({ { "ds64", textOf (ds64) } }, Order::littleEndian) + rest;
    juce::MemoryOutputStream out;
    out.write ("RF64", 4);
    // The 32-bit size is written as all bits set, leaving the sizes to the ds64 chunk.
    out.writeInt (-1);
    out.write (body.data(), body.size());
    return out.getMemoryBlock();
}

juce::MemoryBlock form (const char* type, const std::vector<RawChunk>& chunks)
{
    // "AIFF" or "AIFC" starts the body, and the chunk lengths are written big-endian.
    const auto body = type + chunksOf (chunks, Order::bigEndian);
    juce::MemoryOutputStream out;
    out.write ("FORM", 4);
    out.writeIntBigEndian (static_cast<int> (body.size()));
    out.write (body.data(), body.size());
    return out.getMemoryBlock();
}

// 16 bytes of format fields. For mono 16-bit at 48000 the byte rate is 48000 × 1 × 16 / 8 = 96000,
// and the frame size is 2.
std::string format (int tag, int channels, int bits, int rate = 48000)
{
    juce::MemoryOutputStream out;
    out.writeShort (static_cast<short> (tag));
    out.writeShort (static_cast<short> (channels));
    out.writeInt (rate);
    out.writeInt (rate * channels * bits / 8);
    out.writeShort (static_cast<short> (channels * bits / 8));
    out.writeShort (static_cast<short> (bits));
    return textOf (out);
}

// A format stating no byte rate, which the reader needs only for samples it takes for wider than
// 64 bits.
std::string formatWithoutAByteRate (int channels, int bits)
{
    auto fields = format (1, channels, bits);
    // Bytes 8 to 11, after two 2-byte fields and the 4-byte rate, hold the byte rate; they are
    // zeroed.
    fields.replace (8, 4, 4, '\0');
    return fields;
}

std::string extensibleFloatFormat (int channels)
{
    juce::MemoryOutputStream out;
    // Only the first 16 bytes of the plain format are taken, before the extension is appended.
    out << juce::MemoryBlock (format (0xfffe, channels, 32).data(), 16);
    // 22 counts what follows: 2 bytes of bits, 4 of channel mask and 16 made of the short and the
    // tail below.
    out.writeShort (22);
    out.writeShort (32);
    out.writeInt (3);
    out.writeShort (3);
    constexpr unsigned char guidTail[] = { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };
    out.write (guidTail, sizeof guidTail);
    return textOf (out);
}

// Distinct bytes, so samples read from the wrong place show.
std::string countingBytes (int count, int first = 1)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char> ((first + i * 37) & 0xff);
    return bytes;
}

std::string common (int channels, int frames, int bits, const char* kind = nullptr, unsigned char rateExponentHigh = 0x40)
{
    juce::MemoryOutputStream out;
    // Channels, frame count and bits, big-endian, then a 10-byte rate whose first byte a row can
    // change.
    out.writeShortBigEndian (static_cast<short> (channels));
    out.writeIntBigEndian (frames);
    out.writeShortBigEndian (static_cast<short> (bits));
    const unsigned char rate48000[] = { rateExponentHigh, 0x0e, 0xbb, 0x80, 0, 0, 0, 0, 0, 0 };
    out.write (rate48000, sizeof rate48000);
    // AIFC rows add a four-byte kind and a two-byte empty name after it; plain AIFF rows add
    // nothing.
    if (kind != nullptr)
    {
        out.write (kind, 4);
        out.writeShortBigEndian (0);
    }
    return textOf (out);
}

std::string sound (int offset, const std::string& samples)
{
    juce::MemoryOutputStream out;
    // The offset is written as given, so rows can make it negative or point past the samples; the
    // block size is 0.
    out.writeIntBigEndian (offset);
    out.writeIntBigEndian (0);
    out.write (samples.data(), samples.size());
    return textOf (out);
}

// The version body shared by every AIFC row except the one that gives another version.
const std::string aifcVersion ("\xa2\x80\x51\x40", 4);

struct LayoutCase
{
    const char* name;
    juce::MemoryBlock bytes;
    // Both the original bytes and the rebuilt file must be opened exactly when this is true.
    bool read; // whether the framework's reader opens the bytes at all
};

void PrintTo (const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each row is a file with one unusual layout; the test needs the rebuilt file to behave like it
// whatever the layout.
std::vector<LayoutCase> layouts()
{
    const auto mono16 = format (1, 1, 16);
    return {
        { "wav_plain", riff ({ { "fmt ", mono16 }, { "data", countingBytes (64) } }), true },
        // The reader takes the sample size from the first bytes of the next chunk's type.
        { "wav_format_declared_shorter_than_its_fields",
          riff ({ { "fmt ", formatWithoutAByteRate (1, 16).substr (0, 14), 14 },
                  { std::string ("\x10\0ab", 4), "four" },
                  { "data", countingBytes (64) } }),
          true },
        { "wav_format_after_the_data",
          riff ({ { "fmt ", mono16 }, { "data", countingBytes (64) }, { "fmt ", format (1, 2, 8) } }), true },
        { "wav_two_data_chunks", riff ({ { "fmt ", mono16 }, { "data", countingBytes (16, 3) }, { "data", countingBytes (64) } }), true },
        { "wav_float_format_then_an_integer_one",
          riff ({ { "fmt ", format (3, 1, 32) }, { "fmt ", format (1, 1, 32) }, { "data", countingBytes (64) } }), true },
        { "wav_odd_length_data_then_a_format",
          riff ({ { "fmt ", format (1, 1, 8) }, { "data", countingBytes (63) }, { "fmt ", format (1, 1, 8, 44100) } }), true },
        { "wav_extensible_floats", riff ({ { "fmt ", extensibleFloatFormat (2) }, { "data", countingBytes (64) } }), true },
        { "wav_data_declared_past_the_end", riff ({ { "fmt ", mono16 }, { "data", countingBytes (64), 1 << 30 } }), true },
        { "wav_written_through_a_pipe",
          riff ({ { "fmt ", mono16 }, { "data", countingBytes (64), 0xffffffff } }, 0xffffffff), true },
        { "wav_empty_unknown_chunk_before_the_format", riff ({ { "fact", "" }, { "fmt ", mono16 }, { "data", countingBytes (64) } }),
          false },
        { "wav_riff_ending_before_the_format", riff ({ { "junk", "ab" }, { "fmt ", mono16 }, { "data", countingBytes (64) } }, 14),
          false },
        { "rf64", rf64 ({ { "fmt ", mono16 }, { "data", countingBytes (64), 0xffffffff } }, 64), true },
        { "rf64_data_then_a_format", rf64 ({ { "fmt ", mono16 }, { "data", countingBytes (64), 0xffffffff }, { "fmt ", format (1, 2, 8) } }, 64),
          true },
        { "aiff_plain", form ("AIFF", { { "COMM", common (1, 32, 16) }, { "SSND", sound (0, countingBytes (64)) } }), true },
        { "aiff_sound_before_the_common_chunk",
          form ("AIFF", { { "SSND", sound (0, countingBytes (64)) }, { "COMM", common (1, 32, 16) } }), true },
        // The frame count is cut by each sound chunk after the common chunk.
        { "aiff_a_short_sound_chunk_then_a_longer_one",
          form ("AIFF", { { "COMM", common (1, 32, 16) }, { "SSND", sound (0, countingBytes (12)) }, { "SSND", sound (0, countingBytes (64)) } }),
          true },
        { "aiff_common_chunk_claiming_more_frames_than_the_sound",
          form ("AIFF", { { "COMM", common (2, 1000, 16) }, { "SSND", sound (0, countingBytes (64)) } }), true },
        { "aiff_sound_offset_past_its_first_bytes",
          form ("AIFF", { { "COMM", common (1, 24, 16) }, { "SSND", sound (6, countingBytes (64)) } }), true },
        { "aiff_sound_offset_back_into_the_header",
          form ("AIFF", { { "COMM", common (1, 32, 16) }, { "SSND", sound (-30, countingBytes (64)) } }), true },
        { "aiff_sound_offset_into_the_next_chunk",
          form ("AIFF", { { "COMM", common (1, 32, 16) }, { "SSND", sound (60, countingBytes (64)) }, { "NAME", countingBytes (40, 5) } }),
          true },
        { "aifc_little_endian", form ("AIFC", { { "FVER", aifcVersion }, { "COMM", common (1, 32, 16, "sowt") }, { "SSND", sound (0, countingBytes (64)) } }),
          true },
        { "aifc_floats_then_little_endian_integers",
          form ("AIFC", { { "FVER", aifcVersion }, { "COMM", common (1, 16, 32, "fl32") }, { "COMM", common (1, 16, 32, "sowt") },
                          { "SSND", sound (0, countingBytes (64)) } }),
          true },
        { "aifc_short_common_chunk", form ("AIFC", { { "FVER", aifcVersion }, { "COMM", common (1, 32, 16) }, { "SSND", sound (0, countingBytes (64)) } }),
          true },
        // The reader stops at a chunk it does not know once it has all three, so the second sound
        // chunk is not the one it plays.
        { "aifc_unknown_chunk_then_a_second_sound_chunk",
          form ("AIFC", { { "FVER", aifcVersion }, { "COMM", common (1, 32, 16) }, { "SSND", sound (0, countingBytes (64)) },
                          { "NAME", "ab" }, { "SSND", sound (0, countingBytes (64, 9)) } }),
          true },
        { "aiff_common_chunk_with_a_rate_the_reader_does_not_read_after_one_it_reads",
          form ("AIFF", { { "COMM", common (1, 32, 16) }, { "SSND", sound (0, countingBytes (64)) }, { "COMM", common (2, 16, 8, nullptr, 0x41) } }),
          true },
        { "aiff_version_chunk_of_another_version_first",
          form ("AIFC", { { "FVER", "abcd" }, { "COMM", common (1, 32, 16) }, { "SSND", sound (0, countingBytes (64)) } }), false },
        { "aifc_unknown_sample_kind",
          form ("AIFC", { { "FVER", aifcVersion }, { "COMM", common (1, 32, 16, "ulaw") }, { "SSND", sound (0, countingBytes (64)) } }), false },
    };
}

// The reader reads from the file, which must outlive it.
std::unique_ptr<juce::AudioFormatReader> readerOf (const juce::MemoryBlock& file)
{
    // The basic formats include WAV and AIFF, so each row is tried by both readers.
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    return std::unique_ptr<juce::AudioFormatReader> (
        formats.createReaderFor (std::make_unique<juce::MemoryInputStream> (file.getData(), file.getSize(), false)));
}

juce::MemoryBlock soundOnly (const juce::MemoryBlock& bytes)
{
    // An empty result means the WAV walker did not rebuild the bytes, and only then is the AIFF
    // walker tried. If both give nothing, the rebuilt file is empty and no reader opens it.
    auto file = WavChunks::soundOnly (bytes.getData(), bytes.getSize());
    return file.isEmpty() ? AiffChunks::soundOnly (bytes.getData(), bytes.getSize()) : file;
}

std::string nameOf (juce::uint32 type)
{
    std::string name;
    // Takes the lowest byte first, so a type packed with its first letter in the low byte prints
    // in file order.
    for (int shift = 0; shift < 32; shift += 8)
        name += static_cast<char> ((type >> shift) & 0xff);
    return name;
}

std::set<std::string> chunksIn (const juce::MemoryBlock& file)
{
    std::set<std::string> names;
    const auto add = [&] (const WavChunks::Chunk& chunk) { names.insert (nameOf (chunk.type)); };
    // Both walkers run over the same bytes, and every name either of them reports is collected.
    WavChunks::forEach (file.getData(), file.getSize(), add);
    AiffChunks::forEach (file.getData(), file.getSize(), add);
    return names;
}

// The first frames, up to as many as either reader counts, as the reader gives them.
juce::AudioBuffer<float> firstFrames (juce::AudioFormatReader& reader, juce::int64 frames)
{
    juce::AudioBuffer<float> buffer (static_cast<int> (reader.numChannels), static_cast<int> (frames));
    // Cleared, so frames a reader does not fill compare as zero on both sides.
    buffer.clear();
    reader.read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
    return buffer;
}

class SoundOnlyFile : public ::testing::TestWithParam<LayoutCase>
{
};
} // namespace

TEST_P (SoundOnlyFile, GivesTheReaderTheFormatAndSamplesOfTheBytes)
{
    const auto& c = GetParam();
    const auto rebuilt = soundOnly (c.bytes);

    // Any chunk outside these five means something besides the sound survived the rebuild.
    for (const auto& name : chunksIn (rebuilt))
        EXPECT_TRUE (name == "fmt " || name == "data" || name == "FVER" || name == "COMM" || name == "SSND") << '"' << name << '"';

    const auto original = readerOf (c.bytes);
    const auto fromRebuilt = readerOf (rebuilt);
    // The rebuild must neither make an unreadable file readable nor the reverse.
    ASSERT_EQ (original != nullptr, c.read);
    ASSERT_EQ (fromRebuilt != nullptr, c.read);
    // Rows the reader rejects end here, having checked only the chunk names and that both are
    // refused.
    if (! c.read)
        return;

    EXPECT_EQ (fromRebuilt->sampleRate, original->sampleRate);
    EXPECT_EQ (fromRebuilt->numChannels, original->numChannels);
    EXPECT_EQ (fromRebuilt->bitsPerSample, original->bitsPerSample);
    EXPECT_EQ (fromRebuilt->usesFloatingPointData, original->usesFloatingPointData);

    constexpr juce::int64 framesCompared = 64;
    // At most 64 frames are compared. aiff_plain declares 32, so exactly 32 are compared there.
    const auto frames = std::min (framesCompared, original->lengthInSamples);
    ASSERT_GT (frames, 0);
    // If the original has 32 frames, the rebuilt file must also report exactly 32. If the original
    // has 64 or more, the rebuilt file must have at least 64.
    EXPECT_EQ (std::min (framesCompared, fromRebuilt->lengthInSamples), frames);

    const auto expected = firstFrames (*original, frames);
    const auto actual = firstFrames (*fromRebuilt, frames);
    for (int channel = 0; channel < expected.getNumChannels(); ++channel)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            ASSERT_EQ (actual.getSample (channel, i), expected.getSample (channel, i)) << "channel " << channel << ", frame " << i;
}

// The rows are built once here, and each one is named after its first field.
INSTANTIATE_TEST_SUITE_P (Layouts, SoundOnlyFile, ::testing::ValuesIn (layouts()), NamedAfterRow{});
