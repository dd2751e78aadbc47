/*
 * Draws captions from a built-in table of block capitals rather than from a font. Each glyph is a
 * set of strokes. Each stroke is a list of corners in glyph units, scaled by the stroke-centre
 * height and the width scale, turned into a centre line with rounded corners, then stroked at the
 * weight with square ends. textWidth sums per-letter advances, textPath lays the letters out from
 * a start x that centres that width, and draw clips to the cap box before filling so diagonal ends
 * come out flat. Characters with no glyph add no ink but still advance like a space.
 */
#include "BlockLetters.h"

#include <map>
#include <vector>

namespace vexla::art
{
namespace
{
// Default corner radius in the glyph table, in the same units as the coordinates (a fraction of
// unit).
constexpr float round = 0.26f;
// Advance of a character with no glyph, in glyph units before the width scale; no stroke weight is
// added because nothing is inked.
constexpr float spaceWidth = 0.5f;
} // namespace

// The centre line of a horizontal stroke sits half a weight inside the cap line or the baseline,
// so y from 0 to 1 spans capHeight minus weight. Tracking is turned from a fraction of the cap
// height into pixels. For example, 112 and 25 with the defaults give a unit of 87 and tracking of
// 22.4.
BlockLetters::BlockLetters (float capHeightToUse, float weightToUse, float widthScaleToUse, float trackingToUse)
    : capHeight (capHeightToUse),
      weight (weightToUse),
      unit (capHeightToUse - weightToUse),
      widthScale (widthScaleToUse),
      tracking (capHeightToUse * trackingToUse)
{
}

// Glyph coordinates: x from 0 to the glyph's width, y from 0 (cap line) to 1 (baseline), in
// units of the stroke centre's height (cap height less one stroke weight); corner radii too.
// Strokes are drawn with square ends and clipped to the cap line and baseline, so diagonal
// letters get flat tops and feet.
const BlockLetters::Glyph* BlockLetters::glyphFor (juce::juce_wchar letter)
{
    // A function-local static, built on the first call and shared by every instance. Letters
    // missing from the table return nullptr. 'I' has width 0 because it is one upright stroke, and
    // only 'D' and 'O' are closed.
    static const std::map<juce::juce_wchar, Glyph> glyphs {
        { 'A', { 0.78f, { { { { 0, 1 }, { 0, 0, round }, { 0.78f, 0, round }, { 0.78f, 1 } } }, { { { 0, 0.56f }, { 0.78f, 0.56f } } } } } },
        { 'B', { 0.8f, { { { { 0, 0 }, { 0, 1 } } },
                         { { { 0, 0 }, { 0.7f, 0, 0.2f }, { 0.7f, 0.48f, 0.16f }, { 0, 0.48f } } },
                         { { { 0, 0.48f }, { 0.8f, 0.48f, 0.2f }, { 0.8f, 1, 0.2f }, { 0, 1 } } } } } },
        { 'C', { 0.76f, { { { { 0.76f, 0 }, { 0, 0, round }, { 0, 1, round }, { 0.76f, 1 } } } } } },
        { 'D', { 0.8f, { { { { 0, 0 }, { 0.8f, 0, round }, { 0.8f, 1, round }, { 0, 1 } }, true } } } },
        { 'E', { 0.7f, { { { { 0.7f, 0 }, { 0, 0 }, { 0, 1 }, { 0.7f, 1 } } }, { { { 0, 0.5f }, { 0.56f, 0.5f } } } } } },
        { 'F', { 0.68f, { { { { 0.68f, 0 }, { 0, 0 }, { 0, 1 } } }, { { { 0, 0.5f }, { 0.56f, 0.5f } } } } } },
        { 'G', { 0.8f, { { { { 0.8f, 0 }, { 0, 0, round }, { 0, 1, round }, { 0.8f, 1, round }, { 0.8f, 0.54f }, { 0.42f, 0.54f } } } } } },
        { 'H', { 0.78f, { { { { 0, 0 }, { 0, 1 } } }, { { { 0.78f, 0 }, { 0.78f, 1 } } }, { { { 0, 0.5f }, { 0.78f, 0.5f } } } } } },
        { 'I', { 0.0f, { { { { 0, 0 }, { 0, 1 } } } } } },
        { 'L', { 0.66f, { { { { 0, 0 }, { 0, 1 }, { 0.66f, 1 } } } } } },
        { 'M', { 0.94f, { { { { 0, 1 }, { 0, 0 }, { 0.47f, 0.6f }, { 0.94f, 0 }, { 0.94f, 1 } } } } } },
        { 'N', { 0.8f, { { { { 0, 1 }, { 0, 0 }, { 0.8f, 1 }, { 0.8f, 0 } } } } } },
        { 'O', { 0.84f, { { { { 0, 0, round }, { 0.84f, 0, round }, { 0.84f, 1, round }, { 0, 1, round } }, true } } } },
        { 'P', { 0.76f, { { { { 0, 1 }, { 0, 0 }, { 0.76f, 0, 0.22f }, { 0.76f, 0.54f, 0.22f }, { 0, 0.54f } } } } } },
        { 'R', { 0.78f, { { { { 0, 1 }, { 0, 0 }, { 0.76f, 0, 0.22f }, { 0.76f, 0.52f, 0.22f }, { 0, 0.52f } } },
                          { { { 0.4f, 0.52f }, { 0.78f, 1 } } } } } },
        { 'S', { 0.76f, { { { { 0.76f, 0 }, { 0, 0, 0.22f }, { 0, 0.5f, 0.22f }, { 0.76f, 0.5f, 0.22f }, { 0.76f, 1, 0.22f }, { 0, 1 } } } } } },
        { 'T', { 0.76f, { { { { 0, 0 }, { 0.76f, 0 } } }, { { { 0.38f, 0 }, { 0.38f, 1 } } } } } },
        { 'U', { 0.78f, { { { { 0, 0 }, { 0, 1, round }, { 0.78f, 1, round }, { 0.78f, 0 } } } } } },
        { 'V', { 0.84f, { { { { 0, 0 }, { 0.42f, 1 }, { 0.84f, 0 } } } } } },
        { 'W', { 1.16f, { { { { 0, 0 }, { 0.27f, 1 }, { 0.58f, 0.3f }, { 0.89f, 1 }, { 1.16f, 0 } } } } } },
        { 'X', { 0.8f, { { { { 0, 0 }, { 0.8f, 1 } } }, { { { 0.8f, 0 }, { 0, 1 } } } } } },
    };

    const auto found = glyphs.find (letter);
    // The pointer refers into the static map, so it stays valid after the call.
    return found != glyphs.end() ? &found->second : nullptr;
}

float BlockLetters::advance (const Glyph* glyph) const
{
    if (glyph == nullptr)
        return spaceWidth * unit * widthScale + tracking;
    // width times unit times widthScale spans the outer stroke centres, and weight adds a half
    // stroke on each side. The caption letters give an example: 19, 3.8, 0.82 and 0.14 make unit
    // 15.2, so 'H' advances 0.78·15.2·0.82 + 3.8 + 2.66 ≈ 16.18.
    return glyph->width * unit * widthScale + weight + tracking;
}

float BlockLetters::textWidth (const juce::String& text) const
{
    auto width = 0.0f;
    for (const auto letter : text)
        width += advance (glyphFor (letter));
    // One tracking is removed because no gap follows the last letter. jmax keeps an empty string
    // at 0 instead of −tracking.
    return juce::jmax (0.0f, width - tracking);
}

// Rounds each corner with a quadratic curve whose control point is the corner itself; a
// closed stroke starts half-way along its first edge so that every corner gets rounded.
juce::Path BlockLetters::centreLine (const Stroke& stroke, juce::Point<float> origin) const
{
    std::vector<juce::Point<float>> points;
    std::vector<float> radii;
    for (const auto& corner : stroke.corners)
    {
        // origin is the centre of the top-left stroke. x is narrowed by widthScale, but radii
        // below are scaled by unit only.
        points.push_back (origin + juce::Point<float> (corner.x * widthScale, corner.y) * unit);
        radii.push_back (corner.radius * unit);
    }

    const auto count = static_cast<int> (points.size());
    // Wraps indices so that corner 0's previous point is the last corner; closed strokes need
    // this, while open strokes only visit inner corners.
    const auto at = [&] (int i) { return points[static_cast<size_t> ((i + count) % count)]; };
    const auto roundedCorner = [&] (juce::Path& path, int i)
    {
        const auto corner = at (i);
        const auto toPrevious = at (i - 1) - corner;
        const auto toNext = at (i + 1) - corner;
        // The radius is capped at half of each adjacent edge, so two rounded corners never overlap
        // on one edge. For 'O' at unit 87, 0.26 gives 22.62 px, under half the 73.08 px width, so
        // it is kept.
        const auto radius = juce::jmin (radii[static_cast<size_t> (i % count)],
                                        toPrevious.getDistanceFromOrigin() * 0.5f,
                                        toNext.getDistanceFromOrigin() * 0.5f);
        // A zero-length edge also lands here through the clamp, so the divisions below never
        // divide by zero.
        if (radius <= 0.0f)
        {
            path.lineTo (corner);
            return;
        }
        // The curve runs from radius back along the previous edge, through the corner as control
        // point, to radius along the next edge.
        path.lineTo (corner + toPrevious / toPrevious.getDistanceFromOrigin() * radius);
        path.quadraticTo (corner, corner + toNext / toNext.getDistanceFromOrigin() * radius);
    };

    juce::Path path;
    if (stroke.closed)
    {
        // Starting mid-edge and looping i up to count (which wraps to corner 0) rounds every
        // corner; closeSubPath returns along the first edge.
        const auto start = (at (0) + at (1)) * 0.5f;
        path.startNewSubPath (start);
        for (int i = 1; i <= count; ++i)
            roundedCorner (path, i % count);
        path.closeSubPath();
        return path;
    }

    // In an open stroke the end points stay sharp so the square caps finish them; with only two
    // corners the loop does nothing.
    path.startNewSubPath (points.front());
    for (int i = 1; i < count - 1; ++i)
        roundedCorner (path, i);
    path.lineTo (points.back());
    return path;
}

juce::Path BlockLetters::textPath (const juce::String& text, juce::Point<float> topCentre) const
{
    // Mitered joins keep unrounded corners square. Square caps extend the ends half a weight, so
    // upright ends meet the cap line exactly while slanted ends overshoot.
    const juce::PathStrokeType strokeType (weight, juce::PathStrokeType::mitered, juce::PathStrokeType::square);
    juce::Path result;
    // Glyph x = 0 is a stroke centre, so half a weight is added to the left edge of the centred
    // text; y is offset the same way.
    auto x = topCentre.x - textWidth (text) * 0.5f + weight * 0.5f;
    for (const auto letter : text)
    {
        const auto* glyph = glyphFor (letter);
        if (glyph != nullptr)
        {
            for (const auto& stroke : glyph->strokes)
            {
                juce::Path outline;
                strokeType.createStrokedPath (outline, centreLine (stroke, { x, topCentre.y + weight * 0.5f }));
                result.addPath (outline);
            }
        }
        // Advances even when glyph is null, leaving a space-sized gap.
        x += advance (glyph);
    }
    return result;
}

void BlockLetters::draw (juce::Graphics& g, const juce::String& text, juce::Point<float> topCentre) const
{
    const juce::Graphics::ScopedSaveState state (g);
    // textWidth already covers the ink from side to side; the extra weight on each side keeps the
    // clip from trimming sideways overshoot. The height of capHeight cuts the ends at the cap line
    // and the baseline, and the rectangle is rounded outward to whole pixels.
    const auto width = textWidth (text) + weight * 2.0f;
    g.reduceClipRegion (juce::Rectangle<float> (topCentre.x - width * 0.5f, topCentre.y, width, capHeight).getSmallestIntegerContainer());
    g.fillPath (textPath (text, topCentre));
}
} // namespace vexla::art
