/*
 * Paints the whole panel background at panel size, back to front: tolex over the full image, then
 * grille, badge, vent, corner protectors, faceplate and its printing, an empty socket and scale
 * for each knob, and the power switch in the given state. A vignette is painted last over
 * everything. Each step paints over the earlier ones, so the order decides what shadows and covers
 * what. Placement comes from the fixed rectangles here and from panel:: placements, and material
 * textures come from surfaces:: functions given fixed numeric arguments.
 */
#include "PanelArt.h"

#include "BlockLetters.h"
#include "DrawingHelpers.h"
#include "PowerSwitchArt.h"
#include "Surfaces.h"

namespace vexla::art
{
namespace
{
// Areas in panel-image pixels: grille at the top, faceplate in the middle, vent below.
const juce::Rectangle<int> grilleArea { 70, 56, 1704, 330 };
const juce::Rectangle<int> faceplateArea { 200, 420, 1440, 290 };
const juce::Rectangle<int> ventArea { 402, 776, 1040, 110 };

// Caption metrics give unit 15.2 px and tracking 2.66 px once passed through BlockLetters.
constexpr float captionTop = 629.0f;
constexpr float captionHeight = 19.0f;
constexpr float captionWeight = 3.8f;
constexpr float captionWidthScale = 0.82f;
constexpr float captionTracking = 0.14f;
// With 11 ticks, indices 0, 5 and 10 (the ends and the middle) are major.
constexpr int scaleTicks = 11;

const juce::Colour tolexColour { 0xff1f1e1d };
const juce::Colour faceplateColour { 0xffcdbf9c };
const juce::Colour printColour { 0xff1c1915 };
const juce::Colour pipingColour { 0xffd9cfb4 };

juce::Image materialImage (juce::Rectangle<int> size)
{
    // Sized to the area with its origin at 0,0; callers draw it at the area's position.
    return juce::Image (juce::Image::ARGB, size.getWidth(), size.getHeight(), false, juce::SoftwareImageType());
}
} // namespace

juce::Image PanelArt::render (bool powerOn)
{
    juce::Image image (juce::Image::ARGB, panel::width, panel::height, false, juce::SoftwareImageType());
    // Fills the whole image before any other drawing.
    surfaces::fillTolex (image, image.getBounds(), tolexColour, 0x7013e5);

    juce::Graphics g (image);
    drawGrille (g);
    drawBadge (g);
    drawVent (g);
    drawCornerProtectors (g);
    drawFaceplate (g);
    drawFaceplatePrinting (g);
    // Only the sockets and scales are painted; no knob is drawn here.
    for (const auto& knob : panel::knobs)
        drawSocket (g, knob);

    const PowerSwitchArt powerSwitch (panel::powerSwitch);
    powerSwitch.drawMounting (g);
    // The mounting is drawn first, so the switch's position drawing lies over it.
    powerSwitch.drawPosition (g, powerOn);

    // Last, so it darkens everything painted before it.
    drawVignette (g);
    return image;
}

void PanelArt::drawCornerProtectors (juce::Graphics& g)
{
    constexpr float size = 96.0f;
    constexpr float leg = 34.0f;
    juce::Path corner;
    corner.startNewSubPath (0.0f, 0.0f);
    corner.lineTo (size, 0.0f);
    corner.lineTo (size, leg * 0.55f);
    // The plate is a 96 px square corner whose inner edge curves from (96, 18.7) to (18.7, 96),
    // pulled toward (34, 34).
    corner.quadraticTo (leg, leg, leg * 0.55f, size);
    corner.lineTo (0.0f, size);
    corner.closeSubPath();

    // Only the top corners: the bottom ones would sit under the menu bar.
    const std::array<juce::AffineTransform, 2> placements {
        juce::AffineTransform(),
        juce::AffineTransform::scale (-1.0f, 1.0f).translated (static_cast<float> (panel::width), 0.0f),
    };

    // The second placement maps x to panel::width − x, mirroring the plate into the top-right
    // corner.
    for (const auto& placement : placements)
    {
        const auto shape = corner.createPathWithRoundedCorners (6.0f);
        auto placed = shape;
        placed.applyTransform (placement);
        // The shadow is drawn before the plate, so the plate covers the part beneath itself.
        juce::DropShadow (juce::Colours::black.withAlpha (0.7f), 10, { 2, 4 }).drawForPath (g, placed);
        const auto area = placed.getBounds();
        g.setGradientFill (chrome (area.getTopLeft(), area.getBottomRight()));
        g.fillPath (placed);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.strokePath (placed, juce::PathStrokeType (1.2f));

        for (const auto rivet : { juce::Point<float> (22.0f, 22.0f), juce::Point<float> (62.0f, 14.0f), juce::Point<float> (14.0f, 62.0f) })
        {
            // Rivets are listed in the unmirrored corner's coordinates and moved with the same
            // transform.
            const auto at = rivet.transformedBy (placement);
            g.setGradientFill (chrome (at.translated (-5.0f, -5.0f), at.translated (5.0f, 5.0f)));
            g.fillEllipse (circle (at, 5.0f));
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            g.drawEllipse (circle (at, 5.0f), 1.0f);
        }
    }
}

void PanelArt::drawGrille (juce::Graphics& g)
{
    auto cloth = materialImage (grilleArea);
    surfaces::fillGrilleCloth (cloth, cloth.getBounds(), juce::Colour (0xff433e37), juce::Colour (0xff574f42), 0x6911e);

    const auto area = grilleArea.toFloat();
    juce::Path outline;
    outline.addRoundedRectangle (area, 16.0f);
    {
        const juce::Graphics::ScopedSaveState state (g);
        // The clip keeps the cloth, the shading and the light gradient inside the rounded opening.
        g.reduceClipRegion (outline);
        g.drawImageAt (cloth, grilleArea.getX(), grilleArea.getY());

        // The cloth sits back in the cabinet's opening: shaded near its frame, most under
        // the top edge.
        constexpr int shadeSteps = 16;
        for (int step = 0; step < shadeSteps; ++step)
        {
            // fade falls from 1 to 1/16, and the alpha is 0.5·fade²: 0.5 at step 0 and 0.125 at
            // step 8. The top edge is inset 1.6 px per step against 1 px on the sides, so the
            // shadow runs deepest under the top.
            const auto fade = 1.0f - static_cast<float> (step) / shadeSteps;
            g.setColour (juce::Colours::black.withAlpha (0.5f * fade * fade));
            g.drawRoundedRectangle (area.reduced (static_cast<float> (step) + 0.5f).withTrimmedTop (static_cast<float> (step) * 0.6f),
                                    16.0f, 1.5f);
        }

        juce::ColourGradient light (juce::Colours::white.withAlpha (0.06f), area.getTopLeft(),
                                    juce::Colours::black.withAlpha (0.25f), area.getBottomRight(), false);
        g.setGradientFill (light);
        g.fillRect (area);
    }

    // Piping around the opening.
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // A dark 8 px ring shifted 2 px down acts as the piping's shadow. The 6 px piping, darkening
    // toward the bottom, goes over it, then a thin highlight shifted up and left.
    g.drawRoundedRectangle (area.translated (0.0f, 2.0f), 16.0f, 8.0f);
    g.setGradientFill (juce::ColourGradient (pipingColour, area.getTopLeft(), pipingColour.darker (0.5f), area.getBottomLeft(), false));
    g.drawRoundedRectangle (area, 16.0f, 6.0f);
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.drawRoundedRectangle (area.translated (-0.8f, -1.2f), 16.0f, 1.5f);
}

// Chrome block letters with the maker's name printed small underneath.
void PanelArt::drawBadge (juce::Graphics& g)
{
    // Cap height 112 and weight 25 give unit 87. The shadow uses the unclipped textPath, so
    // slanted ends can show in it.
    const BlockLetters name (112.0f, 25.0f);
    const juce::Point<float> nameTop (922.0f, 140.0f);
    const auto path = name.textPath ("VEXLA", nameTop);
    juce::DropShadow (juce::Colours::black.withAlpha (0.95f), 14, { 5, 9 }).drawForPath (g, path);

    g.setColour (juce::Colour (0xff2a2b2d));
    // A dark copy 3 px lower shows as the letters' edge under the chrome face, whose gradient
    // spans the 112 px cap height.
    name.draw (g, "VEXLA", nameTop.translated (0.0f, 3.0f));
    g.setGradientFill (chrome (nameTop, nameTop.translated (0.0f, 112.0f)));
    name.draw (g, "VEXLA", nameTop);

    const BlockLetters maker (22.0f, 4.0f);
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    // The dark copy sits 2 px below the light one and reads as its shadow.
    maker.draw (g, "ORVANE", { 922.0f, 286.0f });
    g.setColour (juce::Colour (0xffcfc6ae));
    maker.draw (g, "ORVANE", { 922.0f, 284.0f });
}

// A row of slots punched through the lower cabinet, dark inside with a lit lower lip.
void PanelArt::drawVent (juce::Graphics& g)
{
    constexpr int slots = 40;
    constexpr float slotWidth = 12.0f;
    // 1040 / 40 = 26 px per slot. Each 12 px slot is centred in its pitch, so the first one starts
    // at x = 409.
    const auto pitch = static_cast<float> (ventArea.getWidth()) / slots;
    for (int slot = 0; slot < slots; ++slot)
    {
        const juce::Rectangle<float> hole (static_cast<float> (ventArea.getX()) + pitch * static_cast<float> (slot) + (pitch - slotWidth) * 0.5f,
                                           static_cast<float> (ventArea.getY()), slotWidth, static_cast<float> (ventArea.getHeight()));
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        // A pale copy 2 px lower shows below the dark slot as its lit lip; a radius of half the
        // width rounds the ends fully.
        g.fillRoundedRectangle (hole.translated (0.0f, 2.0f), slotWidth * 0.5f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff020202), hole.getTopLeft(), juce::Colour (0xff141312), hole.getBottomLeft(), false));
        g.fillRoundedRectangle (hole, slotWidth * 0.5f);
    }
}

