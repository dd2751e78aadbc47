// Decodes arbitrary bytes as controls-state chunk data, then checks what the decoder kept: every
// entry is found again by identifier in order, and encoding the entries and decoding the result
// gives them back unchanged. Each data area is exactly as large as its data size, so the address
// sanitizer reports any read or write past it.
#include "AAX_CChunkDataParser.h"
#include "FuzzRequire.h"
#include "HostChunkRecord.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

using fuzz_support::require;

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

bool sameEntry(const AAX_CChunkDataParser::Entry& a, const AAX_CChunkDataParser::Entry& b)
{
    return a.mType == b.mType && a.mNumber == b.mNumber
           && std::strcmp(a.mIdentifier.Text(), b.mIdentifier.Text()) == 0
           && std::strcmp(a.mText.Text(), b.mText.Text()) == 0;
}

void requireSameEntries(const AAX_CChunkDataParser& a, const AAX_CChunkDataParser& b)
{
    require(a.Entries().size() == b.Entries().size(), "decoding the encoded entries gives as many entries");
    for (size_t i = 0; i < a.Entries().size(); ++i)
        require(sameEntry(a.Entries()[i], b.Entries()[i]), "decoding the encoded entries gives them back unchanged");
}

// Searching the identifiers in the entries' own order hits each entry in turn, whatever
// duplicates the data holds.
void requireSearchInOrderHitsEachEntry(AAX_CChunkDataParser& parser)
{
    for (size_t i = 0; i < parser.Entries().size(); ++i)
        require(parser.IndexOfIdentifier(parser.Entries()[i].mIdentifier) == static_cast<int32_t>(i),
                "searching the identifiers in order hits each entry in turn");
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
                require(parser.LookUpDouble(identifier, number), "a double entry is found");
                require(std::memcmp(&number, &entry.mNumber, sizeof(number)) == 0, "a double entry keeps its bits");
                break;
            case AAX_CChunkDataParser::kChunkEntryInt32:
                require(parser.LookUpInt32(identifier, integer), "an integer entry is found");
                require(static_cast<uint32_t>(integer) == entry.mNumber, "an integer entry keeps its value");
                break;
            case AAX_CChunkDataParser::kChunkEntryString:
                require(parser.LookUpString(identifier, text), "a string entry is found");
                require(std::strcmp(text.Text(), entry.mText.Text()) == 0, "a string entry keeps its text");
                break;
            default:
                require(!parser.LookUpDouble(identifier, number), "an entry of another type is not found");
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
    require(decoded.Version() == kVersion, "the decoder keeps the record's version");
    requireSearchInOrderHitsEachEntry(decoded);

    const int32_t encodedSize = decoded.ComputeChunkDataSize();
    require(encodedSize >= 4 && encodedSize % 4 == 0, "the encoded size is a positive multiple of four");
    ChunkBlock output(static_cast<size_t>(encodedSize));
    require(decoded.GetChunkData(output.record) == 0, "the decoded entries encode");
    require(output.record.dataSize == encodedSize, "the encoded data fills the computed size");

    AAX_CChunkDataParser again;
    again.ParseChunkData(output.record);
    requireSameEntries(decoded, again);
    requireLookUpsInOrderFindEachValue(again, decoded);

    double number = 0;
    again.LookUpDouble(nullptr, number);
    return 0;
}
