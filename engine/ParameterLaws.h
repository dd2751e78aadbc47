#pragma once

#include <optional>

// How parameter values become engine settings. Every law fixes where it rounds to single
// precision, and the results depend on those roundings to the bit.
namespace ParameterLaws
{
// 10^(d/20) in single precision for d above -100 dB, else 0.
float decibelsToGain (float decibels);

float driveGain (float gain);
float bandGain (float knob);
float focusPeakGain (float focus);
float focusShelfGain (float focus);
float depthShelfGain (float depth);
// The master stage's soft-clip factor; nothing below 5, where the stage does not clip.
std::optional<float> softClipFactor (float master);
float gateThresholdGain (float decibels);
} // namespace ParameterLaws
