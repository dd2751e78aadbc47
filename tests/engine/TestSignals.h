#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <random>

namespace testing_support
{
// Uniform noise of the given level, the same for the same seed.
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
} // namespace testing_support
