/*
 * Decodes the panel pictures and checks their geometry. The background and the power-switch
 * picture must be fully opaque, and the switch picture, placed at a fixed offset, must differ from
 * the background inside its area yet match it along all four edges. Each knob strip holds
 * framesPerStrip frames stacked vertically. Helpers find the centroid of the pixels that pass a
 * test, relative to the frame centre, and turn the pointer's centroid into a clock angle. From
 * these the tests check transparent corners and edges, centring, and a pointer that sweeps
 * linearly through 300 degrees.
 */
#include "Pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
using vexla::test::framesPerStrip;
using vexla::test::KnobStrip;
using vexla::test::RawPng;

constexpr int alphaChannel = 3;
// Converts radians to degrees; it is 180 divided by pi.
constexpr float degreesPerRadian = 57.29578f;

bool samePixel (const RawPng& a, int ax, int ay, const RawPng& b, int bx, int by)
{
    // Compares four consecutive bytes, one RGBA pixel, at each position.
    return std::equal (a.pixel (ax, ay), a.pixel (ax, ay) + 4, b.pixel (bx, by));
}

int countTranslucentPixels (const RawPng& png)
{
    auto count = 0;
    for (int y = 0; y < static_cast<int> (png.height); ++y)
        for (int x = 0; x < static_cast<int> (png.width); ++x)
            count += png.pixel (x, y)[alphaChannel] != 255 ? 1 : 0;
    return count;
}

// One frame of a strip, addressed in the frame's own coordinates.
struct Frame
{
    const RawPng& strip;
    int index;
    int width;
    int height;

    // Frames are stacked vertically, so with 40-pixel frames, frame 2 begins at strip row 80.
    const std::uint8_t* at (int x, int y) const { return strip.pixel (x, index * height + y); }
    // For a width of 40 the centre is 20.0, the boundary between pixels 19 and 20.
    float centreX() const { return static_cast<float> (width) * 0.5f; }
    float centreY() const { return static_cast<float> (height) * 0.5f; }
};

struct Centroid
{
    float dx;
    float dy;
    int pixels;
};

// The centroid, relative to the frame's centre, of the pixels that pass the test.
template <typename PixelTest>
Centroid centroidOf (const Frame& frame, PixelTest&& passes)
{
    double sumX = 0.0;
    double sumY = 0.0;
    auto count = 0;
    for (int y = 0; y < frame.height; ++y)
    {
        for (int x = 0; x < frame.width; ++x)
        {
            if (passes (frame.at (x, y)))
            {
                // Each pixel counts at its centre, so passing pixels laid out evenly about the
                // middle give zero. For example, pixels 0 to 3 have centres 0.5 to 3.5, which
                // average 2.0, exactly the centreX of a 4-pixel frame.
                sumX += x + 0.5;
                sumY += y + 0.5;
                ++count;
            }
        }
    }
    // With no passing pixel the result is 0, 0 with a pixel count of 0, so callers check pixels
    // before they trust dx and dy.
    if (count == 0)
        return { 0.0f, 0.0f, 0 };
    return { static_cast<float> (sumX / count) - frame.centreX(), static_cast<float> (sumY / count) - frame.centreY(), count };
}

// The knobs are black with one cream pointer line: the only opaque near-white pixels.
Centroid pointerOf (const Frame& frame)
{
    // A pixel counts only when its red, green and blue are each at least 220 and it is fully
    // opaque.
    return centroidOf (frame, [] (const std::uint8_t* p) { return p[0] >= 220 && p[1] >= 220 && p[2] >= 220 && p[alphaChannel] == 255; });
}

// Clockwise from twelve o'clock, in degrees from -180 to 180.
float clockAngleOf (const Centroid& c)
{
    // The arguments are dx and -dy because y grows downward. Straight up (dx 0, dy -1) gives 0,
    // right (dx 1, dy 0) gives 90, and down-left (dx -1, dy 1) gives -135.
    return std::atan2 (c.dx, -c.dy) * degreesPerRadian;
}

