/*
 * Encodes a list of typed, named entries into a self-describing chunk and decodes one back,
 * keeping the entries in mEntries. The Append methods add entries. GetChunkData sizes them with
 * ComputeChunkDataSize and writes each one after the header through ChunkDataLayout.
 * ParseChunkData clears the list and reads entries until the data ends or one fails to decode.
 * Look-ups go through IndexOfIdentifier, whose mLastHitIndex cursor is shared state: each hit
 * moves it, and RemoveAllEntries resets it along with the version.
 */
#include "AAX_CChunkDataParser.h"

#include "AAX_HostServices.h"
#include "ChunkDataLayout.h"
#include "HostChunkRecord.h"

#include <cstring>

namespace
{
// The result GetChunkData gives when the size is below the header or the entries do not fit; the
// record's dataSize is then left as it was.
constexpr int32_t kEncodingFailed = -333;
constexpr int32_t kErrorTracePriority = 0x8000000;

// Reinterprets the bytes of one value as another type of the same size, so mNumber holds a
// double's or an int32's bits unchanged; memcpy avoids the aliasing a pointer cast would need.
template <typename Out, typename In>
Out BitCast(const In& in)
{
    static_assert(sizeof(Out) == sizeof(In));
    Out out;
    std::memcpy(&out, &in, sizeof(out));
    return out;
}
} // namespace

AAX_CChunkDataParser::~AAX_CChunkDataParser() = default;

void AAX_CChunkDataParser::RemoveAllEntries()
{
    mEntries.clear();
    // An index into the old entries would mean nothing now; -1 makes the next search start at
    // index 0.
    mLastHitIndex = -1;
    // -1 stands for no chunk decoded, as Version reports.
    mVersion = -1;
}

void AAX_CChunkDataParser::AppendDouble(const char* identifier, double value)
{
    // The double is kept as its raw 64 bits, so LookUpDouble returns exactly the same bit pattern.
    Append(identifier, kChunkEntryDouble, BitCast<uint64_t>(value), {});
}

void AAX_CChunkDataParser::AppendInt32(const char* identifier, int32_t value)
{
    // Going through uint32_t zero-extends into mNumber: -1 is stored as 0xFFFFFFFF, not as a
    // sign-extended 64-bit pattern.
    Append(identifier, kChunkEntryInt32, BitCast<uint32_t>(value), {});
}

void AAX_CChunkDataParser::AppendString(const char* identifier, const AAX_CString& value)
{
    // A string entry's number is 0; its value lives only in mText.
    Append(identifier, kChunkEntryString, 0, value);
}

void AAX_CChunkDataParser::Append(const char* identifier, ChunkEntryType type, uint64_t number,
                                  const AAX_CString& text)
{
    mEntries.push_back({type, AAX_CString(identifier), number, text});
}

int32_t AAX_CChunkDataParser::ComputeChunkDataSize() const
{
    // The running sum is unsigned, so a wrap is well defined; the cast back to int32_t can then
    // come out negative or smaller than the header, which GetChunkData rejects.
    uint32_t size = sizeof(AAX::ChunkDataLayout::kHeader);
    for (const Entry& entry : mEntries)
        size += static_cast<uint32_t>(AAX::ChunkDataLayout::EncodedSize(entry));
    return static_cast<int32_t>(size);
}

int32_t AAX_CChunkDataParser::GetChunkData(HostChunkRecord& record) const
{
    const int32_t size = ComputeChunkDataSize();
    // A negative or too-small size can only come from a wrapped sum.
    if (size < static_cast<int32_t>(sizeof(AAX::ChunkDataLayout::kHeader)))
        return kEncodingFailed;

    unsigned char* data = record.data();
    // Zeroing the whole area first means any byte WriteEntry does not set within the size is zero.
    std::memset(data, 0, static_cast<size_t>(size));
    std::memcpy(data, AAX::ChunkDataLayout::kHeader, sizeof(AAX::ChunkDataLayout::kHeader));
    // WriteEntry advances position past each entry it writes, so the next entry follows directly.
    size_t position = sizeof(AAX::ChunkDataLayout::kHeader);
    for (const Entry& entry : mEntries)
    {
        // Only a size that wrapped past 32 bits can be too small for the entries.
        if (!AAX::ChunkDataLayout::WriteEntry(entry, data, static_cast<size_t>(size), position))
        {
            hostTrace(kErrorTracePriority, "AAX_CChunkDataParser::GetChunkData ERROR: %s",
                      "aborting: chunk data will overflow buffer");
            return kEncodingFailed;
        }
    }
    // Set only once every entry is written, so a failed encoding never reports a size.
    record.dataSize = size;
    return 0;
}

