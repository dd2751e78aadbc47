#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexla::test
{
// A PNG file read without any colour conversion: the header's fields and the unfiltered bytes
// of every pixel, exactly as stored. The framework's reader premultiplies and converts, which
// hides the stored grey levels and straight alpha that the pictures must carry.
struct RawPng
{
    bool signatureValid = false;
    std::string error;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 0;
    int colourType = -1;
    int interlace = -1;
    int channels = 0;
    std::vector<std::uint8_t> pixels;

    // Reads 8-bit, non-interlaced files of colour types 4 and 6 completely; of other files only
    // the signature and the header, with error saying why the pixels were not read.
    static RawPng read (const void* data, size_t size);

    const std::uint8_t* pixel (int x, int y) const
    {
        return pixels.data() + (static_cast<size_t> (y) * width + static_cast<size_t> (x)) * static_cast<size_t> (channels);
    }
};
} // namespace vexla::test
