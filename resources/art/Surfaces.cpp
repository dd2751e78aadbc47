/*
 * Generates the amp's procedural materials straight into pixel memory. Each fill seeds its own
 * SeededRandom, and writePixels hands every (x, y) in the area, measured from the area's top left,
 * to a lambda that returns an opaque pixel. Tolex blurs two noise fields to different grain sizes,
 * mixes them into a height field and shades it by a diagonal slope. Brushed metal smears noise
 * along x only, and grille cloth builds a basket weave from a thread pitch and a sine profile. The
 * draws come in a fixed order, including draws inside the pixel loops, so changing the loop order
 * or the number of draws changes every pixel after that point.
 */
#include "Surfaces.h"

#include "SeededRandom.h"

#include <cmath>
#include <vector>

namespace vexla::art::surfaces
{
namespace
{
using Field = std::vector<float>;

// Row-major, width * height values, each in [-1, 1).
Field noiseField (int width, int height, SeededRandom& random)
{
    Field field (static_cast<size_t> (width * height));
    for (auto& value : field)
        value = random.nextSigned();
    return field;
}

// Running-sum box blur along one axis; applied along both axes twice it approximates a
// gaussian cheaply.
void boxBlur (Field& field, int width, int height, int radius, bool alongX)
{
    // One routine serves both axes by choosing strides. Along x, lines are rows that start width
    // apart and samples are 1 apart. Along y, lines are columns that start 1 apart and samples are
    // width apart.
    const auto length = alongX ? width : height;
    const auto lines = alongX ? height : width;
    const auto stride = alongX ? 1 : width;
    const auto lineStep = alongX ? width : 1;
    std::vector<float> line (static_cast<size_t> (length));

    for (int l = 0; l < lines; ++l)
    {
        // The line is copied out first because results are written back into the field while the
        // original values are still needed.
        auto* start = field.data() + l * lineStep;
        for (int i = 0; i < length; ++i)
            line[static_cast<size_t> (i)] = start[i * stride];

        auto sum = 0.0f;
        auto count = 0;
        // Preloads the first radius samples, so that at step i the window spans i - radius to i +
        // radius, clamped to the line. count divides by the samples actually present, so the ends
        // are not pulled toward zero. E.g. with radius 1, the value at i 0 averages samples 0 and
        // 1.
        for (int i = 0; i < juce::jmin (radius, length); ++i, ++count)
            sum += line[static_cast<size_t> (i)];

        for (int i = 0; i < length; ++i)
        {
            if (i + radius < length)
            {
                sum += line[static_cast<size_t> (i + radius)];
                ++count;
            }
            if (i - radius - 1 >= 0)
            {
                sum -= line[static_cast<size_t> (i - radius - 1)];
                --count;
            }
            start[i * stride] = sum / static_cast<float> (count);
        }
    }
}

// Each pass uses a window 2 * radius + 1 wide; two passes on each axis round the box into a hump.
void blur (Field& field, int width, int height, int radius)
{
    for (int pass = 0; pass < 2; ++pass)
    {
        boxBlur (field, width, height, radius, true);
        boxBlur (field, width, height, radius, false);
    }
}

void normalise (Field& field)
{
    // Starting at 1e-6 keeps an all-zero field from dividing by zero; afterwards values lie in
    // [-1, 1].
    auto peak = 1.0e-6f;
    for (const auto value : field)
        peak = juce::jmax (peak, std::abs (value));
    for (auto& value : field)
        value /= peak;
}

juce::PixelARGB shaded (juce::Colour base, float brightness)
{
    const auto channel = [brightness] (juce::uint8 value)
    {
        return static_cast<juce::uint8> (juce::jlimit (0, 255, juce::roundToInt (static_cast<float> (value) * brightness)));
    };
    return { 255, channel (base.getRed()), channel (base.getGreen()), channel (base.getBlue()) };
}

template <typename PixelFunction>
void writePixels (juce::Image& image, juce::Rectangle<int> area, PixelFunction&& pixelAt)
{
    const juce::Image::BitmapData pixels (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                          juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            *reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y)) = pixelAt (x, y);
}
} // namespace

