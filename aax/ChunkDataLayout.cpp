/*
 * Encodes and decodes one chunk entry. An entry is a tag letter, an underscore, the identifier and
 * a NUL, padded to 4 bytes, followed by the value. Numbers are written big-endian in a 4- or
 * 8-byte field; strings keep their NUL and are padded to 4. EncodedSize gives the space that
 * WriteEntry checks before writing anything, and ReadEntry walks the same layout under the same
 * size rules.
 */
#include "ChunkDataLayout.h"

#include <algorithm>
#include <cstring>

namespace AAX::ChunkDataLayout
{
namespace
{
using Entry = AAX_CChunkDataParser::Entry;

// Unknown entries are written under a letter the decoder maps back to type none, so a chunk
// decoded and encoded again keeps their identifiers.
constexpr char kNoneTagLetter = 'n';

char TagLetter(AAX_CChunkDataParser::ChunkEntryType type)
{
    switch (type)
    {
        case AAX_CChunkDataParser::kChunkEntryFloat: return 'f';
        case AAX_CChunkDataParser::kChunkEntryInt32: return 'l';
        case AAX_CChunkDataParser::kChunkEntryDouble: return 'd';
        case AAX_CChunkDataParser::kChunkEntryInt16: return 's';
        case AAX_CChunkDataParser::kChunkEntryString: return 'r';
        case AAX_CChunkDataParser::kChunkEntryNone: break;
    }
    // Type none falls through to 'n'. TypeOfTagLetter has no case for 'n', so it maps back to
    // none.
    return kNoneTagLetter;
}

AAX_CChunkDataParser::ChunkEntryType TypeOfTagLetter(unsigned char letter)
{
    switch (letter)
    {
        case 'f': return AAX_CChunkDataParser::kChunkEntryFloat;
        case 'l': return AAX_CChunkDataParser::kChunkEntryInt32;
        case 'd': return AAX_CChunkDataParser::kChunkEntryDouble;
        case 's': return AAX_CChunkDataParser::kChunkEntryInt16;
        case 'r': return AAX_CChunkDataParser::kChunkEntryString;
        default: return AAX_CChunkDataParser::kChunkEntryNone;
    }
}

// Bytes the value occupies in the field, and bytes the field advances the position by.
struct ValueField
{
    size_t valueBytes;
    size_t fieldBytes;
};

ValueField NumericField(AAX_CChunkDataParser::ChunkEntryType type)
{
    switch (type)
    {
        case AAX_CChunkDataParser::kChunkEntryDouble: return {8, 8};
        case AAX_CChunkDataParser::kChunkEntryFloat:
        case AAX_CChunkDataParser::kChunkEntryInt32: return {4, 4};
        // A 16-bit value uses 2 bytes but takes a 4-byte field, so the next entry stays on a
        // multiple of 4.
        case AAX_CChunkDataParser::kChunkEntryInt16: return {2, 4};
        case AAX_CChunkDataParser::kChunkEntryString:
        case AAX_CChunkDataParser::kChunkEntryNone: break;
    }
    return {0, 0};
}

bool IsNumeric(AAX_CChunkDataParser::ChunkEntryType type)
{
    return NumericField(type).fieldBytes != 0;
}

size_t TextSize(size_t length)
{
    // The NUL is counted before padding: a length of 4 takes Pad4(5) = 8 bytes, and a length of 3
    // takes 4.
    return Pad4(length + 1);
}

bool Fits(size_t position, size_t count, size_t size)
{
    // Written as a subtraction so that position + count cannot wrap; a position beyond size fails
    // the first test.
    return position <= size && count <= size - position;
}

void WriteBigEndian(unsigned char* out, uint64_t bits, size_t byteCount)
{
    for (size_t i = 0; i < byteCount; ++i)
        out[i] = static_cast<unsigned char>(bits >> (8 * (byteCount - 1 - i)));
}

uint64_t ReadBigEndian(const unsigned char* in, size_t byteCount)
{
    uint64_t bits = 0;
    for (size_t i = 0; i < byteCount; ++i)
        bits = (bits << 8) | in[i];
    return bits;
}

const char* AsText(const unsigned char* bytes)
{
    return reinterpret_cast<const char*>(bytes);
}
} // namespace

size_t EncodedSize(const Entry& entry)
{
    // For identifier "gain", the head is Pad4(2 + 4 + 1) = 8 bytes, so a float entry takes 8 + 4 =
    // 12.
    const size_t head = Pad4(2 + size_t{entry.mIdentifier.Length()} + 1);
    if (entry.mType == AAX_CChunkDataParser::kChunkEntryString)
        return head + TextSize(entry.mText.Length());
    return head + NumericField(entry.mType).fieldBytes;
}

bool WriteEntry(const Entry& entry, unsigned char* data, size_t size, size_t& position)
{
    const size_t entrySize = EncodedSize(entry);
    if (!Fits(position, entrySize, size))
        return false;

    unsigned char* out = data + position;
    out[0] = static_cast<unsigned char>(TagLetter(entry.mType));
    out[1] = '_';
    const size_t identifierLength = entry.mIdentifier.Length();
    // Neither the NUL nor the padding is written; the bytes must already be zero.
    std::memcpy(out + 2, entry.mIdentifier.Text(), identifierLength);

    unsigned char* value = out + Pad4(2 + identifierLength + 1);
    if (entry.mType == AAX_CChunkDataParser::kChunkEntryString)
        std::memcpy(value, entry.mText.Text(), entry.mText.Length());
    else
        WriteBigEndian(value, entry.mNumber, NumericField(entry.mType).valueBytes);

    position += entrySize;
    return true;
}

std::optional<Entry> ReadEntry(const unsigned char* data, size_t size, size_t& position)
{
    const unsigned char* text = data + position;
    const auto* textEnd = static_cast<const unsigned char*>(
        std::memchr(text, 0, std::min(size - position, kTextWindow)));
    if (textEnd == nullptr)
        return std::nullopt;

    const size_t textLength = static_cast<size_t>(textEnd - text);
    Entry entry;
    // An empty text has its NUL as first character, which selects no type.
    entry.mType = TypeOfTagLetter(text[0]);
    if (textLength > 2)
        entry.mIdentifier.SetText(AsText(text + 2));

    // This adds padding to position + text rather than to the text alone, which is equivalent
    // because entries start at multiples of 4. Example: position 12 with text "f_gain" gives
    // Pad4(12 + 6 + 1) = 20.
    size_t next = Pad4(position + textLength + 1);
    if (IsNumeric(entry.mType))
    {
        const ValueField field = NumericField(entry.mType);
        if (!Fits(next, field.valueBytes, size))
            return std::nullopt;
        entry.mNumber = ReadBigEndian(data + next, field.valueBytes);
        next += field.fieldBytes;
    }
    else if (entry.mType == AAX_CChunkDataParser::kChunkEntryString)
    {
        if (next >= size)
            return std::nullopt;
        // A string value with no NUL before size fails the read, and position stays unchanged.
        const auto* valueEnd = static_cast<const unsigned char*>(std::memchr(data + next, 0, size - next));
        if (valueEnd == nullptr)
            return std::nullopt;
        entry.mText.SetText(AsText(data + next));
        next += TextSize(static_cast<size_t>(valueEnd - (data + next)));
    }

    // For type none, next lies just past the padded text, so an unknown entry is stepped over
    // without a value.
    position = next;
    return entry;
}
} // namespace AAX::ChunkDataLayout
