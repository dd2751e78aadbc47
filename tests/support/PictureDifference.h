#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>

namespace test_support
{
// Mean absolute difference of the colour channels, out of 255, over the given area of the
// expected picture against the same area shifted by the offset in the shown one, every
// step-th pixel in each direction.
inline double meanDifference (const juce::Image& shown, const juce::Image& expected, juce::Point<int> offset,
                              juce::Rectangle<int> area, int step = 1)
{
    double sum = 0.0;
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); y += step)
        for (int x = area.getX(); x < area.getRight(); x += step)
        {
            const auto a = shown.getPixelAt (x + offset.x, y + offset.y);
            const auto b = expected.getPixelAt (x, y);
            sum += std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
                 + std::abs (a.getBlue() - b.getBlue());
            count += 3;
        }
    return count > 0 ? sum / count : 255.0;
}
} // namespace test_support