TEST (PanelPictures, BackgroundAndSwitchPictureAreFullyOpaque)
{
    for (const auto& picture : { vexla::test::backgroundPicture(), vexla::test::powerPicture() })
    {
        const auto png = picture.read();
        ASSERT_TRUE (png.error.empty()) << picture.name << ": " << png.error;
        EXPECT_EQ (countTranslucentPixels (png), 0) << picture.name;
    }
}

class PowerSwitchPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (background.error.empty()) << background.error;
        ASSERT_TRUE (switchedOff.error.empty()) << switchedOff.error;
        // The switch picture is 109 by 183 pixels and is compared against the background at offset
        // 291, 469.
        ASSERT_EQ (switchedOff.width, 109u);
        ASSERT_EQ (switchedOff.height, 183u);
    }

    static constexpr int left = 291;
    static constexpr int top = 469;
    const RawPng background = vexla::test::backgroundPicture().read();
    const RawPng switchedOff = vexla::test::powerPicture().read();
};

TEST_F (PowerSwitchPictureTest, ShowsSomethingOtherThanTheBackgroundsSwitchArea)
{
    auto differing = 0;
    for (int y = 0; y < static_cast<int> (switchedOff.height); ++y)
        for (int x = 0; x < static_cast<int> (switchedOff.width); ++x)
            differing += samePixel (switchedOff, x, y, background, left + x, top + y) ? 0 : 1;

    // The lamp and the lever both change: far more than a few stray pixels.
    EXPECT_GT (differing, 500);
}

TEST_F (PowerSwitchPictureTest, EdgesEqualTheBackgroundSoItCoversTheAreaSeamlessly)
{
    const auto width = static_cast<int> (switchedOff.width);
    const auto height = static_cast<int> (switchedOff.height);
    for (int x = 0; x < width; ++x)
    {
        // All four edges are checked pixel by pixel, the corners twice.
        EXPECT_TRUE (samePixel (switchedOff, x, 0, background, left + x, top)) << "top row, x " << x;
        EXPECT_TRUE (samePixel (switchedOff, x, height - 1, background, left + x, top + height - 1)) << "bottom row, x " << x;
    }
    for (int y = 0; y < height; ++y)
    {
        EXPECT_TRUE (samePixel (switchedOff, 0, y, background, left, top + y)) << "left column, y " << y;
        EXPECT_TRUE (samePixel (switchedOff, width - 1, y, background, left + width - 1, top + y)) << "right column, y " << y;
    }
}

class KnobStripTest : public ::testing::TestWithParam<KnobStrip>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (strip.error.empty()) << strip.error;
        // The strip must hold exactly framesPerStrip whole frames of the stated size, so that
        // frame rows never run past the picture.
        ASSERT_EQ (static_cast<int> (strip.height), framesPerStrip * GetParam().frameHeight);
        ASSERT_EQ (static_cast<int> (strip.width), GetParam().frameWidth);
    }

    Frame frame (int index) const { return { strip, index, GetParam().frameWidth, GetParam().frameHeight }; }

    const RawPng strip = GetParam().picture.read();
};

TEST_P (KnobStripTest, CornersAreTransparentInTheFirstAndLastFrame)
{
    constexpr int cornerSize = 6;
    for (const auto index : { 0, framesPerStrip - 1 })
    {
        const auto f = frame (index);
        for (int y = 0; y < cornerSize; ++y)
        {
            // x stops at cornerSize - y, so each corner checks a triangle of 6, 5, 4, 3, 2 and 1
            // pixels, 21 in all.
            for (int x = 0; x < cornerSize - y; ++x)
            {
                EXPECT_EQ (f.at (x, y)[alphaChannel], 0) << "frame " << index << " top left " << x << "," << y;
                EXPECT_EQ (f.at (f.width - 1 - x, y)[alphaChannel], 0) << "frame " << index << " top right";
                EXPECT_EQ (f.at (x, f.height - 1 - y)[alphaChannel], 0) << "frame " << index << " bottom left";
                EXPECT_EQ (f.at (f.width - 1 - x, f.height - 1 - y)[alphaChannel], 0) << "frame " << index << " bottom right";
            }
        }
    }
}

