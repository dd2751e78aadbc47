/*
 * Loads the logo once through the shared image cache and paints it at half its width and height,
 * inset from the corner; resizing changes nothing.
 */
#include "Orv.h"

#include <VexlaPictures.h>

namespace
{
constexpr int logoInset = 8;
}

Orv::Orv()
    : logoImage (juce::ImageCache::getFromMemory (VexlaPictures::orv_png, VexlaPictures::orv_pngSize))
{
}

Orv::~Orv() = default;

void Orv::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);
    g.drawImage (logoImage,
                 logoInset, logoInset, logoImage.getWidth() / 2, logoImage.getHeight() / 2,
                 0, 0, logoImage.getWidth(), logoImage.getHeight());
}

void Orv::resized()
{
}