void PanelArt::drawFaceplate (juce::Graphics& g)
{
    const auto area = faceplateArea.toFloat();
    juce::Path outline;
    outline.addRoundedRectangle (area, 8.0f);
    // Drawn before the plate, so only the part of the shadow outside the plate shows.
    juce::DropShadow (juce::Colours::black.withAlpha (0.9f), 18, { 0, 8 }).drawForPath (g, outline);

    auto metal = materialImage (faceplateArea);
    surfaces::fillBrushedMetal (metal, metal.getBounds(), faceplateColour, 0xfacade);
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (outline);
        g.drawImageAt (metal, faceplateArea.getX(), faceplateArea.getY());

        // A broad soft sheen from the upper left, falling off to the lower right.
        juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.16f), area.getTopLeft(),
                                    juce::Colours::black.withAlpha (0.14f), area.getBottomRight(), false);
        // The transparent stop at 0.45 lets the light fade out before the darkening toward the
        // lower right begins.
        sheen.addColour (0.45, juce::Colours::white.withAlpha (0.0f));
        g.setGradientFill (sheen);
        g.fillRect (area);
    }

    // Bevelled edges: lit above, shaded below.
    g.setColour (juce::Colours::white.withAlpha (0.55f));
    // Inset 8 px so the lines stop where the 8 px corner rounding begins.
    g.drawLine (area.getX() + 8.0f, area.getY() + 1.0f, area.getRight() - 8.0f, area.getY() + 1.0f, 2.0f);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.drawLine (area.getX() + 8.0f, area.getBottom() - 1.0f, area.getRight() - 8.0f, area.getBottom() - 1.0f, 2.0f);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawRoundedRectangle (area, 8.0f, 1.2f);

    // Screws sit 22 px in from each corner, each with a different slot angle.
    const auto inset = 22.0f;
    drawScrew (g, { area.getX() + inset, area.getY() + inset }, 0.3f);
    drawScrew (g, { area.getRight() - inset, area.getY() + inset }, 1.1f);
    drawScrew (g, { area.getX() + inset, area.getBottom() - inset }, 0.7f);
    drawScrew (g, { area.getRight() - inset, area.getBottom() - inset }, 0.1f);
}

