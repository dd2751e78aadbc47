#include "KnobStripArt.h"

#include "DrawingHelpers.h"
#include "PanelLayout.h"

#include <cmath>

namespace vexla::art
{
namespace
{
// Proportions of the knob, as fractions of its skirt radius.
constexpr float gripOuter = 0.74f;
constexpr float capRadius = 0.62f;
constexpr float pointerInner = 0.18f;
constexpr float pointerOuter = 0.94f;
constexpr int gripRidges = 36;
} // namespace

juce::Image KnobStripArt::renderStrip (juce::Rectangle<int> controlBounds)
{
    const auto frameWidth = controlBounds.getWidth();
    const auto frameHeight = controlBounds.getHeight();
    juce::Image strip (juce::Image::ARGB, frameWidth, frameHeight * panel::framesPerStrip, true, juce::SoftwareImageType());
    juce::Graphics g (strip);

    const auto radius = panel::knobRadius (controlBounds);
    for (int frame = 0; frame < panel::framesPerStrip; ++frame)
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (0, frame * frameHeight, frameWidth, frameHeight);
        const juce::Point<float> centre (static_cast<float> (frameWidth) * 0.5f,
                                         static_cast<float> (frame * frameHeight) + static_cast<float> (frameHeight) * 0.5f);
        drawKnob (g, centre, radius, panel::knobAngle (frame));
    }
    return strip;
}

void KnobStripArt::drawKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float angle)
{
    drawShadow (g, centre, radius);
    drawSkirt (g, centre, radius);
    drawGrip (g, centre, radius, angle);
    drawCap (g, centre, radius);
    drawPointer (g, centre, radius, angle);
}

// A soft shadow falling down and a little right, kept within a few pixels of the skirt so
// the frame's corners stay clear.
void KnobStripArt::drawShadow (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    for (int ring = 3; ring >= 1; --ring)
    {
        g.setColour (juce::Colours::black.withAlpha (0.2f));
        g.fillEllipse (circle (centre.translated (1.0f, 2.0f), radius + static_cast<float> (ring)));
    }
}

void KnobStripArt::drawSkirt (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    const auto bounds = circle (centre, radius);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3c3b3a), bounds.getTopLeft(),
                                             juce::Colour (0xff050505), bounds.getBottomRight(), false));
    g.fillEllipse (bounds);

    // The skirt's flat top ring catches the light on its upper half.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.22f), centre.translated (0.0f, -radius),
                                             juce::Colours::white.withAlpha (0.0f), centre, false));
    g.drawEllipse (bounds.reduced (1.5f), 1.6f);

    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.drawEllipse (bounds.reduced (0.5f), 1.0f);
}

// The knurled side of the cap: fine ridges that turn with the knob.
void KnobStripArt::drawGrip (juce::Graphics& g, juce::Point<float> centre, float radius, float angle)
{
    const auto outer = radius * gripOuter;
    g.setColour (juce::Colour (0xff0b0b0b));
    g.fillEllipse (circle (centre, outer));

    const auto inner = radius * capRadius;
    for (int ridge = 0; ridge < gripRidges; ++ridge)
    {
        const auto ridgeAngle = angle + juce::MathConstants<float>::twoPi * static_cast<float> (ridge) / gripRidges;
        // Ridges facing the light (upper left) are brighter than those turned away.
        const auto facing = 0.5f + 0.5f * std::cos (ridgeAngle + juce::MathConstants<float>::pi * 0.25f);
        g.setColour (juce::Colour::greyLevel (0.1f + 0.22f * facing));
        g.drawLine ({ centre.getPointOnCircumference (inner, ridgeAngle), centre.getPointOnCircumference (outer - 0.5f, ridgeAngle) }, 1.4f);
    }

    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawEllipse (circle (centre, outer), 1.2f);
}

// A shallow dome lit from the upper left.
void KnobStripArt::drawCap (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    const auto cap = radius * capRadius;
    const auto bounds = circle (centre, cap);
    juce::ColourGradient dome (juce::Colour (0xff4a4a4c), centre.translated (-cap * 0.35f, -cap * 0.45f),
                               juce::Colour (0xff0a0a0a), centre.translated (cap * 0.6f, cap * 0.8f), true);
    dome.addColour (0.55, juce::Colour (0xff1e1e1f));
    g.setGradientFill (dome);
    g.fillEllipse (bounds);

    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.2f), centre.translated (-cap * 0.3f, -cap * 0.55f),
                                             juce::Colours::white.withAlpha (0.0f), centre.translated (-cap * 0.3f, cap * 0.1f), true));
    g.fillEllipse (bounds.reduced (cap * 0.12f).translated (-cap * 0.08f, -cap * 0.1f));

    g.setColour (juce::Colours::black);
    g.drawEllipse (bounds, 1.0f);

    // A fine chamfer round the top edge, lit on the side facing the lamp.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.3f), bounds.getTopLeft(),
                                             juce::Colours::white.withAlpha (0.0f), bounds.getCentre(), false));
    g.drawEllipse (bounds.reduced (1.2f), 1.0f);
}

// The only near-white part of the knob: a cream line from near the centre across the skirt.
void KnobStripArt::drawPointer (juce::Graphics& g, juce::Point<float> centre, float radius, float angle)
{
    const juce::Line<float> pointer (centre.getPointOnCircumference (radius * pointerInner, angle), centre.getPointOnCircumference (radius * pointerOuter, angle));
    const auto width = juce::jmax (3.0f, radius * 0.09f);

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    juce::Path groove;
    groove.addLineSegment (pointer, width + 2.0f);
    g.fillPath (groove);

    juce::Path line;
    line.startNewSubPath (pointer.getStart());
    line.lineTo (pointer.getEnd());
    juce::Path stroked;
    juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (stroked, line);
    g.setColour (juce::Colour (0xfff3efe4));
    g.fillPath (stroked);
}
} // namespace vexla::art
