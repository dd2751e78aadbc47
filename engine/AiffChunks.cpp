#include "AiffChunks.h"

#include <algorithm>
#include <array>

namespace
{
constexpr juce::uint32 aifcVersion = 0xa2805140;

// What the framework's AIFF reader makes of the chunks it visits, up to where it stops. It stops
// after a version chunk of another version, after a common chunk whose rate it does not read,
// and at a chunk it does not know once it has seen a version, a common and a sound chunk.
struct ReaderModel
{
    ReaderModel (const void* dataToUse, size_t numBytesToUse)
        : data (dataToUse), numBytes (numBytesToUse), size (static_cast<juce::int64> (numBytesToUse))
    {
    }

    void visit (const AiffChunks::Chunk& chunk)
    {
        if (stopped)
            return;

        if (chunk.type == WavChunks::typeOf ("FVER"))
            readVersion (chunk);
        else if (chunk.type == WavChunks::typeOf ("COMM"))
            readCommon (chunk);
        else if (chunk.type == WavChunks::typeOf ("SSND"))
            readSound (chunk);
        else if (! isMetadata (chunk.type))
            stopped = hasVersion && hasCommon && hasSound;
    }

    static bool isMetadata (juce::uint32 type)
    {
        for (const auto* name : { "MARK", "COMT", "INST", "basc", "cate" })
            if (type == WavChunks::typeOf (name))
                return true;
        return false;
    }

    juce::uint32 field (juce::int64 offset, int width) const { return AiffChunks::bigEndianAt (data, numBytes, offset, width); }

    void readVersion (const AiffChunks::Chunk& chunk)
    {
        hasVersion = true;
        const auto version = field (chunk.start, 4);
        stopped = version != 0 && version != aifcVersion;
    }

    // The reader reads the fields whatever length the chunk declares; the sample kind only from
    // a chunk longer than the 18 bytes of a plain AIFF one. It refuses a kind it does not know.
    void readCommon (const AiffChunks::Chunk& chunk)
    {
        hasCommon = true;
        channels = static_cast<juce::uint16> (field (chunk.start, 2));
        frames = static_cast<juce::int32> (field (chunk.start + 2, 4));
        bits = static_cast<juce::uint16> (field (chunk.start + 6, 2));

        std::array<unsigned char, 10> rateRead {};
        for (size_t i = 0; i < rateRead.size(); ++i)
            rateRead[i] = static_cast<unsigned char> (field (chunk.start + 8 + static_cast<juce::int64> (i), 1));

        if (rateRead[0] != 0x40 || rateRead[1] > 0x1c)
        {
            stopped = true;
            return;
        }

        rate = rateRead;
        hasRate = true;

        constexpr juce::int64 plainCommonBytes = 18;
        if (chunk.length <= plainCommonBytes)
        {
            littleEndian = false;
            return;
        }

        const auto kind = juce::ByteOrder::swap (field (chunk.start + plainCommonBytes, 4));
        if (kind == WavChunks::typeOf ("NONE") || kind == WavChunks::typeOf ("twos"))
            littleEndian = false;
        else if (kind == WavChunks::typeOf ("sowt"))
            littleEndian = true;
        else if (kind == WavChunks::typeOf ("fl32") || kind == WavChunks::typeOf ("FL32"))
        {
            littleEndian = false;
            floats = true;
        }
        else
        {
            hasRate = false;
            stopped = true;
        }
    }

    // Each sound chunk after a common chunk cuts the frame count to the frames its declared
    // length, header included, holds; a common chunk after it states the count afresh.
    void readSound (const AiffChunks::Chunk& chunk)
    {
        hasSound = true;
        soundStart = chunk.start + 8 + static_cast<juce::int32> (field (chunk.start, 4));

        if (hasCommon)
            frames = bytesPerFrame() > 0 ? std::min (frames, chunk.length / bytesPerFrame()) : 0;
    }

    juce::int64 bytesPerFrame() const { return static_cast<juce::int64> ((static_cast<unsigned int> (channels) * bits) >> 3); }