// Ruled border lines and the captions, printed in near-black.
void PanelArt::drawFaceplatePrinting (juce::Graphics& g)
{
    // The rules run 48 px inside the faceplate's sides. A thick and a thin rule at the top mirror
    // a thin and a thick one at the bottom.
    const auto left = static_cast<float> (faceplateArea.getX()) + 48.0f;
    const auto right = static_cast<float> (faceplateArea.getRight()) - 48.0f;
    g.setColour (printColour);
    g.fillRect (juce::Rectangle<float> (left, 452.0f, right - left, 3.0f));
    g.fillRect (juce::Rectangle<float> (left, 458.0f, right - left, 1.0f));
    g.fillRect (juce::Rectangle<float> (left, 668.0f, right - left, 1.0f));
    g.fillRect (juce::Rectangle<float> (left, 672.0f, right - left, 3.0f));

    // Captions are centred on each control's x and all share captionTop.
    drawCaption (g, "POWER", centreOf (panel::powerSwitch).x);
    for (const auto& knob : panel::knobs)
        drawCaption (g, knob.caption, centreOf (knob.bounds).x);
}

void PanelArt::drawCaption (juce::Graphics& g, const juce::String& caption, float centreX)
{
    const BlockLetters letters (captionHeight, captionWeight, captionWidthScale, captionTracking);
    // A faint light edge below the ink, as if the print sat in the brushing.
    g.setColour (juce::Colours::white.withAlpha (0.3f));
    // A light copy 1 px lower is drawn first, so the ink leaves a 1 px light edge beneath it.
    letters.draw (g, caption, { centreX, captionTop + 1.0f });
    g.setColour (printColour);
    letters.draw (g, caption, { centreX, captionTop });
}

