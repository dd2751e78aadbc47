#include "WavChunks.h"

#include <algorithm>
#include <vector>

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

// The reader takes a format's common fields from the sixteen bytes after the chunk's header, even
// when the chunk is declared shorter and they run on into whatever follows it.
constexpr juce::int64 formatFieldBytes = 16;

// An RF64 file's "ds64" chunk: the RIFF and data sizes the reader takes, then the sample count
// and table length it skips. The reader visits nothing of a file whose chunk is shorter.
constexpr juce::int64 ds64Start = 12;
constexpr juce::int64 ds64Bytes = 28;

// The part of [start, start + length) the bytes hold, with its pad byte when it is whole and of
// odd length.
void writeHeld (juce::MemoryOutputStream& out, const Fields& fields, juce::int64 start, juce::int64 length)
{
    const auto held = std::max (juce::int64 { 0 }, std::min (length, fields.size - start));
    if (held > 0)
        out.write (fields.bytes + start, static_cast<size_t> (held));
    if (held == length && (length & 1) != 0)
        out.writeByte (0);
}

// The reader takes its format from every format chunk it visits, in turn (an earlier one may
// leave float samples set), and its samples from the last data chunk, counted in frames of the
// format read before it.
std::vector<WavChunks::Chunk> soundChunks (const void* data, size_t numBytes)
{
    std::vector<WavChunks::Chunk> kept;
    WavChunks::forEach (data, numBytes, [&] (const WavChunks::Chunk& chunk)
    {
        const auto isData = [] (const WavChunks::Chunk& c) { return c.type == WavChunks::typeOf ("data"); };
        if (isData (chunk))
            kept.erase (std::remove_if (kept.begin(), kept.end(), isData), kept.end());
        if (isData (chunk) || chunk.type == WavChunks::typeOf ("fmt "))
            kept.push_back (chunk);
    });
    return kept;
}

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

juce::MemoryBlock WavChunks::soundOnly (const void* data, size_t numBytes)
{
    const Fields fields (data, numBytes);
    const auto isRf64 = fields.word (0) == typeOf ("RF64");

    if ((! isRf64 && fields.word (0) != typeOf ("RIFF")) || fields.word (8) != typeOf ("WAVE"))
        return {};

    // The sizes the header states are filled in once the file is complete.
    juce::MemoryOutputStream out;
    out.write (isRf64 ? "RF64" : "RIFF", 4);
    out.writeInt (-1);
    out.write ("WAVE", 4);

    const auto hasDs64 = isRf64 && fields.word (ds64Start) == typeOf ("ds64") && fields.word (ds64Start + 4) >= ds64Bytes;
    if (hasDs64)
    {
        out.write ("ds64", 4);
        out.writeInt (static_cast<int> (ds64Bytes));
        out.writeInt64 (0);
        out.writeInt64 (fields.wide (ds64Start + 16));
        out.writeRepeatedByte (0, static_cast<size_t> (ds64Bytes - 16));
    }

    for (const auto& chunk : soundChunks (data, numBytes))
    {
        const auto isFormat = chunk.type == typeOf ("fmt ");
        const auto length = isFormat ? std::max (chunk.length, formatFieldBytes) : chunk.length;
        out.writeInt (static_cast<int> (chunk.type));
        out.writeInt (static_cast<int> (isFormat ? static_cast<juce::uint32> (length) : fields.word (chunk.start - 4)));
        writeHeld (out, fields, chunk.start, length);
    }

    auto file = out.getMemoryBlock();
    constexpr juce::int64 riffStart = 8;
    const auto riffBytes = static_cast<juce::int64> (file.getSize()) - riffStart;

    if (hasDs64)
    {
        const auto bytes = juce::ByteOrder::swapIfBigEndian (riffBytes);
        file.copyFrom (&bytes, ds64Start + 8, sizeof bytes);
    }
    else if (! isRf64)
    {
        const auto bytes = juce::ByteOrder::swapIfBigEndian (static_cast<juce::uint32> (riffBytes));
        file.copyFrom (&bytes, 4, sizeof bytes);
    }

    return file;
}
