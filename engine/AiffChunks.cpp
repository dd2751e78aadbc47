#include "AiffChunks.h"

#include <algorithm>

juce::uint32 AiffChunks::bigEndianAt (const void* data, size_t numBytes, juce::int64 offset, int width) noexcept
{
    if (offset < 0 || offset > static_cast<juce::int64> (numBytes) - width)
        return 0;

    const auto* bytes = static_cast<const unsigned char*> (data) + offset;
    juce::uint32 value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

void AiffChunks::forEach (const void* data, size_t numBytes, const std::function<void (const Chunk&)>& visit)
{
    const auto size = static_cast<juce::int64> (numBytes);
    const auto typeAt = [&] (juce::int64 offset) { return juce::ByteOrder::swap (bigEndianAt (data, numBytes, offset, 4)); };

    if (typeAt (0) != WavChunks::typeOf ("FORM")
        || (typeAt (8) != WavChunks::typeOf ("AIFF") && typeAt (8) != WavChunks::typeOf ("AIFC")))
        return;

    // The reader takes the form's length as signed.
    const auto end = 8 + static_cast<juce::int64> (static_cast<juce::int32> (bigEndianAt (data, numBytes, 4, 4)));

    for (juce::int64 position = 12; position < end && position < size;)
    {
        const auto start = position + 8;
        const auto length = static_cast<juce::int64> (bigEndianAt (data, numBytes, position + 4, 4));
        visit ({ typeAt (position), start, length });

        const auto chunkEnd = start + length;
        position = std::min (size, chunkEnd + (chunkEnd & 1));
    }
}