    // The bytes the reader can read as samples: from where the sound starts (the start of the
    // bytes for an offset before it), no more than the frame count covers.
    juce::int64 soundBytesRead() const
    {
        return std::min (size - soundFrom(), std::max (juce::int64 { 0 }, frames) * bytesPerFrame());
    }

    juce::int64 soundFrom() const { return juce::jlimit (juce::int64 { 0 }, size, soundStart); }

    const void* data;
    size_t numBytes;
    juce::int64 size;

    bool stopped = false, hasVersion = false, hasCommon = false, hasSound = false, hasRate = false;
    bool littleEndian = false, floats = false;
    juce::uint16 channels = 0, bits = 0;
    juce::int64 frames = 0;
    std::array<unsigned char, 10> rate {};
    juce::int64 soundStart = 0;
};

void writeChunkHeader (juce::MemoryOutputStream& out, const char* type, juce::uint32 length)
{
    out.write (type, 4);
    out.writeIntBigEndian (static_cast<int> (length));
}

// A common chunk of the reader's fields, naming a sample kind when given one. The reader takes
// float samples from any common chunk that names them and keeps them, so the form states floats
// in one chunk and a byte order in the next.
void writeCommon (juce::MemoryOutputStream& out, const ReaderModel& reader, const char* kind)
{
    writeChunkHeader (out, "COMM", kind != nullptr ? 24 : 18);
    out.writeShortBigEndian (static_cast<short> (reader.channels));
    out.writeIntBigEndian (static_cast<int> (reader.frames));
    out.writeShortBigEndian (static_cast<short> (reader.bits));
    out.write (reader.rate.data(), reader.rate.size());

    if (kind != nullptr)
    {
        out.write (kind, 4);
        out.writeShortBigEndian (0); // an empty name, padded to an even length
    }
}
} // namespace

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

juce::MemoryBlock AiffChunks::soundOnly (const void* data, size_t numBytes)
{
    // Only the chunks of a form are visited, so bytes that are none leave the model without sound.
    ReaderModel reader (data, numBytes);
    forEach (data, numBytes, [&reader] (const Chunk& chunk) { reader.visit (chunk); });

    if (! reader.hasRate || ! reader.hasSound)
        return {};

    const auto formType = juce::ByteOrder::swap (bigEndianAt (data, numBytes, 8, 4));
    const auto isAifc = formType == WavChunks::typeOf ("AIFC");

    juce::MemoryOutputStream out;
    out.write ("FORM", 4);
    out.writeIntBigEndian (0);
    out.write (isAifc ? "AIFC" : "AIFF", 4);

    if (isAifc)
    {
        writeChunkHeader (out, "FVER", 4);
        out.writeIntBigEndian (static_cast<int> (aifcVersion));
    }

    if (reader.floats)
        writeCommon (out, reader, "fl32");
    if (reader.littleEndian)
        writeCommon (out, reader, "sowt");
    if (! reader.floats && ! reader.littleEndian)
        writeCommon (out, reader, nullptr);

    // The sound chunk declares more bytes than the given bytes hold, so the reader cuts the frame
    // count found above no further than the count of frames those bytes hold, which the checks
    // of what plays cut it to anyway.
    const auto soundBytes = reader.soundBytesRead();
    constexpr juce::int64 offsetAndBlockSizeBytes = 8;
    writeChunkHeader (out, "SSND", static_cast<juce::uint32> (std::min (juce::int64 { 0xffffffff }, reader.size + offsetAndBlockSizeBytes)));
    out.writeIntBigEndian (0);
    out.writeIntBigEndian (0);
    if (soundBytes > 0)
        out.write (static_cast<const char*> (data) + reader.soundFrom(), static_cast<size_t> (soundBytes));

    auto file = out.getMemoryBlock();
    const auto formBytes = juce::ByteOrder::swapIfLittleEndian (static_cast<juce::uint32> (file.getSize() - 8));
    file.copyFrom (&formBytes, 4, sizeof formBytes);
    return file;
}
