/*
 * Checks each embedded picture two ways against a table of expected sizes and pixel formats: once
 * through the test's own PNG reader and once through the framework's decoder. The table feeds a
 * value-parameterised suite, so both tests run once per row. Each test looks its picture up by
 * file name in allPictures, and a name with no match is reported as a failure and yields an empty
 * picture. The header test also demands 8-bit samples and no interlacing. The decoder test only
 * checks that the image loads at the expected size.
 */
#include "Pictures.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace
{
using vexla::test::EmbeddedPicture;

struct FormatCase
{
    std::string name;
    std::uint32_t width;
    std::uint32_t height;
    int colourType;
};

// Lets the test framework print a failing row as its file name rather than as the struct's bytes.
void PrintTo (const FormatCase& format, std::ostream* out) { *out << format.name; }

// Linear search by exact name. With no match, the returned picture has null data and size 0, so
// RawPng::read reports a missing signature: its size check runs before any byte is read.
EmbeddedPicture embedded (const std::string& name)
{
    for (const auto& picture : vexla::test::allPictures())
        if (picture.name == name)
            return picture;
    ADD_FAILURE() << "no embedded picture " << name;
    return { name, nullptr, 0 };
}

class PictureFormatTest : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P (PictureFormatTest, HeaderHasTheRequiredSizeAndPixelFormat)
{
    const auto& expected = GetParam();
    const auto png = embedded (expected.name).read();

    // Stops the test here, since a read that fails this early leaves the size and format fields at
    // their defaults.
    ASSERT_TRUE (png.signatureValid);
    ASSERT_TRUE (png.error.empty()) << png.error;
    EXPECT_EQ (png.width, expected.width);
    EXPECT_EQ (png.height, expected.height);
    EXPECT_EQ (png.bitDepth, 8);
    EXPECT_EQ (png.colourType, expected.colourType);
    EXPECT_EQ (png.interlace, 0);
}

TEST_P (PictureFormatTest, FrameworkReaderDecodesIt)
{
    const auto& expected = GetParam();
    const auto picture = embedded (expected.name);
    // Feeds the same embedded bytes to the framework's decoder; its image is compared only for
    // validity and size.
    const auto image = juce::PNGImageFormat::loadFrom (picture.data, static_cast<size_t> (picture.size));

    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), static_cast<int> (expected.width));
    EXPECT_EQ (image.getHeight(), static_cast<int> (expected.height));
}

// PNG colour type codes: 6 is truecolour with alpha and 4 is greyscale with alpha, the only two
// types RawPng::read unfilters.
constexpr int rgba = 6;
constexpr int greyAlpha = 4;

// Strip heights are written out as 60 frames of the knob's frame height.
INSTANTIATE_TEST_SUITE_P (EveryPicture, PictureFormatTest,
    ::testing::Values (FormatCase { "bgimg.png", 1844, 1036, rgba },
                       FormatCase { "powerimg.png", 109, 183, rgba },
                       FormatCase { "gainknobimg.png", 114, 60 * 105, rgba },
                       FormatCase { "focusknobimg.png", 111, 60 * 101, rgba },
                       FormatCase { "bassknobimg.png", 112, 60 * 96, rgba },
                       FormatCase { "midknobimg.png", 107, 60 * 98, rgba },
                       FormatCase { "trebleknobimg.png", 103, 60 * 102, rgba },
                       FormatCase { "presenceknobimg.png", 113, 60 * 100, rgba },
                       FormatCase { "depthknobimg.png", 112, 60 * 104, rgba },
                       FormatCase { "masterknobimg.png", 116, 60 * 99, rgba },
                       FormatCase { "orv.png", 57, 57, rgba },
                       FormatCase { "menupresets.png", 286, 59, rgba },
                       FormatCase { "wave.png", 32, 32, greyAlpha },
                       FormatCase { "folder.png", 32, 32, greyAlpha }),
    [] (const auto& info) { return info.param.name.substr (0, info.param.name.find ('.')); });
} // namespace
