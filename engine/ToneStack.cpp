/*
 * Splits each sample into four bands with three one-pole low-passes and sums them again, each band
 * weighted by its own linearly ramped gain. Gains arrive from any thread as atomic pending
 * targets, which process and setSampleRate hand to the smoothers. setSampleRate designs the
 * crossovers, so it must run before process. Filter state exists for two channels only; any
 * further channels are left untouched.
 */
#include "ToneStack.h"

#include <algorithm>
#include <cmath>

// pole = exp(-2π f / fs) and coefficient = 1 - pole. For example, 200 Hz at 48000 gives a pole of
// about 0.97416 and a coefficient of about 0.02584.
ToneStack::Crossover ToneStack::designCrossover (float frequency, float sampleRate)
{
    // 2 pi rounded to single precision, then widened: the poles are defined with this constant.
    const auto pole = static_cast<float> (std::exp (static_cast<double> (frequency) * -6.2831854820251465
                                                    / static_cast<double> (sampleRate)));
    return { frequency, pole, static_cast<float> (1.0 - static_cast<double> (pole)) };
}

void ToneStack::setSampleRate (float sampleRate)
{
    // The clamps keep the crossovers ordered and below the sample rate at very low rates.
    high = designCrossover (std::max (midFrequency, std::min (sampleRate, highFrequency)), sampleRate);
    // For example, at 2500 Hz: high = max(3000, 2500) = 3000, mid = max(200, 2500) = 2500, low =
    // 200.
    mid = designCrossover (std::max (lowFrequency, std::min (highFrequency, std::min (sampleRate, midFrequency))), sampleRate);
    low = designCrossover (std::min (midFrequency, std::min (sampleRate, lowFrequency)), sampleRate);

    // reset jumps each smoother straight to its target, so the targets are taken first and the
    // gains land on the newest values without a ramp.
    takePendingTargets();

    // The ramp lasts 0.2 s, so at 48000 Hz it takes 9600 steps.
    const auto rampLength = static_cast<int> (std::floor (static_cast<double> (sampleRate) * 0.2));
    for (auto* smoother : { &bassGain, &midGain, &trebleGain, &presenceGain })
        smoother->reset (rampLength);
}

void ToneStack::setTargetGain (Band band, float gain) noexcept
{
    // Relaxed order suffices because each target is a lone float that orders no other memory.
    pendingTargets[static_cast<size_t> (band)].store (gain, std::memory_order_relaxed);
}

void ToneStack::takePendingTargets() noexcept
{
    // A target equal to the present one leaves a running ramp alone.
    bassGain.setTargetValue (pendingTargets[0].load (std::memory_order_relaxed));
    midGain.setTargetValue (pendingTargets[1].load (std::memory_order_relaxed));
    trebleGain.setTargetValue (pendingTargets[2].load (std::memory_order_relaxed));
    presenceGain.setTargetValue (pendingTargets[3].load (std::memory_order_relaxed));
}

void ToneStack::process (float* const* channels, int numSamples, int numChannels)
{
    if (numSamples <= 0)
        return;

    takePendingTargets();

    // At most two channels are filtered, matching the two entries in states.
    const auto channelsToProcess = numChannels > 1 ? 2 : 1;

    for (int i = 0; i < numSamples; ++i)
    {
        struct Bands
        {
            float low, band2, band3, band4;
        };
        std::array<Bands, 2> bands {};

        for (int channel = 0; channel < channelsToProcess; ++channel)
        {
            auto& state = states[static_cast<size_t> (channel)];
            const auto x = channels[channel][i];

            // The bands are low, f - low, the low-passed high part, and the rest of it. They sum
            // to f + hp = x, so with every gain at 1 the output equals the input up to rounding.
            const auto f = (mid.coefficient * x) + (mid.pole * state.midLowPass);
            state.midLowPass = f;
            const auto lowBand = (low.coefficient * f) + (low.pole * state.lowLowPass);
            state.lowLowPass = lowBand;
            const auto hp = x - f;
            const auto band3 = (high.coefficient * hp) + (high.pole * state.highLowPass);
            state.highLowPass = band3;

            bands[static_cast<size_t> (channel)] = { lowBand, f - lowBand, band3, hp - band3 };
        }

        // One step per sample index, shared by both channels.
        const auto g1 = bassGain.getNextValue();
        const auto g2 = midGain.getNextValue();
        const auto g3 = trebleGain.getNextValue();
        const auto g4 = presenceGain.getNextValue();

        for (int channel = 0; channel < channelsToProcess; ++channel)
        {
            const auto& b = bands[static_cast<size_t> (channel)];
            channels[channel][i] = (((g2 * b.band2) + (g1 * b.low)) + (g3 * b.band3)) + (g4 * b.band4);
        }
    }
}
