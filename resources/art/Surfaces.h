#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace vexla::art
{
// Procedural materials of the amp head, written pixel by pixel into an area of an ARGB image
// (opaque). Each is seeded, so the same call gives the same pixels.
namespace surfaces
{
// Embossed, leather-grained vinyl covering.
void fillTolex (juce::Image& image, juce::Rectangle<int> area, juce::Colour base, std::uint64_t seed);

// Metal brushed along x: long streaks of slightly varying brightness.
void fillBrushedMetal (juce::Image& image, juce::Rectangle<int> area, juce::Colour base, std::uint64_t seed);

// Basket-woven grille cloth of two-tone threads.
void fillGrilleCloth (juce::Image& image, juce::Rectangle<int> area, juce::Colour weft, juce::Colour warp, std::uint64_t seed);
} // namespace surfaces
} // namespace vexla::art
