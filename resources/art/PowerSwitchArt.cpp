/*
 * Draws the panel's toggle switch in two layers. drawMounting paints the parts that never move:
 * the chrome lamp bezel, plus the washer, hex nut and bushing at the lever pivot. drawPosition
 * paints the jewel and lever for one state on top of them, so it has to come after drawMounting:
 * the jewel fills the bezel's centre and the lever covers the nut. Everything is placed from two
 * points fixed in the constructor. drawPosition clips its drawing, glow and shadows included, to
 * the switch rectangle inset by 2.
 */
#include "PowerSwitchArt.h"

#include "DrawingHelpers.h"

namespace vexla::art
{
namespace
{
// Sizes are in panel units. The glow reaches 10 beyond the bezel radius, and the washer is wider
// than the nut's corner radius, so a rim shows around the hex.
constexpr float bezelRadius = 22.0f;
constexpr float jewelRadius = 15.0f;
constexpr float washerRadius = 20.0f;
constexpr float nutRadius = 15.0f;
constexpr float leverLength = 36.0f;
constexpr float leverBaseWidth = 11.0f;
constexpr float leverTipWidth = 7.0f;
constexpr float leverBallRadius = 7.5f;
constexpr int jewelFacets = 10;
} // namespace

// Members initialise in the header's declaration order (bounds, lampCentre, pivot), and each
// initialiser reads the one before it, so reordering the fields would read uninitialised values.
// E.g. a rectangle with its top at 469 puts the lamp at y 502 and the pivot at y 574.
PowerSwitchArt::PowerSwitchArt (juce::Rectangle<int> boundsToUse)
    : bounds (boundsToUse),
      lampCentre (centreOf (bounds).x, static_cast<float> (bounds.getY()) + 33.0f),
      pivot (lampCentre.x, static_cast<float> (bounds.getY()) + 105.0f)
{
}

void PowerSwitchArt::drawMounting (juce::Graphics& g) const
{
    drawLampBezel (g);
    drawNut (g);
}

void PowerSwitchArt::drawPosition (juce::Graphics& g, bool on) const
{
    // The saved state undoes the clip on return, so later drawing on g is not clipped.
    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (bounds.reduced (2));
    drawJewel (g, on);
    drawLever (g, on);
}

void PowerSwitchArt::drawLampBezel (juce::Graphics& g) const
{
    const auto outer = circle (lampCentre, bezelRadius);
    shadowUnderDisc (g, outer, { 1, 3 }, 6, 0.55f);
    g.setGradientFill (chrome (outer.getTopLeft(), outer.getBottomRight()));
    g.fillEllipse (outer);

    // The bezel's inner chamfer faces the other way, so its light is reversed.
    const auto inner = circle (lampCentre, jewelRadius + 2.5f);
    g.setGradientFill (chrome (inner.getBottomRight(), inner.getTopLeft()));
    g.fillEllipse (inner);

    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (outer, 1.0f);
}

void PowerSwitchArt::drawJewel (juce::Graphics& g, bool lit) const
{
    const auto jewel = circle (lampCentre, jewelRadius);
    if (lit)
    {
        // The light spills onto the bezel and the plate around it.
        juce::ColourGradient glow (juce::Colour (0x80ff5a1e), lampCentre, juce::Colour (0x00ff3000), lampCentre.translated (bezelRadius + 10.0f, 0.0f), true);
        g.setGradientFill (glow);
        g.fillEllipse (circle (lampCentre, bezelRadius + 10.0f));
    }

    // The gradient's radius is the distance between its two points, about 24.8. The farthest point
    // of the jewel is only about 18.6 from the bright point, so the jewel shows at most about
    // three quarters of the ramp toward the outer colour.
    juce::ColourGradient body (lit ? juce::Colour (0xfffff0b0) : juce::Colour (0xff5a1210), lampCentre.translated (-2.0f, -3.0f),
                               lit ? juce::Colour (0xffa00c04) : juce::Colour (0xff1a0202), lampCentre.translated (jewelRadius, jewelRadius), true);
    body.addColour (0.45, lit ? juce::Colour (0xffff3a12) : juce::Colour (0xff3a0806));
    g.setGradientFill (body);
    g.fillEllipse (jewel);

    // Facets: alternate wedges catch more or less light.
    for (int facet = 0; facet < jewelFacets; ++facet)
    {
        // Ten wedges of 36 degrees each; even wedges are lightened and odd ones darkened.
        const auto from = juce::MathConstants<float>::twoPi * static_cast<float> (facet) / jewelFacets;
        const auto to = juce::MathConstants<float>::twoPi * static_cast<float> (facet + 1) / jewelFacets;
        juce::Path wedge;
        wedge.startNewSubPath (lampCentre);
        wedge.lineTo (lampCentre.getPointOnCircumference (jewelRadius, from));
        wedge.lineTo (lampCentre.getPointOnCircumference (jewelRadius, to));
        wedge.closeSubPath();
        g.setColour (facet % 2 == 0 ? juce::Colours::white.withAlpha (lit ? 0.12f : 0.06f) : juce::Colours::black.withAlpha (0.18f));
        g.fillPath (wedge);
    }

    // A small highlight up and left of centre, brighter when the lamp is lit, with a dark rim
    // drawn after it.
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.85f : 0.55f));
    g.fillEllipse (circle (lampCentre.translated (-5.0f, -6.0f), 3.0f));
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.drawEllipse (jewel, 1.0f);
}