void fillTolex (juce::Image& image, juce::Rectangle<int> area, juce::Colour base, std::uint64_t seed)
{
    const auto width = area.getWidth();
    const auto height = area.getHeight();
    SeededRandom random (seed);

    // Two grain sizes give the pebbled look; lighting the height field from the top left
    // turns it into bumps.
    auto fine = noiseField (width, height, random);
    auto coarse = noiseField (width, height, random);
    blur (fine, width, height, 1);
    blur (coarse, width, height, 4);
    normalise (fine);
    normalise (coarse);

    Field relief (fine.size());
    for (size_t i = 0; i < relief.size(); ++i)
        relief[i] = 0.65f * fine[i] + 0.35f * coarse[i] * coarse[i] * 2.0f;

    // Clamps the lookup so that slopes at the area's border reuse edge values instead of reading
    // outside the field.
    const auto at = [&] (int x, int y)
    {
        return relief[static_cast<size_t> (juce::jlimit (0, height - 1, y) * width + juce::jlimit (0, width - 1, x))];
    };

    writePixels (image, area, [&] (int x, int y)
    {
        // Upper-left minus lower-right neighbour: a pixel brightens where its upper-left neighbour
        // is higher.
        const auto slope = at (x - 1, y - 1) - at (x + 1, y + 1);
        // Drawn inside the pixel loop, so the pixel order is part of the seeded result.
        const auto speck = random.nextSigned() * 0.05f;
        return shaded (base, 1.0f + 0.55f * slope + 0.12f * at (x, y) + speck);
    });
}

void fillBrushedMetal (juce::Image& image, juce::Rectangle<int> area, juce::Colour base, std::uint64_t seed)
{
    const auto width = area.getWidth();
    const auto height = area.getHeight();
    SeededRandom random (seed);

    // Streaks: noise smeared far along x and hardly at all along y.
    auto streaks = noiseField (width, height, random);
    // Three passes of radius 24, along x only, spread each streak over 49-pixel windows while rows
    // stay independent.
    for (int pass = 0; pass < 3; ++pass)
        boxBlur (streaks, width, height, 24, true);
    normalise (streaks);

    // One extra tone per row adds faint banding across the brushing.
    std::vector<float> rowTone (static_cast<size_t> (height));
    for (auto& tone : rowTone)
        tone = random.nextSigned();

    writePixels (image, area, [&] (int x, int y)
    {
        const auto streak = streaks[static_cast<size_t> (y * width + x)];
        const auto grain = random.nextSigned();
        // Brightness stays within 1 ± 0.115 (0.07 + 0.025 + 0.02).
        return shaded (base, 1.0f + 0.07f * streak + 0.025f * rowTone[static_cast<size_t> (y)] + 0.02f * grain);
    });
}

void fillGrilleCloth (juce::Image& image, juce::Rectangle<int> area, juce::Colour weft, juce::Colour warp, std::uint64_t seed)
{
    constexpr int threadPitch = 7;
    SeededRandom random (seed);

    // x / threadPitch is at most (width - 1) / 7, which stays below threadsAcross, so the tone
    // lookups stay in range; the same holds for rows.
    const auto threadsAcross = area.getWidth() / threadPitch + 2;
    const auto threadsDown = area.getHeight() / threadPitch + 2;
    std::vector<float> columnTone (static_cast<size_t> (threadsAcross));
    std::vector<float> rowTone (static_cast<size_t> (threadsDown));
    for (auto& tone : columnTone)
        tone = random.nextSigned();
    for (auto& tone : rowTone)
        tone = random.nextSigned();

    writePixels (image, area, [&] (int x, int y)
    {
        const auto column = x / threadPitch;
        const auto row = y / threadPitch;
        // Position across the thread, 0 at its edges and 1 on its crown.
        const auto acrossWarp = std::sin (juce::MathConstants<float>::pi * (static_cast<float> (x % threadPitch) + 0.5f) / threadPitch);
        const auto acrossWeft = std::sin (juce::MathConstants<float>::pi * (static_cast<float> (y % threadPitch) + 0.5f) / threadPitch);
        // Basket weave: pairs of threads pass over and under alternately.
        const auto warpOnTop = ((column / 2) + (row / 2)) % 2 == 0;
        const auto crown = warpOnTop ? acrossWarp : acrossWeft;
        const auto tone = warpOnTop ? columnTone[static_cast<size_t> (column)] : rowTone[static_cast<size_t> (row)];
        const auto colour = warpOnTop ? warp : weft;
        // Brightness ranges from about 0.41 at thread edges to 1.33 on crowns, where shaded's
        // clamp caps the bright channels.
        const auto brightness = 0.35f + 0.85f * crown + 0.08f * tone + 0.05f * random.nextSigned();
        return shaded (colour, brightness);
    });
}
} // namespace vexla::art::surfaces
