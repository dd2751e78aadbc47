#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vexla::art
{
// Small shapes and fills that every picture module uses alike.
inline juce::Rectangle<float> circle (juce::Point<float> centre, float radius)
{
    return { centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f };
}

inline juce::Point<float> centreOf (juce::Rectangle<int> bounds)
{
    return { static_cast<float> (bounds.getX()) + static_cast<float> (bounds.getWidth()) * 0.5f,
             static_cast<float> (bounds.getY()) + static_cast<float> (bounds.getHeight()) * 0.5f };
}

// Polished chrome: bright where it faces the light at `from`, banded with dark reflections.
inline juce::ColourGradient chrome (juce::Point<float> from, juce::Point<float> to)
{
    juce::ColourGradient gradient (juce::Colour (0xfff6f6f4), from, juce::Colour (0xff5e5f62), to, false);
    gradient.addColour (0.38, juce::Colour (0xffb7b8bb));
    gradient.addColour (0.51, juce::Colour (0xff74757a));
    gradient.addColour (0.78, juce::Colour (0xffd4d5d8));
    return gradient;
}

// A soft shadow cast by a round part onto the surface below it.
inline void shadowUnderDisc (juce::Graphics& g, juce::Rectangle<float> disc, juce::Point<int> offset, int blur, float opacity)
{
    juce::Path shape;
    shape.addEllipse (disc);
    juce::DropShadow (juce::Colours::black.withAlpha (opacity), blur, offset).drawForPath (g, shape);
}

// A round chrome part with a dark rim, casting its shadow onto the surface below it.
inline void drawChromeDisc (juce::Graphics& g, juce::Rectangle<float> disc, juce::Point<int> shadowOffset, int shadowBlur, float shadowOpacity)
{
    shadowUnderDisc (g, disc, shadowOffset, shadowBlur, shadowOpacity);
    g.setGradientFill (chrome (disc.getTopLeft(), disc.getBottomRight()));
    g.fillEllipse (disc);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawEllipse (disc, 1.0f);
}
} // namespace vexla::art