// Nothing of the knob, its shadow included, may be cut off by the frame's edge: the panel
// would show a hard seam there.
TEST_P (KnobStripTest, EveryFrameHasClearEdges)
{
    for (int index = 0; index < framesPerStrip; ++index)
    {
        const auto f = frame (index);
        auto inked = 0;
        for (int x = 0; x < f.width; ++x)
            inked += (f.at (x, 0)[alphaChannel] != 0 ? 1 : 0) + (f.at (x, f.height - 1)[alphaChannel] != 0 ? 1 : 0);
        for (int y = 0; y < f.height; ++y)
            inked += (f.at (0, y)[alphaChannel] != 0 ? 1 : 0) + (f.at (f.width - 1, y)[alphaChannel] != 0 ? 1 : 0);
        EXPECT_EQ (inked, 0) << "frame " << index;
    }
}

TEST_P (KnobStripTest, FirstAndLastFramesDiffer)
{
    const auto first = frame (0);
    const auto last = frame (framesPerStrip - 1);
    auto differing = 0;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            differing += std::equal (first.at (x, y), first.at (x, y) + 4, last.at (x, y)) ? 0 : 1;
    EXPECT_GT (differing, 100);
}

TEST_P (KnobStripTest, PointerStartsInTheLowerLeftAndEndsInTheLowerRight)
{
    const auto first = pointerOf (frame (0));
    const auto last = pointerOf (frame (framesPerStrip - 1));
    // More than 30 pointer pixels are required in each frame, so the centroid cannot rest on a
    // near-empty match.
    ASSERT_GT (first.pixels, 30);
    ASSERT_GT (last.pixels, 30);

    // Lower left means dx below zero and dy above zero, because y grows downward.
    EXPECT_LT (first.dx, 0.0f);
    EXPECT_GT (first.dy, 0.0f);
    EXPECT_GT (last.dx, 0.0f);
    EXPECT_GT (last.dy, 0.0f);
}

// 300 degrees of travel, linear in the frame number: seven o'clock (-150) to five (+150).
TEST_P (KnobStripTest, PointerTurnsLinearlyThroughThreeHundredDegrees)
{
    for (const auto index : { 0, 10, 20, 29, 30, 40, 50, 59 })
    {
        const auto pointer = pointerOf (frame (index));
        ASSERT_GT (pointer.pixels, 30) << "frame " << index;
        // Runs from -150 at frame 0 to +150 at the last frame. With 60 frames, for example, frame
        // 30 expects -150 + 300 × 30 / 59, about 2.5 degrees.
        const auto expected = -150.0f + 300.0f * static_cast<float> (index) / (framesPerStrip - 1);
        EXPECT_NEAR (clockAngleOf (pointer), expected, 4.0f) << "frame " << index;
    }
}

// The knob's solid body is centred in the frame, as the socket is centred in the knob's
// rectangle on the panel.
TEST_P (KnobStripTest, KnobBodyIsCentredInTheFrame)
{
    for (const auto index : { 0, 29, 59 })
    {
        // The body is every fully opaque pixel, and its centroid must lie within one pixel of the
        // frame centre.
        const auto body = centroidOf (frame (index), [] (const std::uint8_t* p) { return p[alphaChannel] == 255; });
        const auto f = frame (index);
        // More than a third of the frame must be opaque, so that a stray patch cannot pass for the
        // body.
        ASSERT_GT (body.pixels, f.width * f.height / 3) << "frame " << index;
        EXPECT_NEAR (body.dx, 0.0f, 1.0f) << "frame " << index;
        EXPECT_NEAR (body.dy, 0.0f, 1.0f) << "frame " << index;
    }
}

// Creates one instance of the suite per knob strip, each named by its file name without the
// extension.
INSTANTIATE_TEST_SUITE_P (EveryKnob, KnobStripTest, ::testing::ValuesIn (vexla::test::knobStrips()),
    [] (const auto& info) { return info.param.picture.name.substr (0, info.param.picture.name.find ('.')); });
} // namespace
