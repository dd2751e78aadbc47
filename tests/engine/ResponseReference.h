#pragma once

#include "EngineFixture.h"
#include "TestSignals.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>

namespace testing_support
{
constexpr int responseLength = 512;

// What a convolution at the processing rate must run for a WAV file, step by step: every sample
// read, the whole response resampled to that rate by the framework's resampler, the first 512
// samples kept, each channel scaled to an energy of 0.125 squared (a silent one left silent).
inline juce::AudioBuffer<float> referenceResponse (const void* wav, size_t numBytes, double processingRate)
{
    juce::WavAudioFormat format;
    const std::unique_ptr<juce::AudioFormatReader> reader (
        format.createReaderFor (new juce::MemoryInputStream (wav, numBytes, false), true));
    juce::AudioBuffer<float> whole (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
    reader->read (&whole, 0, whole.getNumSamples(), 0, true, true);

    auto response = whole;
    if (reader->sampleRate != processingRate)
    {
        const auto ratio = reader->sampleRate / processingRate;
        response.setSize (whole.getNumChannels(), juce::roundToInt (std::max (1.0, whole.getNumSamples() / ratio)));
        juce::MemoryAudioSource source (whole, false);
        juce::ResamplingAudioSource resampler (&source, false, whole.getNumChannels());
        resampler.setResamplingRatio (ratio);
        resampler.prepareToPlay (response.getNumSamples(), reader->sampleRate);
        resampler.getNextAudioBlock ({ &response, 0, response.getNumSamples() });
    }

    response.setSize (response.getNumChannels(), std::min (responseLength, response.getNumSamples()), true);

    for (int channel = 0; channel < response.getNumChannels(); ++channel)
    {
        double energy = 0.0;
        for (int i = 0; i < response.getNumSamples(); ++i)
            energy += static_cast<double> (response.getSample (channel, i)) * response.getSample (channel, i);
        if (energy > 0.0)
            response.applyGain (channel, 0, response.getNumSamples(), static_cast<float> (0.125 / std::sqrt (energy)));
    }

    return response;
}

// The impulse response of a prepared two-channel engine's cabinet stage, read back through its
// processing with the power off and the gates inactive.
inline juce::AudioBuffer<float> cabinetImpulseResponse (AmpEngine& engine, int blockSize, int numBlocks)
{
    switchGatesOff (engine);
    juce::AudioBuffer<float> response (2, blockSize * numBlocks);
    response.clear();
    response.setSample (0, 0, 1.0f);
    response.setSample (1, 0, 1.0f);

    processInBlocks (response, blockSize, [&] (juce::AudioBuffer<float>& block) { engine.process (block, 0, 4.5f, 1.0f, 0); });

    return response;
}
} // namespace testing_support
