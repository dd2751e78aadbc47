#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace test_support
{
// The display with the most pixels, the one an editor fits a stored size to.
inline juce::Rectangle<int> largestDisplayArea()
{
    const auto pixels = [] (juce::Rectangle<int> area) { return static_cast<juce::int64> (area.getWidth()) * area.getHeight(); };
    juce::Rectangle<int> largest;
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        if (pixels (display.totalArea) > pixels (largest))
            largest = display.totalArea;
    return largest;
}

// An editor opening at a size larger than the display is rightly fitted to it, so a test that
// expects a window of a given size first makes sure the display holds one, and names the
// display it needs where it does not.
inline ::testing::AssertionResult displayHolds (int width, int height)
{
    const auto largest = largestDisplayArea();
    if (largest.getWidth() >= width && largest.getHeight() >= height)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "this test needs a display of at least " << width << " by " << height
                                         << " pixels (tools/with-test-display.sh gives one), the largest here is "
                                         << largest.getWidth() << " by " << largest.getHeight();
}
} // namespace test_support
