#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vexla::art
{
// Film strips of the panel's black skirted knobs: one column of frames, fully anticlockwise at
// the top to fully clockwise at the bottom. The knob's body and light stay put while the
// pointer and the knurled grip turn, as on a real knob under a fixed lamp.
class KnobStripArt
{
public:
    // A strip whose frames each have the control rectangle's size, the knob centred in them as
    // the panel's socket is centred in the rectangle.
    static juce::Image renderStrip (juce::Rectangle<int> controlBounds);

    static void drawKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float angle);

private:
    static void drawShadow (juce::Graphics& g, juce::Point<float> centre, float radius);
    static void drawSkirt (juce::Graphics& g, juce::Point<float> centre, float radius);
    static void drawGrip (juce::Graphics& g, juce::Point<float> centre, float radius, float angle);
    static void drawCap (juce::Graphics& g, juce::Point<float> centre, float radius);
    static void drawPointer (juce::Graphics& g, juce::Point<float> centre, float radius, float angle);
};
} // namespace vexla::art
