// Decodes arbitrary bytes as controls-state chunk data, then checks what the decoder kept: every
// entry is found again by identifier in order, and encoding the entries and decoding the result
// gives them back unchanged. Each data area is exactly as large as its data size, so the address
// sanitizer reports any read or write past it.
#include "AAX_CChunkDataParser.h"
#include "HostChunkRecord.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace
{
constexpr int32_t kVersion = 0x5A;

// A host block of the record's head and exactly dataSize bytes of data.
class ChunkBlock
{
public:
    explicit ChunkBlock(size_t dataSize)
        : bytes(new unsigned char[sizeof(HostChunkRecord) + dataSize]),
          record(*new (bytes.get()) HostChunkRecord{static_cast<int32_t>(dataSize), kVersion, {}, 0, {}})
    {
    }

    std::unique_ptr<unsigned char[]> bytes;
    HostChunkRecord& record;
};

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool sameEntry(const AAX_CChunkDataParser::Entry& a, const AAX_CChunkDataParser::Entry& b)
{
    return a.mType == b.mType && a.mNumber == b.mNumber
           && std::strcmp(a.mIdentifier.Text(), b.mIdentifier.Text()) == 0
           && std::strcmp(a.mText.Text(), b.mText.Text()) == 0;
}

void requireSameEntries(const AAX_CChunkDataParser& a, const AAX_CChunkDataParser& b)
{
    require(a.Entries().size() == b.Entries().size());
    for (size_t i = 0; i < a.Entries().size(); ++i)
        require(sameEntry(a.Entries()[i], b.Entries()[i]));
}

// Searching the identifiers in the entries' own order hits each entry in turn, whatever
// duplicates the data holds.
void requireSearchInOrderHitsEachEntry(AAX_CChunkDataParser& parser)
{
    for (size_t i = 0; i < parser.Entries().size(); ++i)
        require(parser.IndexOfIdentifier(parser.Entries()[i].mIdentifier) == static_cast<int32_t>(i));
}

// Looked up in order, each entry is found by the look-up of its own type with its own value;
// entries of the other types are hit yet not found.
void requireLookUpsInOrderFindEachValue(AAX_CChunkDataParser& parser, const AAX_CChunkDataParser& expected)
{
    for (const auto& entry : expected.Entries())
    {
        const char* identifier = entry.mIdentifier.Text();
        double number = 0;
        int32_t integer = 0;
        AAX_CString text;
        switch (entry.mType)
        {
            case AAX_CChunkDataParser::kChunkEntryDouble:
                require(parser.LookUpDouble(identifier, number));
                require(std::memcmp(&number, &entry.mNumber, sizeof(number)) == 0);
                break;
            case AAX_CChunkDataParser::kChunkEntryInt32:
                require(parser.LookUpInt32(identifier, integer));
                require(static_cast<uint32_t>(integer) == entry.mNumber);
                break;
            case AAX_CChunkDataParser::kChunkEntryString:
                require(parser.LookUpString(identifier, text));
                require(std::strcmp(text.Text(), entry.mText.Text()) == 0);
                break;
            default:
                require(!parser.LookUpDouble(identifier, number));
                break;
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ChunkBlock input(size);
    std::memcpy(input.record.data(), data, size);
    AAX_CChunkDataParser decoded;
    decoded.ParseChunkData(input.record);
    require(decoded.Version() == kVersion);
    requireSearchInOrderHitsEachEntry(decoded);

    const int32_t encodedSize = decoded.ComputeChunkDataSize();
    require(encodedSize >= 4 && encodedSize % 4 == 0);
    ChunkBlock output(static_cast<size_t>(encodedSize));
    require(decoded.GetChunkData(output.record) == 0);
    require(output.record.dataSize == encodedSize);

    AAX_CChunkDataParser again;
    again.ParseChunkData(output.record);
    requireSameEntries(decoded, again);
    requireLookUpsInOrderFindEachValue(again, decoded);

    double number = 0;
    again.LookUpDouble(nullptr, number);
    return 0;
}
