#pragma once

#include <cstddef>
#include <cstdint>

// The host's chunk record, a layout the host fixes: a 56-byte head in native byte order, then
// dataSize bytes of chunk data. The host allocates the whole block, so a record is only ever
// reached through a pointer into memory that holds its data area as well.
struct HostChunkRecord
{
    int32_t dataSize;
    int32_t version;
    uint32_t hostFields[3];
    uint32_t chunkID;
    char name[32];

    unsigned char* data() { return reinterpret_cast<unsigned char*>(this) + sizeof(HostChunkRecord); }
    const unsigned char* data() const
    {
        return reinterpret_cast<const unsigned char*>(this) + sizeof(HostChunkRecord);
    }
};

static_assert(offsetof(HostChunkRecord, version) == 4);
static_assert(offsetof(HostChunkRecord, chunkID) == 20);
static_assert(offsetof(HostChunkRecord, name) == 24);
static_assert(sizeof(HostChunkRecord) == 56, "the data area starts at offset 56");
