#include "ImpulseResponse.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace
{
// Each channel's energy after normalisation is this squared.
constexpr double normalisedRootEnergy = 0.125;
constexpr int maximumChannels = 2;
} // namespace

ImpulseResponse::ImpulseResponse (juce::AudioBuffer<float> samplesToUse, double rate)
    : samples (std::move (samplesToUse)), sampleRate (rate)
{
}

std::optional<ImpulseResponse> ImpulseResponse::decode (const void* data, size_t numBytes)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader (
        formats.createReaderFor (std::make_unique<juce::MemoryInputStream> (data, numBytes, false)));

    if (reader == nullptr || reader->lengthInSamples <= 0)
        return std::nullopt;

    juce::AudioBuffer<float> whole (juce::jlimit (1, maximumChannels, static_cast<int> (reader->numChannels)),
                                    static_cast<int> (reader->lengthInSamples));
    reader->read (whole.getArrayOfWritePointers(), whole.getNumChannels(), 0, whole.getNumSamples());
    return ImpulseResponse (std::move (whole), reader->sampleRate);
}

juce::AudioBuffer<float> ImpulseResponse::preparedFor (double processingRate, int maxLength) const
{
    auto response = resampledStart (processingRate, maxLength);
    normaliseEachChannel (response);
    return response;
}

// The framework's resampler runs sample by sample from the start, so asking it for only the
// first samples gives exactly the start of the whole resampled response.
juce::AudioBuffer<float> ImpulseResponse::resampledStart (double processingRate, int maxLength) const
{
    if (processingRate == sampleRate)
    {
        juce::AudioBuffer<float> start (samples.getNumChannels(), std::min (maxLength, samples.getNumSamples()));
        for (int channel = 0; channel < start.getNumChannels(); ++channel)
            start.copyFrom (channel, 0, samples, channel, 0, start.getNumSamples());
        return start;
    }

    const auto samplesInPerSampleOut = sampleRate / processingRate;
    const auto resampledLength = juce::roundToInt (std::max (1.0, samples.getNumSamples() / samplesInPerSampleOut));
    juce::AudioBuffer<float> start (samples.getNumChannels(), std::min (maxLength, resampledLength));

    auto whole = samples;
    juce::MemoryAudioSource source (whole, false);
    juce::ResamplingAudioSource resampler (&source, false, samples.getNumChannels());
    resampler.setResamplingRatio (samplesInPerSampleOut);
    resampler.prepareToPlay (start.getNumSamples(), sampleRate);
    resampler.getNextAudioBlock ({ &start, 0, start.getNumSamples() });
    return start;
}

void ImpulseResponse::normaliseEachChannel (juce::AudioBuffer<float>& response)
{
    const auto numSamples = response.getNumSamples();

    for (int channel = 0; channel < response.getNumChannels(); ++channel)
    {
        auto* channelSamples = response.getWritePointer (channel);
        const auto energy = std::accumulate (channelSamples, channelSamples + numSamples, 0.0,
                                             [] (double sum, float sample)
                                             { return sum + static_cast<double> (sample) * sample; });

        // A silent channel stays silent.
        if (energy > 0.0)
            juce::FloatVectorOperations::multiply (
                channelSamples, static_cast<float> (normalisedRootEnergy / std::sqrt (energy)), numSamples);
    }
}
