/*
 * Paints components or drawings into fresh transparent software ARGB images and inspects the
 * result. render goes through draw. The comparisons read each pixel with getPixelAt, which suits
 * the small images the tests use.
 */
#include "Rendering.h"

namespace rendering
{
juce::Image render (juce::Component& component)
{
    return draw (component.getWidth(), component.getHeight(),
                 [&component] (juce::Graphics& g) { component.paintEntireComponent (g, true); });
}

juce::Image draw (int width, int height, const std::function<void (juce::Graphics&)>& drawing)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    drawing (g);
    return image;
}

// A size mismatch is reported before any pixel is read. Otherwise pixels are scanned row by row,
// so the difference reported is the topmost one, and the leftmost within that row.
std::string firstDifference (const juce::Image& actual, const juce::Image& expected)
{
    if (actual.getBounds() != expected.getBounds())
        return "size " + actual.getBounds().toString().toStdString()
             + " instead of " + expected.getBounds().toString().toStdString();

    for (int y = 0; y < actual.getHeight(); ++y)
        for (int x = 0; x < actual.getWidth(); ++x)
            if (actual.getPixelAt (x, y) != expected.getPixelAt (x, y))
                return "pixel (" + std::to_string (x) + ", " + std::to_string (y) + ") is "
                     + actual.getPixelAt (x, y).toDisplayString (true).toStdString() + " instead of "
                     + expected.getPixelAt (x, y).toDisplayString (true).toStdString();

    return {};
}

bool isTransparent (const juce::Image& image)
{
    // Threshold 1 means any pixel with nonzero alpha makes the image count as not transparent.
    return opaqueBounds (image, 1).isEmpty();
}

juce::Rectangle<int> opaqueBounds (const juce::Image& image, juce::uint8 minimumAlpha)
{
    juce::Rectangle<int> bounds;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() >= minimumAlpha)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                          : bounds.getUnion ({ x, y, 1, 1 });

    return bounds;
}

juce::Image decode (const char* data, int size)
{
    return juce::ImageFileFormat::loadFrom (data, static_cast<size_t> (size));
}
} // namespace rendering
