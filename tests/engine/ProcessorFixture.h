#pragma once

#include "TolvernAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <random>

namespace testing_support
{
inline void setParameter (TolvernAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

inline juce::AudioBuffer<float> noise (int numChannels, int numSamples, unsigned seed, float level = 0.3f)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> sample (-level, level);
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, sample (random));
    return buffer;
}

inline juce::AudioBuffer<float> processed (TolvernAudioProcessor& processor, juce::AudioBuffer<float> buffer)
{
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    return buffer;
}
} // namespace testing_support
