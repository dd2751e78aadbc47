/*
 * Draws the editor's small icons in code. Each public function builds paths in pixel coordinates
 * and passes them to whiteShapes, which fills them white, in order, onto a transparent software
 * image of a fixed size. Line art is first turned into a filled outline with round ends by
 * strokeOutline. gear builds a toothed ring whose centre hole is cut out by even-odd filling.
 */
#include "IconArt.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace vexla::art::icons
{
namespace
{
// Fills the shapes in white, in order, on a transparent picture of the given size.
juce::Image whiteShapes (int width, int height, std::initializer_list<juce::Path> shapes)
{
    // The final true clears the image to transparent, so only the shapes carry alpha.
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    for (const auto& shape : shapes)
        g.fillPath (shape);
    return image;
}

juce::Path strokeOutline (const juce::Path& centreLine, float thickness, juce::PathStrokeType::JointStyle joints)
{
    juce::Path outline;
    juce::PathStrokeType (thickness, joints, juce::PathStrokeType::rounded).createStrokedPath (outline, centreLine);
    return outline;
}

juce::Path gear (juce::Point<float> centre, float outerRadius, float rootRadius, float holeRadius, int teeth)
{
    // Each tooth: rise, flat top, fall, flat root; the top is narrower than the gap.
    constexpr std::array<std::pair<float, bool>, 4> toothProfile { { { 0.0f, false }, { 0.12f, true }, { 0.45f, true }, { 0.57f, false } } };
    // The angle taken by one tooth. With 8 teeth it is π/4; the top spans fractions 0.12–0.45 of
    // that and the root 0.57–1.0, so the gap is wider than the tooth.
    const auto step = juce::MathConstants<float>::twoPi / static_cast<float> (teeth);

    juce::Path path;
    // Starts on the root circle at angle 0, the same point as the profile's first entry.
    path.startNewSubPath (centre.getPointOnCircumference (rootRadius, 0.0f));
    for (int tooth = 0; tooth < teeth; ++tooth)
        for (const auto& [fraction, onTop] : toothProfile)
            path.lineTo (centre.getPointOnCircumference (onTop ? outerRadius : rootRadius, step * (static_cast<float> (tooth) + fraction)));
    path.closeSubPath();

    path.addEllipse (centre.x - holeRadius, centre.y - holeRadius, holeRadius * 2.0f, holeRadius * 2.0f);
    // Even-odd filling makes the hole empty whichever way the ellipse winds; the ring below works
    // the same way.
    path.setUsingNonZeroWinding (false);
    return path;
}
} // namespace

juce::Image renderLogo()
{
    // The middle of the 57-pixel image. The ring's band runs from radius 20 to 25.5.
    const juce::Point<float> centre (28.5f, 28.5f);
    juce::Path ring;
    ring.addEllipse (3.0f, 3.0f, 51.0f, 51.0f);
    ring.addEllipse (8.5f, 8.5f, 40.0f, 40.0f);
    ring.setUsingNonZeroWinding (false);

    // The V's arms run out to the ring, so the mark reads as one piece.
    juce::Path vee;
    // Angles are measured clockwise from straight up, so ±0.72 rad points to the upper left and
    // upper right. The 6.5 px stroke at radius 21 overlaps the ring's band.
    vee.startNewSubPath (centre.getPointOnCircumference (21.0f, -0.72f));
    vee.lineTo (centre.translated (0.0f, 15.0f));
    vee.lineTo (centre.getPointOnCircumference (21.0f, 0.72f));
    return whiteShapes (57, 57, { ring, strokeOutline (vee, 6.5f, juce::PathStrokeType::mitered) });
}

juce::Image renderMenuImage()
{
    // Covers pixel columns 10..26 and rows 22..37.
    juce::Path arrow;
    arrow.addTriangle (10.0f, 22.0f, 27.0f, 22.0f, 18.5f, 38.0f);

    // Covers pixel columns 96..129 and rows 10..44.
    const auto cog = gear ({ 113.0f, 27.5f }, 16.8f, 12.6f, 5.5f, 8);
    return whiteShapes (286, 59, { arrow, cog });
}

juce::Image renderWaveIcon()
{
    // A plucked note: a few cycles swelling and dying away.
    juce::Path wave;
    constexpr float left = 3.0f;
    constexpr float right = 29.0f;
    wave.startNewSubPath (left, 16.0f);
    // Steps of 0.25 are exact in binary, so x reaches 29 exactly. phase runs from 0 to 1, and
    // sin(π·phase) makes the swing zero at both ends; it is tapered further to the right, gives
    // three cycles, and peaks at 12 px about y = 16.
    for (auto x = left + 0.25f; x <= right; x += 0.25f)
    {
        const auto phase = (x - left) / (right - left);
        const auto envelope = std::sin (juce::MathConstants<float>::pi * phase) * (1.0f - 0.35f * phase);
        const auto y = 16.0f - 12.0f * envelope * std::sin (juce::MathConstants<float>::twoPi * phase * 3.0f);
        wave.lineTo (x, y);
    }
    return whiteShapes (32, 32, { strokeOutline (wave, 2.2f, juce::PathStrokeType::curved) });
}

juce::Image renderFolderIcon()
{
    juce::Path folder;
    folder.startNewSubPath (3.5f, 7.5f);
    folder.lineTo (12.0f, 7.5f);
    folder.lineTo (15.0f, 10.5f);
    folder.lineTo (28.5f, 10.5f);
    folder.lineTo (28.5f, 25.5f);
    folder.lineTo (3.5f, 25.5f);
    folder.closeSubPath();
    folder.startNewSubPath (3.5f, 14.0f);
    folder.lineTo (28.5f, 14.0f);
    // The corners are rounded before stroking. The line at y = 14 is an open sub-path and is
    // stroked as a single line.
    return whiteShapes (32, 32, { strokeOutline (folder.createPathWithRoundedCorners (1.5f), 2.0f, juce::PathStrokeType::curved) });
}
} // namespace vexla::art::icons
