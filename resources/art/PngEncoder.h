#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

namespace vexla::art
{
// Writes non-interlaced 8-bit PNG files with zlib directly, because the framework's writer
// cannot produce grey+alpha files and gives no control over the colour type. An empty result
// means zlib failed.
class PngEncoder
{
public:
    using Bytes = std::vector<std::uint8_t>;

    // Colour type 6 (RGBA). The framework keeps ARGB pixels premultiplied; PNG wants them
    // straight, so every pixel is un-premultiplied on the way out.
    static Bytes encodeRgba (const juce::Image& image);

    // Colour type 4 (grey+alpha): every pixel gets the same grey level, and the shape is taken
    // from the image's alpha channel.
    static Bytes encodeGreyAlpha (const juce::Image& shape, std::uint8_t grey);

private:
    enum ColourType : std::uint8_t
    {
        greyAlpha = 4,
        rgba = 6
    };

    static Bytes encode (int width, int height, ColourType colourType, int bytesPerPixel, const Bytes& rawRows);
    static Bytes filterRows (const Bytes& rawRows, int height, int bytesPerPixel);
    static Bytes deflate (const Bytes& data);
    static void appendChunk (Bytes& file, const char* type, const Bytes& payload);
};
} // namespace vexla::art