// An empty socket: a recessed ring with the potentiometer's shaft in the middle.
void PanelArt::drawSocket (juce::Graphics& g, const KnobPlacement& knob)
{
    const auto centre = centreOf (knob.bounds);
    const auto radius = panel::knobRadius (knob.bounds);
    // The scale sits outside the recess: the ticks start at radius + 10 and the recess reaches
    // radius + 3.5.
    drawScale (g, centre, radius);

    const auto recess = circle (centre, radius + 3.5f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0d0c0a), recess.getTopLeft(), juce::Colour (0xff3a342a), recess.getBottomRight(), false));
    g.fillEllipse (recess);
    // The rim goes from dark at the top to light at the bottom, so the ring looks sunk into the
    // plate.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.7f), recess.getCentre().translated (0.0f, -radius),
                                             juce::Colours::white.withAlpha (0.5f), recess.getCentre().translated (0.0f, radius), false));
    g.drawEllipse (recess, 2.0f);

    const auto shaft = circle (centre, 7.0f);
    g.setGradientFill (chrome (shaft.getTopLeft(), shaft.getBottomRight()));
    g.fillEllipse (shaft);
    g.setColour (juce::Colour (0xff2a2a2a));
    // A dark 14 by 2 px bar across the 7 px shaft marks its slot.
    g.fillRect (juce::Rectangle<float> (centre.x - 7.0f, centre.y - 1.0f, 14.0f, 2.0f));
}

void PanelArt::drawScale (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    g.setColour (printColour);
    for (int tick = 0; tick < scaleTicks; ++tick)
    {
        // Spreads the ticks evenly from startAngle to endAngle in 10 equal steps.
        const auto angle = panel::startAngle + (panel::endAngle - panel::startAngle) * static_cast<float> (tick) / (scaleTicks - 1);
        const auto major = tick == 0 || tick == scaleTicks - 1 || tick == scaleTicks / 2;
        const auto inner = radius + 10.0f;
        // Major ticks are 10 px long and 3 px wide; minor ones are 6 px long and 2.2 px wide.
        const auto outer = radius + (major ? 20.0f : 16.0f);
        g.drawLine ({ centre.getPointOnCircumference (inner, angle), centre.getPointOnCircumference (outer, angle) }, major ? 3.0f : 2.2f);
    }
}

// A slotted cheese-head screw; each one's slot is turned its own way, as real ones are.
void PanelArt::drawScrew (juce::Graphics& g, juce::Point<float> centre, float slotAngle)
{
    constexpr float radius = 9.0f;
    drawChromeDisc (g, circle (centre, radius), { 1, 2 }, 4, 0.6f);

    // The slot crosses the head along a diameter, stopping 1.5 px short of each edge: 15 px long.
    const juce::Line<float> slot (centre.getPointOnCircumference (radius - 1.5f, slotAngle),
                                  centre.getPointOnCircumference (radius - 1.5f, slotAngle + juce::MathConstants<float>::pi));
    g.setColour (juce::Colour (0xff26272a));
    g.drawLine (slot, 3.0f);
    g.setColour (juce::Colours::white.withAlpha (0.4f));
    g.drawLine (slot.withShortenedStart (1.0f).withShortenedEnd (1.0f), 0.8f);
}

void PanelArt::drawVignette (juce::Graphics& g)
{
    const juce::Point<float> centre (922.0f, 470.0f);
    // A radial gradient centred at the badge's x. It stays clear out to 0.55 of its 1100 px radius
    // (605 px), then darkens to 0.45 alpha at 1100 px.
    juce::ColourGradient vignette (juce::Colours::black.withAlpha (0.0f), centre,
                                   juce::Colours::black.withAlpha (0.45f), centre.translated (1100.0f, 0.0f), true);
    vignette.addColour (0.55, juce::Colours::black.withAlpha (0.0f));
    g.setGradientFill (vignette);
    g.fillRect (0, 0, panel::width, panel::height);
}
} // namespace vexla::art