void AAX_CChunkDataParser::ParseChunkData(const HostChunkRecord& record)
{
    // Clearing comes first, so a rejected record still leaves the parser empty, though holding the
    // record's version.
    RemoveAllEntries();
    mVersion = record.version;

    const unsigned char* data = record.data();
    // Data shorter than the header, or with a different header, yields no entries.
    if (record.dataSize < static_cast<int32_t>(sizeof(AAX::ChunkDataLayout::kHeader))
        || std::memcmp(data, AAX::ChunkDataLayout::kHeader, sizeof(AAX::ChunkDataLayout::kHeader)) != 0)
        return;

    const auto size = static_cast<size_t>(record.dataSize);
    size_t position = sizeof(AAX::ChunkDataLayout::kHeader);
    // ReadEntry advances position, so the loop ends when the data is used up or an entry fails.
    while (position < size)
    {
        // Past an entry that does not fit, nothing tells where the next one starts.
        auto entry = AAX::ChunkDataLayout::ReadEntry(data, size, position);
        if (!entry)
            return;
        mEntries.push_back(std::move(*entry));
    }
}

// Searches from the entry after the last hit and wraps around, testing each entry at most once.
// With 3 entries and mLastHitIndex 1, the order is 2, 0, 1.
int32_t AAX_CChunkDataParser::IndexOfIdentifier(const AAX_CString& identifier)
{
    const auto count = static_cast<int32_t>(mEntries.size());
    // A cursor on or past the last entry restarts at 0. With no entries, count - 1 is -1, so the
    // cursor resets, the loop never runs, and the modulo is never taken by zero.
    if (mLastHitIndex >= count - 1)
        mLastHitIndex = -1;

    const int32_t start = mLastHitIndex + 1;
    for (int32_t step = 0; step < count; ++step)
    {
        const int32_t index = (start + step) % count;
        if (std::strcmp(mEntries[static_cast<size_t>(index)].mIdentifier.Text(), identifier.Text()) == 0)
        {
            // Only a hit moves the cursor; a miss leaves it where it was.
            mLastHitIndex = index;
            return index;
        }
    }
    return -1;
}

const AAX_CChunkDataParser::Entry* AAX_CChunkDataParser::FindEntryOfType(const char* identifier,
                                                                          ChunkEntryType type)
{
    // A hit of the wrong type still moves the cursor, even though null comes back.
    const int32_t index = IndexOfIdentifier(AAX_CString(identifier));
    if (index < 0 || mEntries[static_cast<size_t>(index)].mType != type)
        return nullptr;
    return &mEntries[static_cast<size_t>(index)];
}

bool AAX_CChunkDataParser::LookUpDouble(const char* identifier, double& value)
{
    const Entry* entry = FindEntryOfType(identifier, kChunkEntryDouble);
    if (entry == nullptr)
        return false;
    value = BitCast<double>(entry->mNumber);
    return true;
}

bool AAX_CChunkDataParser::LookUpInt32(const char* identifier, int32_t& value)
{
    const Entry* entry = FindEntryOfType(identifier, kChunkEntryInt32);
    if (entry == nullptr)
        return false;
    // Takes only the low 32 bits, undoing the zero extension AppendInt32 applied.
    value = BitCast<int32_t>(static_cast<uint32_t>(entry->mNumber));
    return true;
}

bool AAX_CChunkDataParser::LookUpString(const char* identifier, AAX_IString& value)
{
    const Entry* entry = FindEntryOfType(identifier, kChunkEntryString);
    if (entry == nullptr)
        return false;
    value.AssignFrom(entry->mText);
    return true;
}
