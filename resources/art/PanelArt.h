#pragma once

#include "PanelLayout.h"

#include <juce_graphics/juce_graphics.h>

namespace vexla::art
{
// The amp head's front as the editor's background: black tolex with metal corners, a grille
// cloth carrying the name badge, and a brushed champagne faceplate with the power switch,
// eight empty knob sockets with their scales and captions, screws and a vent below.
class PanelArt
{
public:
    // The whole panel with the power switch in the given position.
    static juce::Image render (bool powerOn);

private:
    static void drawCornerProtectors (juce::Graphics& g);
    static void drawGrille (juce::Graphics& g);
    static void drawBadge (juce::Graphics& g);
    static void drawVent (juce::Graphics& g);
    static void drawFaceplate (juce::Graphics& g);
    static void drawFaceplatePrinting (juce::Graphics& g);
    static void drawSocket (juce::Graphics& g, const KnobPlacement& knob);
    static void drawScale (juce::Graphics& g, juce::Point<float> centre, float radius);
    static void drawCaption (juce::Graphics& g, const juce::String& caption, float centreX);
    static void drawScrew (juce::Graphics& g, juce::Point<float> centre, float slotAngle);
    static void drawVignette (juce::Graphics& g);
};
} // namespace vexla::art
