#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace vexla::art
{
// Where the editor places the panel's controls, in panel units (twice the 922 by 518 design
// size). The background's sockets and the film strips' knobs are both drawn around these
// rectangles, so a strip frame drawn at its control rectangle sits in its socket.
struct KnobPlacement
{
    const char* caption;
    const char* fileName;
    juce::Rectangle<int> bounds;
};

namespace panel
{
constexpr int width = 1844;
constexpr int height = 1036;

// The editor's translucent menu bar covers the rows from here down.
constexpr int menuBarTop = 948;

constexpr int framesPerStrip = 60;

// Knob travel, clockwise from twelve o'clock: seven o'clock to five o'clock.
constexpr float startAngle = juce::MathConstants<float>::pi * -5.0f / 6.0f;
constexpr float endAngle = juce::MathConstants<float>::pi * 5.0f / 6.0f;

inline const juce::Rectangle<int> powerSwitch { 291, 469, 109, 183 };

inline const std::array<KnobPlacement, 8> knobs { {
    { "GAIN", "gainknobimg.png", { 411, 503, 114, 105 } },
    { "FOCUS", "focusknobimg.png", { 556, 504, 111, 101 } },
    { "BASS", "bassknobimg.png", { 702, 506, 112, 96 } },
    { "MID", "midknobimg.png", { 847, 505, 107, 98 } },
    { "TREBLE", "trebleknobimg.png", { 997, 503, 103, 102 } },
    { "PRESENCE", "presenceknobimg.png", { 1135, 505, 113, 100 } },
    { "DEPTH", "depthknobimg.png", { 1281, 503, 112, 104 } },
    { "MASTER", "masterknobimg.png", { 1426, 505, 116, 99 } },
} };

// The knob's radius for a control rectangle: small enough that the knob's shadow stays inside
// the frame. The socket on the panel is a little wider.
inline float knobRadius (juce::Rectangle<int> bounds)
{
    return static_cast<float> (juce::jmin (bounds.getWidth(), bounds.getHeight())) * 0.5f - 6.0f;
}

inline float knobAngle (int frame)
{
    return startAngle + (endAngle - startAngle) * static_cast<float> (frame) / static_cast<float> (framesPerStrip - 1);
}
} // namespace panel
} // namespace vexla::art
