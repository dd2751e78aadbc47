#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vexla::art
{
// The panel's power switch: a jewel lamp over a chrome bat-handle toggle. The mounting (bezel,
// washer and nut) is the same in both positions; only the jewel and the lever change, and they
// stay inside the switch rectangle so that the off picture cut from that rectangle covers the
// on picture seamlessly.
class PowerSwitchArt
{
public:
    explicit PowerSwitchArt (juce::Rectangle<int> bounds);

    void drawMounting (juce::Graphics& g) const;
    void drawPosition (juce::Graphics& g, bool on) const;

private:
    void drawLampBezel (juce::Graphics& g) const;
    void drawJewel (juce::Graphics& g, bool lit) const;
    void drawNut (juce::Graphics& g) const;
    void drawLever (juce::Graphics& g, bool up) const;

    juce::Rectangle<int> bounds;
    juce::Point<float> lampCentre;
    juce::Point<float> pivot;
};
} // namespace vexla::art