void PowerSwitchArt::drawNut (juce::Graphics& g) const
{
    // The washer goes under the nut, so only its rim shows.
    drawChromeDisc (g, circle (pivot, washerRadius), { 1, 3 }, 6, 0.55f);

    juce::Path hexagon;
    // Angles run clockwise from twelve o'clock, so turning the hexagon by pi/6 puts a flat edge,
    // not a corner, at the top.
    hexagon.addPolygon (pivot, 6, nutRadius, juce::MathConstants<float>::pi / 6.0f);
    const auto nut = hexagon.getBounds();
    g.setGradientFill (chrome (nut.getBottomLeft(), nut.getTopRight()));
    g.fillPath (hexagon);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.strokePath (hexagon, juce::PathStrokeType (1.0f));

    // The bushing's gradient runs the opposite way to the nut's, like the bezel's inner chamfer,
    // around a dark centre hole.
    const auto bushing = circle (pivot, 7.0f);
    g.setGradientFill (chrome (bushing.getBottomRight(), bushing.getTopLeft()));
    g.fillEllipse (bushing);
    g.setColour (juce::Colour (0xff202022));
    g.fillEllipse (circle (pivot, 4.0f));
}

// A tapered chrome bat seen from the front, leaning up (on) or down (off), its shadow falling
// down and to the right on the plate.
void PowerSwitchArt::drawLever (juce::Graphics& g, bool up) const
{
    // Screen y grows downward, so up moves the tip by -36. With the pivot at 574 the tip lands at
    // 538, and the ball's top at 530.5 stays clear of the bezel's bottom at 524. Down puts the
    // ball's bottom at 617.5.
    const auto direction = up ? -1.0f : 1.0f;
    const auto tip = pivot.translated (0.0f, direction * leverLength);

    // A tapered shaft (11 wide at the base, 7 at the tip) with a ball on the tip and a round end
    // at the pivot, filled and stroked as one path.
    juce::Path lever;
    lever.startNewSubPath (pivot.translated (-leverBaseWidth * 0.5f, 0.0f));
    lever.lineTo (tip.translated (-leverTipWidth * 0.5f, 0.0f));
    lever.lineTo (tip.translated (leverTipWidth * 0.5f, 0.0f));
    lever.lineTo (pivot.translated (leverBaseWidth * 0.5f, 0.0f));
    lever.closeSubPath();
    lever.addEllipse (circle (tip, leverBallRadius));
    lever.addEllipse (circle (pivot, leverBaseWidth * 0.5f));

    // The shadow is drawn before the fill, so the lever covers it; its offset of 4, 5 throws it
    // down and to the right.
    juce::DropShadow (juce::Colours::black.withAlpha (0.6f), 5, { 4, 5 }).drawForPath (g, lever);

    const auto area = lever.getBounds();
    // A horizontal chrome ramp across the lever's width makes the shaft read as round.
    g.setGradientFill (chrome ({ area.getX(), area.getCentreY() }, { area.getRight(), area.getCentreY() }));
    g.fillPath (lever);

    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.9f), tip.translated (-2.5f, -3.0f),
                                             juce::Colours::white.withAlpha (0.0f), tip.translated (2.0f, 3.0f), true));
    g.fillEllipse (circle (tip, leverBallRadius - 1.0f));

    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.strokePath (lever, juce::PathStrokeType (0.8f));
}
} // namespace vexla::art
