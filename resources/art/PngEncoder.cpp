/*
 * Turns a JUCE image into the bytes of a PNG file. The public encoders flatten the pixels into
 * tightly packed raw rows of 8-bit channels (RGBA or grey+alpha). encode then filters each row,
 * deflates the result with zlib and wraps it in IHDR, IDAT and IEND chunks after the fixed
 * signature. filterRows picks one of the five standard filters for each row and prefixes the row
 * with that filter's type byte, which is the layout the IDAT stream must carry. A zlib failure
 * comes back as an empty byte vector rather than a partial file.
 */
#include "PngEncoder.h"

#include <zlib.h>

#include <cstdlib>
#include <limits>

namespace vexla::art
{
namespace
{
// PNG stores multi-byte integers most significant byte first; e.g. a width of 1844 (0x734) is
// written as 00 00 07 34.
void appendBigEndian (PngEncoder::Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back (static_cast<std::uint8_t> (value >> shift));
}

// Predicts with whichever neighbour is closest to left + up - upLeft, with ties going to left,
// then up. Example: left 10, up 20, upLeft 15 gives an estimate of 15 and distances 5, 5 and 0, so
// upLeft wins.
std::uint8_t paethPredictor (int left, int up, int upLeft)
{
    const auto estimate = left + up - upLeft;
    const auto toLeft = std::abs (estimate - left);
    const auto toUp = std::abs (estimate - up);
    const auto toUpLeft = std::abs (estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return static_cast<std::uint8_t> (left);
    return static_cast<std::uint8_t> (toUp <= toUpLeft ? up : upLeft);
}

// Filter types 0..4 of the PNG standard, applied to one row.
std::uint8_t filteredByte (int filter, int raw, int left, int up, int upLeft)
{
    // The subtraction wraps modulo 256 through the uint8 cast, and decoders undo it by adding
    // back. Average uses integer division, so left 3 and up 4 predict 3. Filter 0, or any other
    // value, passes the byte through unchanged.
    switch (filter)
    {
        case 1: return static_cast<std::uint8_t> (raw - left);
        case 2: return static_cast<std::uint8_t> (raw - up);
        case 3: return static_cast<std::uint8_t> (raw - (left + up) / 2);
        case 4: return static_cast<std::uint8_t> (raw - paethPredictor (left, up, upLeft));
        default: return static_cast<std::uint8_t> (raw);
    }
}

juce::PixelARGB straightPixel (const juce::Image::BitmapData& pixels, int x, int y)
{
    // The stored pixel is premultiplied; dividing the alpha back out keeps translucent pixels from
    // being darkened in the file.
    auto pixel = *reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y));
    pixel.unpremultiply();
    return pixel;
}
} // namespace

PngEncoder::Bytes PngEncoder::encodeRgba (const juce::Image& image)
{
    // Converting first means any source format can be read through the PixelARGB cast in
    // straightPixel.
    const auto argb = image.convertedToFormat (juce::Image::ARGB);
    const juce::Image::BitmapData pixels (argb, juce::Image::BitmapData::readOnly);
    const auto width = argb.getWidth();
    const auto height = argb.getHeight();

    Bytes raw;
    raw.reserve (static_cast<size_t> (width * height * 4));
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto pixel = straightPixel (pixels, x, y);
            // Written in PNG's R, G, B, A order, whatever order PixelARGB uses in memory.
            raw.insert (raw.end(), { pixel.getRed(), pixel.getGreen(), pixel.getBlue(), pixel.getAlpha() });
        }
    }
    return encode (width, height, rgba, 4, raw);
}

PngEncoder::Bytes PngEncoder::encodeGreyAlpha (const juce::Image& shape, std::uint8_t grey)
{
    const auto argb = shape.convertedToFormat (juce::Image::ARGB);
    const juce::Image::BitmapData pixels (argb, juce::Image::BitmapData::readOnly);
    const auto width = argb.getWidth();
    const auto height = argb.getHeight();

    Bytes raw;
    raw.reserve (static_cast<size_t> (width * height * 2));
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // Only the shape's alpha is used. Alpha is the same whether or not a pixel is
            // premultiplied, so this path needs no unpremultiply step.
            raw.insert (raw.end(), { grey, pixels.getPixelColour (x, y).getAlpha() });
        }
    }
    return encode (width, height, greyAlpha, 2, raw);
}

