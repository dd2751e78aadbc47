#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

namespace rendering
{
// A transparent ARGB image the size of the component, with the component and its children
// painted into it as the framework would on screen.
juce::Image render (juce::Component& component);

// A transparent ARGB image of the given size, drawn into by the given function.
juce::Image draw (int width, int height, const std::function<void (juce::Graphics&)>& drawing);

// Empty when equal, otherwise where and how the first differing pixel differs.
std::string firstDifference (const juce::Image& actual, const juce::Image& expected);

bool isTransparent (const juce::Image& image);

// The smallest rectangle holding every pixel whose alpha reaches the threshold.
juce::Rectangle<int> opaqueBounds (const juce::Image& image, juce::uint8 minimumAlpha);

juce::Image decode (const char* data, int size);
} // namespace rendering
