/*
 * Parses a PNG held in memory into a RawPng without any colour conversion. read walks the chunks
 * after the signature and checks every chunk's CRC. It takes the size and format from IHDR and
 * appends every IDAT payload, in order, into one zlib stream. That stream is inflated in one call
 * into a buffer sized exactly for the filtered rows. Each row is then unfiltered against the row
 * above, which has already been reconstructed. Any failure returns at once, with error set and
 * whatever fields were filled so far.
 */
#include "RawPng.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace vexla::test
{
namespace
{
std::uint32_t bigEndian (const std::uint8_t* bytes)
{
    // Reads four bytes as a big-endian unsigned value, the byte order of every PNG length,
    // dimension and CRC field.
    return (std::uint32_t { bytes[0] } << 24) | (std::uint32_t { bytes[1] } << 16) | (std::uint32_t { bytes[2] } << 8) | bytes[3];
}

// Returns whichever neighbour is closest to left + up - upLeft, preferring left, then up, on ties.
// Example: left 10, up 20 and upLeft 15 give an estimate of 15 and distances 5, 5 and 0, so upLeft
// wins.
int paeth (int left, int up, int upLeft)
{
    const auto estimate = left + up - upLeft;
    const auto toLeft = std::abs (estimate - left);
    const auto toUp = std::abs (estimate - up);
    const auto toUpLeft = std::abs (estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// Succeeds only if zlib inflates the whole stream and fills the buffer exactly. A stream longer
// than the buffer makes uncompress fail; a shorter one leaves length below out.size().
bool inflateAll (const std::vector<std::uint8_t>& compressed, std::vector<std::uint8_t>& out)
{
    auto length = static_cast<uLongf> (out.size());
    return uncompress (out.data(), &length, compressed.data(), static_cast<uLong> (compressed.size())) == Z_OK
        && length == out.size();
}
} // namespace

RawPng RawPng::read (const void* data, size_t size)
{
    static const std::uint8_t signature[] { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    RawPng png;
    const auto* bytes = static_cast<const std::uint8_t*> (data);
    png.signatureValid = size >= 8 && std::memcmp (bytes, signature, 8) == 0;
    if (! png.signatureValid)
    {
        png.error = "no PNG signature";
        return png;
    }

    std::vector<std::uint8_t> compressed;
    auto headerSeen = false;
    // Each chunk is a 4-byte length, a 4-byte type, the payload and a 4-byte CRC, 12 + length
    // bytes in all. The loop stops once fewer than 12 bytes remain, ignoring any such tail.
    for (size_t at = 8; at + 12 <= size;)
    {
        const auto length = bigEndian (bytes + at);
        const auto* type = bytes + at + 4;
        const auto* payload = bytes + at + 8;
        if (at + 12 + length > size)
        {
            png.error = "chunk runs past the end of the file";
            return png;
        }
        // The CRC covers the type and payload, length + 4 bytes starting at type, and is stored
        // right after the payload. crc32 (0, nullptr, 0) yields zlib's initial CRC value.
        if (crc32 (crc32 (0L, nullptr, 0), type, length + 4) != bigEndian (payload + length))
        {
            png.error = "chunk CRC mismatch";
            return png;
        }
        // An IHDR of any other length is skipped like an unknown chunk. A later valid IHDR
        // overwrites the fields of an earlier one.
        if (std::memcmp (type, "IHDR", 4) == 0 && length == 13)
        {
            png.width = bigEndian (payload);
            png.height = bigEndian (payload + 4);
            png.bitDepth = payload[8];
            png.colourType = payload[9];
            png.interlace = payload[12];
            headerSeen = true;
        }
        else if (std::memcmp (type, "IDAT", 4) == 0)
        {
            compressed.insert (compressed.end(), payload, payload + length);
        }
        at += 12 + length;
    }

    if (! headerSeen)
    {
        png.error = "no IHDR chunk";
        return png;
    }
    if (png.bitDepth != 8 || png.interlace != 0 || (png.colourType != 4 && png.colourType != 6))
    {
        png.error = "pixel format not read by this test reader";
        return png;
    }

    // At bit depth 8 there is one byte per channel. A 32-pixel grey-alpha row is therefore 64
    // bytes, and its filtered form is 65, since a leading byte names the filter; 32 such rows
    // inflate to 2080 bytes.
    png.channels = png.colourType == 6 ? 4 : 2;
    const auto rowBytes = static_cast<size_t> (png.width) * static_cast<size_t> (png.channels);
    std::vector<std::uint8_t> filtered ((rowBytes + 1) * png.height);
    if (! inflateAll (compressed, filtered))
    {
        png.error = "image data does not inflate to the expected size";
        return png;
    }

    png.pixels.assign (rowBytes * png.height, 0);
    for (size_t y = 0; y < png.height; ++y)
    {
        const auto filter = filtered[y * (rowBytes + 1)];
        const auto* in = filtered.data() + y * (rowBytes + 1) + 1;
        auto* row = png.pixels.data() + y * rowBytes;
        // Points at the previous row already unfiltered in pixels, since the filters predict from
        // reconstructed bytes. It is null on the first row, where up and upLeft count as 0.
        const auto* above = y > 0 ? row - rowBytes : nullptr;
        for (size_t i = 0; i < rowBytes; ++i)
        {
            // Neighbours are the same channel one pixel earlier, channels bytes back; before the
            // first pixel they count as 0.
            const int left = i >= static_cast<size_t> (png.channels) ? row[i - static_cast<size_t> (png.channels)] : 0;
            const int up = above != nullptr ? above[i] : 0;
            const int upLeft = above != nullptr && i >= static_cast<size_t> (png.channels) ? above[i - static_cast<size_t> (png.channels)] : 0;
            int predicted = 0;
            switch (filter)
            {
                case 0: predicted = 0; break;
                case 1: predicted = left; break;
                case 2: predicted = up; break;
                // Both operands are 0–255, so integer division gives the floor the average filter
                // needs; for example, 200 and 101 predict 150.
                case 3: predicted = (left + up) / 2; break;
                case 4: predicted = paeth (left, up, upLeft); break;
                default:
                    // A bad filter byte discards the partly decoded pixels but keeps the header
                    // fields.
                    png.error = "unknown filter type";
                    png.pixels.clear();
                    return png;
            }
            // The cast wraps the sum modulo 256, as the filters define; for example, stored 200
            // plus prediction 100 gives 44.
            row[i] = static_cast<std::uint8_t> (in[i] + predicted);
        }
    }
    return png;
}
} // namespace vexla::test
