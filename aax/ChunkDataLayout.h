#pragma once

#include "AAX_CChunkDataParser.h"

#include <cstddef>
#include <optional>

// The byte layout of one controls-state chunk entry, shared by the parser's encoder and decoder.
// Positions count from the start of the data area; an entry starts at a multiple of 4.
namespace AAX::ChunkDataLayout
{
inline constexpr unsigned char kHeader[4] = {1, 1, 1, 1};

// Tag, identifier and NUL together: identifiers longer than 252 bytes cannot be decoded.
inline constexpr size_t kTextWindow = 255;

constexpr size_t Pad4(size_t x)
{
    return (x + 3) & ~size_t{3};
}

// Tag, identifier, NUL, padding and the value field with its own padding.
size_t EncodedSize(const AAX_CChunkDataParser::Entry& entry);

// Writes the entry at position into zeroed bytes, leaving its padding as it is, and moves
// position past it. When the entry would end beyond size, writes nothing and returns false.
bool WriteEntry(const AAX_CChunkDataParser::Entry& entry, unsigned char* data, size_t size, size_t& position);

// Reads the entry at position, which must lie below size, and moves position past it. Reads no
// byte at or beyond size, nor beyond the text window; an entry that would need to is not
// returned, and position stays.
std::optional<AAX_CChunkDataParser::Entry> ReadEntry(const unsigned char* data, size_t size, size_t& position);
} // namespace AAX::ChunkDataLayout
