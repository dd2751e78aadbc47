/*
 * Decodes embedded PNG pictures and checks their pixels. The browser icons must use one grey level
 * wherever they are visible. The menu image may draw only inside its arrow and gear boxes, with an
 * arrow that narrows downward. The logo must be white on a transparent ground.
 */
#include "Pictures.h"

#include <gtest/gtest.h>

namespace
{
using vexla::test::RawPng;

// Inclusive on all four edges, so { 10, 22, 26, 37 } covers 17 columns and 16 rows.
struct Box
{
    int left;
    int top;
    int right;
    int bottom;

    bool contains (int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct GreyIconCase
{
    vexla::test::EmbeddedPicture picture;
    int grey;
};

// Lets test output name each case by its file name instead of printing its raw bytes.
void PrintTo (const GreyIconCase& icon, std::ostream* out) { *out << icon.picture.name; }

class GreyIconTest : public ::testing::TestWithParam<GreyIconCase>
{
};

TEST_P (GreyIconTest, EveryVisiblePixelHasTheIconsOneGreyLevel)
{
    const auto png = GetParam().picture.read();
    ASSERT_TRUE (png.error.empty()) << png.error;
    // PNG colour type 4 is grey with alpha, so p[0] is the grey level and p[1] the alpha.
    ASSERT_EQ (png.colourType, 4);

    auto opaque = 0;
    auto transparent = 0;
    for (int y = 0; y < static_cast<int> (png.height); ++y)
    {
        for (int x = 0; x < static_cast<int> (png.width); ++x)
        {
            const auto* p = png.pixel (x, y);
            // Any alpha above zero counts as visible, so partly transparent edge pixels must carry
            // the same grey.
            if (p[1] > 0)
            {
                EXPECT_EQ (p[0], GetParam().grey) << "at " << x << "," << y;
            }
            opaque += p[1] == 255 ? 1 : 0;
            transparent += p[1] == 0 ? 1 : 0;
        }
    }
    // A drawn shape on a clear ground, not an empty or filled square.
    EXPECT_GT (opaque, 40);
    // More than 512 pixels, half of 32 by 32, must be fully clear.
    EXPECT_GT (transparent, 32 * 32 / 2);
}

// The name lambda drops the extension, so the cases are named wave and folder.
INSTANTIATE_TEST_SUITE_P (BrowserIcons, GreyIconTest,
    ::testing::Values (GreyIconCase { { "wave.png", VexlaPictures::wave_png, VexlaPictures::wave_pngSize }, 0xe0 },
                       GreyIconCase { { "folder.png", VexlaPictures::folder_png, VexlaPictures::folder_pngSize }, 0xc8 }),
    [] (const auto& info) { return info.param.picture.name.substr (0, info.param.picture.name.find ('.')); });

bool isOpaqueWhite (const std::uint8_t* p)
{
    // Assumes RGBA bytes, colour type 6, where p[3] is alpha.
    return p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
}

TEST (MenuImage, OnlyTheArrowAndTheGearAreDrawn)
{
    const auto png = RawPng::read (VexlaPictures::menupresets_png, static_cast<size_t> (VexlaPictures::menupresets_pngSize));
    ASSERT_TRUE (png.error.empty()) << png.error;
    ASSERT_EQ (png.colourType, 6);

    const Box arrow { 10, 22, 26, 37 };
    const Box gear { 96, 10, 129, 44 };
    auto whiteInArrow = 0;
    auto whiteInGear = 0;
    for (int y = 0; y < static_cast<int> (png.height); ++y)
    {
        for (int x = 0; x < static_cast<int> (png.width); ++x)
        {
            const auto* p = png.pixel (x, y);
            // Outside both boxes every pixel must be fully transparent. Inside them anything is
            // allowed, but opaque white pixels are counted.
            if (! arrow.contains (x, y) && ! gear.contains (x, y))
            {
                EXPECT_EQ (p[3], 0) << "at " << x << "," << y;
            }
            whiteInArrow += arrow.contains (x, y) && isOpaqueWhite (p) ? 1 : 0;
            whiteInGear += gear.contains (x, y) && isOpaqueWhite (p) ? 1 : 0;
        }
    }
    EXPECT_GT (whiteInArrow, 40);
    EXPECT_GT (whiteInGear, 200);
}

// The arrow points down: its rows get narrower towards the bottom.
TEST (MenuImage, ArrowPointsDown)
{
    const auto png = RawPng::read (VexlaPictures::menupresets_png, static_cast<size_t> (VexlaPictures::menupresets_pngSize));
    ASSERT_TRUE (png.error.empty()) << png.error;
    const auto coverage = [&png] (int y)
    {
        auto sum = 0;
        // Sums alpha across the arrow box's columns 10 to 26, so a wider row of the arrow gives a
        // larger sum.
        for (int x = 10; x <= 26; ++x)
            sum += png.pixel (x, y)[3];
        return sum;
    };
    // Rows 23, 30 and 36 all lie inside the arrow box's rows 22 to 37, from near its top to near
    // its bottom.
    EXPECT_GT (coverage (23), coverage (30));
    EXPECT_GT (coverage (30), coverage (36));
}

TEST (LogoPicture, IsWhiteArtworkOnAFullyTransparentGround)
{
    const auto png = RawPng::read (VexlaPictures::orv_png, static_cast<size_t> (VexlaPictures::orv_pngSize));
    ASSERT_TRUE (png.error.empty()) << png.error;
    ASSERT_EQ (png.colourType, 6);

    auto opaque = 0;
    for (int y = 0; y < static_cast<int> (png.height); ++y)
    {
        for (int x = 0; x < static_cast<int> (png.width); ++x)
        {
            const auto* p = png.pixel (x, y);
            if (p[3] > 0)
            {
                // Partly visible pixels must be pure white too, so any edge softening may vary
                // only alpha.
                EXPECT_TRUE (p[0] == 255 && p[1] == 255 && p[2] == 255) << "at " << x << "," << y;
            }
            opaque += p[3] == 255 ? 1 : 0;
        }
    }
    EXPECT_GT (opaque, 300);
    for (const auto& [x, y] : { std::pair { 0, 0 }, std::pair { 56, 0 }, std::pair { 0, 56 }, std::pair { 56, 56 } })
        EXPECT_EQ (png.pixel (x, y)[3], 0) << "corner " << x << "," << y;
}
} // namespace
