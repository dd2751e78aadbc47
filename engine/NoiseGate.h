#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>

// Per-channel gate: a hard open/closed decision per sample, smoothed by a critically damped
// 10 Hz low-pass so the gain never clicks.
class NoiseGate
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec);
    void process (juce::AudioBuffer<float>& buffer, int channel);

    // Written by the Gate law on any thread; the audio thread reads each value whole.
    std::atomic<float> thresholdGain { 0.0f };
    std::atomic<float> thresholdDb { 0.0f };

    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float y1 = 0.0f, y2 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f;
};
