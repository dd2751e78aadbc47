/*
 * Serialises a mono sequence of doubles into RIFF/WAVE bytes in memory, then writes them in one
 * go. encode appends the RIFF header with a size placeholder, the fmt chunk and the data chunk. In
 * the data chunk, each sample goes through appendSample once per channel. encode then pads the
 * data, appends the INFO list and patches the RIFF size. write reports the stream's state after
 * closing.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace
{
constexpr std::uint16_t pcmFormatCode = 1;
constexpr std::uint16_t ieeeFloatFormatCode = 3;
constexpr std::uint32_t fmtChunkSize = 16;

// The generator's name fills the INFO list's only entry, NUL-terminated and even in length,
// which makes the LIST body exactly 24 bytes: "INFO", the ISFT header and 12 bytes of text.
constexpr char softwareName[] = "Vexla irgen";
static_assert (sizeof (softwareName) == 12, "the INFO text must keep the LIST body at 24 bytes");

void appendTag (std::vector<std::uint8_t>& bytes, const char* tag)
{
    // Copies exactly four characters, so the tag must have at least four.
    bytes.insert (bytes.end(), tag, tag + 4);
}

void appendLittleEndian (std::vector<std::uint8_t>& bytes, std::uint32_t value, int numBytes)
{
    // Low byte first: 0x123456 with numBytes 3 gives 56 34 12. For a negative 24-bit value, the
    // lower three bytes of its two's complement are kept.
    for (int i = 0; i < numBytes; ++i)
        bytes.push_back (static_cast<std::uint8_t> ((value >> (8 * i)) & 0xffu));
}

void appendU16 (std::vector<std::uint8_t>& bytes, std::uint16_t value) { appendLittleEndian (bytes, value, 2); }
void appendU32 (std::vector<std::uint8_t>& bytes, std::uint32_t value) { appendLittleEndian (bytes, value, 4); }

void appendInfoList (std::vector<std::uint8_t>& bytes)
{
    appendTag (bytes, "LIST");
    appendU32 (bytes, 4 + 8 + sizeof (softwareName));
    appendTag (bytes, "INFO");
    appendTag (bytes, "ISFT");
    // The text is 12 bytes, an even length, so this chunk needs no pad byte.
    appendU32 (bytes, sizeof (softwareName));
    bytes.insert (bytes.end(), softwareName, softwareName + sizeof (softwareName));
}
} // namespace

WavWriter::WavWriter (SampleFormat formatToUse, int channels, int rate)
    : format (formatToUse), numChannels (channels), sampleRate (rate)
{
}

int WavWriter::bytesPerSample() const
{
    return format == SampleFormat::float32 ? 4 : 3;
}

void WavWriter::appendSample (std::vector<std::uint8_t>& bytes, double sample) const
{
    // Out-of-range samples are clipped to full scale in both formats.
    const auto clamped = std::clamp (sample, -1.0, 1.0);
    if (format == SampleFormat::float32)
    {
        const auto value = static_cast<float> (clamped);
        std::uint32_t bits = 0;
        // memcpy copies the float's bit pattern unchanged into an integer for little-endian
        // output.
        std::memcpy (&bits, &value, sizeof (bits));
        appendU32 (bytes, bits);
        return;
    }
    // 8388607 is 2^23 - 1, so plus and minus 1 map to plus and minus 8388607. lround rounds halves
    // away from zero: 0.5 gives 4194304.
    const auto value = static_cast<std::int32_t> (std::lround (clamped * 8388607.0));
    appendLittleEndian (bytes, static_cast<std::uint32_t> (value), 3);
}

std::vector<std::uint8_t> WavWriter::encode (const std::vector<double>& samples) const
{
    // Stereo float32 gives 8 bytes per frame; mono pcm24 gives 3.
    const auto blockAlign = static_cast<std::uint32_t> (numChannels * bytesPerSample());
    // Example: 24001 mono pcm24 frames give 72003 bytes, which is odd, so a pad byte follows.
    const auto dataSize = static_cast<std::uint32_t> (samples.size()) * blockAlign;

    std::vector<std::uint8_t> bytes;
    bytes.reserve (dataSize + 128);

    appendTag (bytes, "RIFF");
    appendU32 (bytes, 0); // patched once the size is known
    appendTag (bytes, "WAVE");

    appendTag (bytes, "fmt ");
    appendU32 (bytes, fmtChunkSize);
    appendU16 (bytes, format == SampleFormat::float32 ? ieeeFloatFormatCode : pcmFormatCode);
    appendU16 (bytes, static_cast<std::uint16_t> (numChannels));
    appendU32 (bytes, static_cast<std::uint32_t> (sampleRate));
    // Byte rate: 44100 Hz at 8 bytes per frame is 352800.
    appendU32 (bytes, static_cast<std::uint32_t> (sampleRate) * blockAlign);
    appendU16 (bytes, static_cast<std::uint16_t> (blockAlign));
    appendU16 (bytes, static_cast<std::uint16_t> (bytesPerSample() * 8));

    appendTag (bytes, "data");
    appendU32 (bytes, dataSize);
    for (const auto sample : samples)
        for (int channel = 0; channel < numChannels; ++channel)
            appendSample (bytes, sample);
    // The pad byte counts towards the RIFF size but not towards the data chunk's size.
    if (dataSize % 2 != 0)
        bytes.push_back (0);

    appendInfoList (bytes);

    // The RIFF size leaves out the "RIFF" tag and its own size field.
    const auto riffSize = static_cast<std::uint32_t> (bytes.size() - 8);
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t> (4 + i)] = static_cast<std::uint8_t> ((riffSize >> (8 * i)) & 0xffu);
    return bytes;
}

bool WavWriter::write (const std::string& path, const std::vector<double>& samples) const
{
    const auto bytes = encode (samples);
    std::ofstream out (path, std::ios::binary | std::ios::trunc);
    out.write (reinterpret_cast<const char*> (bytes.data()), static_cast<std::streamsize> (bytes.size()));
    // Closing first lets a failure while flushing show in the stream state.
    out.close();
    return static_cast<bool> (out);
}
