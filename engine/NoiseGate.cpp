#include "NoiseGate.h"

#include <cmath>

// The casts below fix where each step is rounded to single precision; the gate's smoothing
// curve is defined by exactly these roundings.
void NoiseGate::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto sampleRate = static_cast<float> (spec.sampleRate);
    const auto w = static_cast<float> (62.831854820251465 / static_cast<double> (sampleRate));
    const auto s = std::sin (w);
    const auto c = std::cos (w);
    const auto a0 = static_cast<float> (static_cast<double> (s) + 1.0);

    b0 = static_cast<float> ((1.0 - static_cast<double> (c)) * 0.5) / a0;
    b1 = static_cast<float> (1.0 - static_cast<double> (c)) / a0;
    b2 = b0;
    a1 = static_cast<float> (-2.0 * static_cast<double> (c)) / a0;
    a2 = static_cast<float> (1.0 - static_cast<double> (s)) / a0;
}

void NoiseGate::process (juce::AudioBuffer<float>& buffer, int channel)
{
    const auto db = thresholdDb.load (std::memory_order_relaxed);

    // Written so that a threshold that is not a number also leaves the gate inactive.
    if (! (db > -149.0f))
        return;

    const auto threshold = thresholdGain.load (std::memory_order_relaxed);
    auto* samples = buffer.getWritePointer (channel);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto x = samples[i];
        const auto magnitude = static_cast<float> (std::abs (static_cast<double> (x)));
        const auto open = magnitude > threshold ? 1.0f : 0.0f;

        auto y = (b1 * x1) + (b0 * open);
        y = y + (b2 * x2);
        y = y - (a1 * y1);
        y = y - (a2 * y2);

        x2 = x1;
        x1 = open;
        y2 = y1;
        y1 = y;

        samples[i] = y * x;
    }
}
