/*
 * Turns knob values into engine gains and factors, mostly by forming a decibel value and passing
 * it through decibelsToGain, with the casts placing each single-precision rounding.
 */
#include "ParameterLaws.h"

#include <algorithm>
#include <cmath>

namespace ParameterLaws
{
namespace
{
// A power curve through a knob's mid point: (x / 10)^exponent, in the precision the laws fix.
float taperedDecibels (float knob, float exponentBase, double scale, double offset)
{
    // The exponent makes 0.5^exponent equal exponentBase, so a knob at its mid point yields
    // exactly exponentBase before scaling.
    const auto exponent = static_cast<float> (static_cast<double> (std::log (exponentBase)) / std::log (0.5));
    const auto t = knob / 10.0f;
    return static_cast<float> (std::pow (static_cast<double> (t), static_cast<double> (exponent)) * scale - offset);
}
} // namespace

float decibelsToGain (float decibels)
{
    return decibels > -100.0f ? std::pow (10.0f, decibels * 0.05f) : 0.0f;
}

float driveGain (float gain)
{
    return decibelsToGain (taperedDecibels (gain, 0.4716981f, 61.0, 25.0));
}

float bandGain (float knob)
{
    // At knob 5 the curve gives 0.84210527 × 38 − 32 = 0 dB, a flat band; knob 10 gives 6 dB, knob
    // 0 gives −32 dB.
    return decibelsToGain (taperedDecibels (knob, 0.84210527f, 38.0, 32.0));
}

float focusPeakGain (float focus)
{
    return decibelsToGain ((focus * 9.0f) / 10.0f);
}

float focusShelfGain (float focus)
{
    const auto decibels = (static_cast<double> (focus) * 4.8) / 10.0;
    return decibels > -100.0 ? static_cast<float> (std::pow (10.0, decibels * 0.05)) : 0.0f;
}

float depthShelfGain (float depth)
{
    return decibelsToGain ((depth / 10.0f) * 24.0f - 12.0f);
}

std::optional<float> softClipFactor (float master)
{
    const auto m = master / 10.0f;

    // Also turns away a master that is not a number.
    if (! (m >= 0.5f))
        return std::nullopt;

    auto e = static_cast<float> (static_cast<double> (m) - 0.5);
    e = e * 70.0f;
    e = e / 100.0f;
    // The cap keeps the divisor positive; master 10 gives e = 0.35 and a factor of 0.7 / 0.65,
    // about 1.08.
    e = std::min (0.999f, e);
    return (e + e) / (1.0f - e);
}

float gateThresholdGain (float decibels)
{
    return std::pow (10.0f, decibels / 20.0f);
}
} // namespace ParameterLaws
