#include "WavChunks.h"

#include <algorithm>

namespace
{
// Reads little-endian fields as the framework's stream does: a field that runs past the end
// of the bytes reads as zero.
struct Fields
{
    Fields (const void* data, size_t numBytes)
        : bytes (static_cast<const unsigned char*> (data)), size (static_cast<juce::int64> (numBytes))
    {
    }

    juce::uint64 at (juce::int64 offset, int width) const noexcept
    {
        if (offset < 0 || offset > size - width)
            return 0;

        juce::uint64 value = 0;
        for (int i = width; --i >= 0;)
            value = (value << 8) | bytes[offset + i];
        return value;
    }

    juce::uint32 word (juce::int64 offset) const noexcept { return static_cast<juce::uint32> (at (offset, 4)); }
    juce::int64 wide (juce::int64 offset) const noexcept { return static_cast<juce::int64> (at (offset, 8)); }

    const unsigned char* const bytes;
    const juce::int64 size;
};

// The chunks the reader reads; after any other chunk of length zero it stops.
bool readerKnows (juce::uint32 type) noexcept
{
    for (const auto* name : { "fmt ", "data", "bext", "smpl", "inst", "INST", "cue ", "axml", "iXML", "LIST", "acid", "Trkn" })
        if (type == WavChunks::typeOf (name))
            return true;
    return false;
}
} // namespace

void WavChunks::forEach (const void* data, size_t numBytes, const std::function<void (const Chunk&)>& visit)
{
    const Fields fields (data, numBytes);
    const auto isRf64 = fields.word (0) == typeOf ("RF64");

    if ((! isRf64 && fields.word (0) != typeOf ("RIFF")) || fields.word (8) != typeOf ("WAVE"))
        return;

    constexpr juce::int64 riffStart = 8;
    juce::int64 position = 12;
    juce::uint64 end = static_cast<juce::uint64> (fields.word (4)) + riffStart;
    juce::int64 rf64DataLength = 0;

    if (isRf64)
    {
        // Without its "ds64" chunk an RF64 file states no end, and the reader visits nothing.
        end = 0;

        if (fields.word (position) == typeOf ("ds64"))
        {
            const auto length = fields.word (position + 4);
            if (length < 28)
                return;

            end = static_cast<juce::uint64> (fields.wide (position + 8)) + riffStart;
            rf64DataLength = fields.wide (position + 16);
            position += 8 + static_cast<juce::int64> (length) + (length & 1);
        }
    }

    while (static_cast<juce::uint64> (position) < end && position < fields.size)
    {
        const auto type = fields.word (position);
        const auto declared = static_cast<juce::int64> (fields.word (position + 4));
        const auto start = position + 8;
        const auto length = isRf64 && type == typeOf ("data") && rf64DataLength > 0 ? rf64DataLength : declared;

        visit ({ type, start, length });

        if (length == 0 && ! readerKnows (type))
            break;

        position = length >= fields.size ? fields.size : std::min (fields.size, start + length + (length & 1));
    }
}
