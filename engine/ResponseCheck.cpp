#include "ResponseCheck.h"

#include "AiffChunks.h"
#include "WavChunks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace ResponseCheck
{
namespace
{
// A reader may claim up to 2^32 - 1 channels of as many bits each, a product only 64 unsigned
// bits hold.
juce::int64 bytesPerFrame (const juce::AudioFormatReader& reader)
{
    return static_cast<juce::int64> (static_cast<juce::uint64> (reader.numChannels) * reader.bitsPerSample / 8);
}

bool hasSupportedSampleSize (const juce::AudioFormatReader& reader)
{
    const auto bits = reader.bitsPerSample;
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

template <typename Field>
Field fieldAt (const void* data, juce::int64 offset)
{
    Field value;
    std::memcpy (&value, static_cast<const char*> (data) + offset, sizeof value);
    return juce::ByteOrder::swapIfBigEndian (value);
}

// The reader takes the rate as a signed 32-bit number and the bit depth as a signed 16-bit one,
// and divides when the depth, seen unsigned, is above 64.
bool holdsDivisionTrap (const void* data, size_t numBytes, const WavChunks::Chunk& format)
{
    constexpr juce::int64 fieldsRead = 16;
    if (format.start + fieldsRead > static_cast<juce::int64> (numBytes))
        return false;

    const auto rate = fieldAt<juce::int32> (data, format.start + 4);
    const auto byteRate = fieldAt<juce::int32> (data, format.start + 8);
    const auto bits = fieldAt<juce::int16> (data, format.start + 14);
    return (bits < 0 || bits > 64) && rate == -1 && byteRate == std::numeric_limits<juce::int32>::min();
}

// An instrument chunk running past the end, or a marker or comment chunk counting more entries
// than it holds (each takes at least eight bytes).
bool isDamagedAiffMetadata (const void* data, juce::int64 numBytes, const AiffChunks::Chunk& chunk)
{
    const auto held = std::min (chunk.length, numBytes - chunk.start);

    if (chunk.type == WavChunks::typeOf ("INST"))
        return chunk.length > held;

    if (chunk.type != WavChunks::typeOf ("MARK") && chunk.type != WavChunks::typeOf ("COMT"))
        return false;

    constexpr juce::int64 countBytes = 2;
    constexpr juce::int64 smallestEntryBytes = 8;
    const auto entries = static_cast<juce::int64> (AiffChunks::bigEndianAt (data, static_cast<size_t> (numBytes), chunk.start, 2));
    return countBytes + entries * smallestEntryBytes > held;
}
} // namespace

bool mayBeParsed (const void* data, size_t numBytes)
{
    auto safe = true;

    WavChunks::forEach (data, numBytes, [&] (const WavChunks::Chunk& chunk)
    {
        if (chunk.type == WavChunks::typeOf ("fmt ") && holdsDivisionTrap (data, numBytes, chunk))
            safe = false;
    });

    return safe;
}

size_t readableBytes (const void* data, size_t numBytes)
{
    const auto size = static_cast<juce::int64> (numBytes);
    auto readable = size;
    constexpr juce::int64 headerBytes = 8;

    AiffChunks::forEach (data, numBytes, [&] (const AiffChunks::Chunk& chunk)
    {
        if (isDamagedAiffMetadata (data, size, chunk))
            readable = std::min (readable, chunk.start - headerBytes);
    });

    return static_cast<size_t> (readable);
}

bool hasUsableFormat (const juce::AudioFormatReader& reader)
{
    const auto rate = reader.sampleRate;
    const auto frameBytes = bytesPerFrame (reader);

    return reader.numChannels > 0
        && hasSupportedSampleSize (reader)
        && frameBytes > 0 && frameBytes <= largestReadableFrameBytes
        && std::isfinite (rate) && rate > 0.0 && rate <= highestSampleRate;
}

juce::int64 framesPresent (const juce::AudioFormatReader& reader, const void* data, size_t numBytes)
{
    const auto frameBytes = bytesPerFrame (reader);
    if (frameBytes <= 0)
        return 0;

    // The readers take the last data chunk they visit. An AIFF file's samples start where its
    // sound chunk's offset, a signed number, points; one without that chunk holds none, though
    // the reader would read its header as samples.
    const auto size = static_cast<juce::int64> (numBytes);
    auto sampleBytes = size;

    WavChunks::forEach (data, numBytes, [&] (const WavChunks::Chunk& chunk)
    {
        if (chunk.type == WavChunks::typeOf ("data"))
            sampleBytes = std::min (chunk.length, size - chunk.start);
    });

    auto isAiff = false;
    juce::int64 soundBytes = 0;

    AiffChunks::forEach (data, numBytes, [&] (const AiffChunks::Chunk& chunk)
    {
        isAiff = true;

        if (chunk.type == WavChunks::typeOf ("SSND"))
        {
            constexpr juce::int64 offsetAndBlockSizeBytes = 8;
            const auto offset = static_cast<juce::int32> (AiffChunks::bigEndianAt (data, numBytes, chunk.start, 4));
            soundBytes = size - juce::jlimit (juce::int64 { 0 }, size, chunk.start + offsetAndBlockSizeBytes + offset);
        }
    });

    if (isAiff)
        sampleBytes = soundBytes;

    return std::max (juce::int64 { 0 }, std::min (reader.lengthInSamples, sampleBytes / frameBytes));
}

bool hasUsableSamples (const juce::AudioBuffer<float>& response)
{
    for (int channel = 0; channel < response.getNumChannels(); ++channel)
    {
        const auto* samples = response.getReadPointer (channel);

        if (! std::all_of (samples, samples + response.getNumSamples(), [] (float sample) { return std::isfinite (sample); }))
            return false;
    }

    return true;
}
} // namespace ResponseCheck
