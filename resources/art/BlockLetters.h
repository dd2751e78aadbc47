#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace vexla::art
{
// A small block-capital alphabet drawn as stroked vector paths, so that captions come out the
// same on every machine whatever fonts it has. Letters are squared with rounded corners, in the
// spirit of the extended grotesques printed on amplifier panels.
class BlockLetters
{
public:
    // Cap height and stroke weight (the stroke's thickness) in pixels; letters are narrowed by
    // widthScale, and tracking is the gap between letters as a fraction of the cap height.
    BlockLetters (float capHeight, float weight, float widthScale = 1.0f, float tracking = 0.2f);

    // Width of the text's inked area.
    float textWidth (const juce::String& text) const;

    // The letters' outlines, the text's top edge centred on topCentre, not yet clipped to the
    // cap line and baseline (square ends of diagonals poke out a little): for shadows.
    juce::Path textPath (const juce::String& text, juce::Point<float> topCentre) const;

    // Fills the text's letters with the context's current colour or fill, the text's top edge
    // centred on topCentre. Characters without a glyph advance like a space.
    void draw (juce::Graphics& g, const juce::String& text, juce::Point<float> topCentre) const;

private:
    struct Corner
    {
        float x;
        float y;
        float radius = 0.0f;
    };

    struct Stroke
    {
        std::vector<Corner> corners;
        bool closed = false;
    };

    struct Glyph
    {
        float width;
        std::vector<Stroke> strokes;
    };

    static const Glyph* glyphFor (juce::juce_wchar letter);
    juce::Path centreLine (const Stroke& stroke, juce::Point<float> origin) const;
    float advance (const Glyph* glyph) const;

    float capHeight;
    float weight;
    float unit;
    float widthScale;
    float tracking;
};
} // namespace vexla::art