PngEncoder::Bytes PngEncoder::encode (int width, int height, ColourType colourType, int bytesPerPixel, const Bytes& rawRows)
{
    const auto imageData = deflate (filterRows (rawRows, height, bytesPerPixel));
    // An empty deflate result makes the whole file empty, which is this class's only failure
    // signal.
    if (imageData.empty())
        return {};

    Bytes file { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };

    Bytes header;
    appendBigEndian (header, static_cast<std::uint32_t> (width));
    appendBigEndian (header, static_cast<std::uint32_t> (height));
    header.insert (header.end(), { 8, colourType, 0, 0, 0 }); // bit depth, colour type, deflate, standard filters, not interlaced
    appendChunk (file, "IHDR", header);
    appendChunk (file, "IDAT", imageData);
    // IEND has no payload but still gets a zero length and a CRC.
    appendChunk (file, "IEND", {});
    return file;
}

// Picks, per row, the filter whose output has the smallest sum of magnitudes: the usual
// heuristic, which shrinks the smooth gradients of the panel art considerably.
PngEncoder::Bytes PngEncoder::filterRows (const Bytes& rawRows, int height, int bytesPerPixel)
{
    // Recovers the row length from the buffer size; jmax stops a height of 0 from dividing by
    // zero. E.g. 1844 RGBA pixels give 7376 bytes per row.
    const auto rowBytes = static_cast<int> (rawRows.size()) / juce::jmax (1, height);
    Bytes out;
    // One extra byte per row holds the filter type.
    out.reserve (rawRows.size() + static_cast<size_t> (height));
    Bytes candidate (static_cast<size_t> (rowBytes));
    Bytes best (static_cast<size_t> (rowBytes));

    for (int y = 0; y < height; ++y)
    {
        const auto* row = rawRows.data() + y * rowBytes;
        // The first row has no row above it; treating up and upLeft as 0 matches how decoders
        // reconstruct it.
        const auto* above = y > 0 ? row - rowBytes : nullptr;
        auto bestFilter = 0;
        auto bestCost = std::numeric_limits<long>::max();

        for (int filter = 0; filter <= 4; ++filter)
        {
            long cost = 0;
            for (int i = 0; i < rowBytes; ++i)
            {
                // Neighbours are one whole pixel back, so each channel is predicted from the same
                // channel. Bytes in the first pixel have no left neighbour and count as 0.
                const int left = i >= bytesPerPixel ? row[i - bytesPerPixel] : 0;
                const int up = above != nullptr ? above[i] : 0;
                const int upLeft = above != nullptr && i >= bytesPerPixel ? above[i - bytesPerPixel] : 0;
                candidate[static_cast<size_t> (i)] = filteredByte (filter, row[i], left, up, upLeft);
                // Reading the filtered byte as signed makes small negative differences cheap: 255
                // costs 1, not 255.
                cost += std::abs (static_cast<std::int8_t> (candidate[static_cast<size_t> (i)]));
            }
            // Strict less-than means a tie keeps the earlier, lower-numbered filter.
            if (cost < bestCost)
            {
                bestCost = cost;
                bestFilter = filter;
                // The swap keeps the winner in best without copying. candidate is left holding
                // stale bytes, which the next filter overwrites in full.
                best.swap (candidate);
            }
        }
        out.push_back (static_cast<std::uint8_t> (bestFilter));
        out.insert (out.end(), best.begin(), best.end());
    }
    return out;
}

PngEncoder::Bytes PngEncoder::deflate (const Bytes& data)
{
    // compressBound gives the worst-case size, so compress2 cannot run out of room. compress2
    // writes a zlib stream, the format IDAT requires, and updates capacity to the actual length.
    auto capacity = compressBound (static_cast<uLong> (data.size()));
    Bytes out (capacity);
    if (compress2 (out.data(), &capacity, data.data(), static_cast<uLong> (data.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    out.resize (capacity);
    return out;
}

void PngEncoder::appendChunk (Bytes& file, const char* type, const Bytes& payload)
{
    appendBigEndian (file, static_cast<std::uint32_t> (payload.size()));
    // The CRC covers the type and the payload but not the length field, so the offset is
    // remembered before the type is written.
    const auto typeStart = file.size();
    file.insert (file.end(), type, type + 4);
    file.insert (file.end(), payload.begin(), payload.end());
    const auto crc = crc32 (0L, file.data() + typeStart, static_cast<uInt> (file.size() - typeStart));
    appendBigEndian (file, static_cast<std::uint32_t> (crc));
}
} // namespace vexla::art
