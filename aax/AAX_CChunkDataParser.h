#pragma once

#include "AAX_CString.h"

#include <cstdint>
#include <vector>

struct HostChunkRecord;

// Named, typed values to and from the data of the controls-state chunk. The data describes
// itself: a 01 01 01 01 header, then one entry per value, each a two-character type tag, the
// identifier with its NUL, zero padding to a 4-byte boundary and a big-endian value field.
// No locks: one owner uses a parser at a time, and even the look-ups change its state.
class AAX_CChunkDataParser
{
public:
    enum ChunkEntryType : int32_t
    {
        kChunkEntryNone = 0, // only from decoding an unknown tag
        kChunkEntryFloat = 1,
        kChunkEntryInt32 = 2,
        kChunkEntryDouble = 3,
        kChunkEntryInt16 = 4,
        kChunkEntryString = 5
    };

    struct Entry
    {
        ChunkEntryType mType = kChunkEntryNone;
        AAX_CString mIdentifier;
        // The value's bits: all 64 for a double, the low 32 for a float or int32, the low 16
        // for an int16, the rest zero; 0 for string entries and entries of type none.
        uint64_t mNumber = 0;
        AAX_CString mText;
    };

    AAX_CChunkDataParser() = default;
    virtual ~AAX_CChunkDataParser();

    void RemoveAllEntries();

    // No check for an identifier already present: duplicates are kept and found in turn.
    void AppendDouble(const char* identifier, double value);
    void AppendInt32(const char* identifier, int32_t value);
    void AppendString(const char* identifier, const AAX_CString& value);

    // The data size the entries encode to, header included. 32-bit arithmetic: beyond 2 GiB it
    // wraps, which GetChunkData catches.
    int32_t ComputeChunkDataSize() const;

    // Writes the data into the record's data area, which must hold ComputeChunkDataSize() bytes,
    // and sets its dataSize. Returns 0, or -333 when the entries do not fit the computed size;
    // nothing is ever written beyond it.
    int32_t GetChunkData(HostChunkRecord& record) const;

    // Replaces the entries by those decoded from the record, reading at most its dataSize bytes,
    // and takes its version. Never fails: decoding stops at the first entry that runs past the
    // data or whose tag and identifier have no NUL within 255 bytes, keeping what came before.
    void ParseChunkData(const HostChunkRecord& record);

    // True, with the value written out, when the identifier names an entry of the wanted type;
    // otherwise the output is untouched. A null identifier counts as empty. Each search starts
    // after the previous hit, so reading values back in the order they were written compares
    // one identifier per look-up, and entries sharing an identifier come back in turn.
    bool LookUpDouble(const char* identifier, double& value);
    bool LookUpInt32(const char* identifier, int32_t& value);
    bool LookUpString(const char* identifier, AAX_IString& value);

    // The index of the next entry with this identifier, wrapping around, or -1.
    int32_t IndexOfIdentifier(const AAX_CString& identifier);

    // The version of the chunk last decoded; -1 after a reset.
    int32_t Version() const { return mVersion; }

    const std::vector<Entry>& Entries() const { return mEntries; }

private:
    void Append(const char* identifier, ChunkEntryType type, uint64_t number, const AAX_CString& text);
    const Entry* FindEntryOfType(const char* identifier, ChunkEntryType type);

    int32_t mLastHitIndex = -1;
    int32_t mVersion = -1;
    std::vector<Entry> mEntries;
};
