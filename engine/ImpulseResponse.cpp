#include "ImpulseResponse.h"

#include "AiffChunks.h"
#include "ResponseCheck.h"
#include "WavChunks.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace
{
// Each channel's energy after normalisation is this squared.
constexpr double normalisedRootEnergy = 0.125;

// A channel with less energy keeps its level: scaling it up to the normalised energy would
// take the factor beyond what a float holds.
constexpr double quietestNormalisedEnergy = 1.0e-8;

// The source frames the framework's resampler reads, and a little more, to give `outputs`
// samples when it reads `ratio` source frames per output sample.
juce::int64 framesRead (double outputs, double ratio)
{
    return static_cast<juce::int64> (std::ceil (outputs * ratio)) + 4;
}

// A louder channel is scaled down before resampling; normalisation takes the scale out again.
void scaleDownLoudChannels (juce::AudioBuffer<float>& frames)
{
    for (int channel = 0; channel < frames.getNumChannels(); ++channel)
        if (const auto peak = frames.getMagnitude (channel, 0, frames.getNumSamples()); peak > ImpulseResponse::loudestKeptSample)
            frames.applyGain (channel, 0, frames.getNumSamples(), 1.0f / peak);
}
} // namespace

ImpulseResponse::ImpulseResponse (juce::AudioBuffer<float> startToUse, juce::int64 frames, double rate)
    : start (std::move (startToUse)), totalFrames (frames), sampleRate (rate)
{
}

std::optional<ImpulseResponse> ImpulseResponse::decode (const void* data, size_t wholeSize, int maxLength)
{
    if (! ResponseCheck::mayBeParsed (data, wholeSize))
        return std::nullopt;

    // The framework's readers parse a dozen kinds of metadata chunk the engine never uses, and
    // are not built to be safe from damaged ones. So they are given a file rebuilt from the
    // bytes that holds only what carries the sound; the checks of what plays still look at the
    // bytes themselves.
    const auto numBytes = ResponseCheck::readableBytes (data, wholeSize);

    auto soundOnly = WavChunks::soundOnly (data, numBytes);
    if (soundOnly.isEmpty())
        soundOnly = AiffChunks::soundOnly (data, numBytes);

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader (
        formats.createReaderFor (std::make_unique<juce::MemoryInputStream> (soundOnly, false)));

    if (reader == nullptr || ! ResponseCheck::hasUsableFormat (*reader))
        return std::nullopt;

    const auto frames = ResponseCheck::framesPresent (*reader, data, numBytes);
    if (frames <= 0)
        return std::nullopt;

    const auto kept = std::min (frames, framesRead (maxLength, reader->sampleRate / lowestExactRate));

    juce::AudioBuffer<float> start (static_cast<int> (std::min (2u, reader->numChannels)), static_cast<int> (kept));
    start.clear();
    reader->read (start.getArrayOfWritePointers(), start.getNumChannels(), 0, start.getNumSamples());

    if (! ResponseCheck::hasUsableSamples (start))
        return std::nullopt;

    scaleDownLoudChannels (start);
    return ImpulseResponse (std::move (start), frames, reader->sampleRate);
}

juce::AudioBuffer<float> ImpulseResponse::preparedFor (double processingRate, int maxLength) const
{
    auto response = resampledStart (processingRate, maxLength);
    normaliseEachChannel (response);
    return response;
}

// As long as the framework makes the whole response at the processing rate, cut to maxLength
// and to what the frames kept give exactly.
int ImpulseResponse::resampledLength (double processingRate, int maxLength) const
{
    const auto ratio = sampleRate / processingRate;
    auto length = std::min (static_cast<double> (maxLength), std::max (1.0, static_cast<double> (totalFrames) / ratio));

    const auto framesKept = static_cast<juce::int64> (start.getNumSamples());
    if (framesKept < totalFrames && framesRead (length, ratio) > framesKept)
        length = std::max (1.0, std::floor (static_cast<double> (framesKept - 4) / ratio));

    return juce::roundToInt (length);
}

// The framework's resampler runs sample by sample from the start, so asking it for only the
// first samples gives exactly the start of the whole resampled response, read from no more
// source frames than those kept.
juce::AudioBuffer<float> ImpulseResponse::resampledStart (double processingRate, int maxLength) const
{
    juce::AudioBuffer<float> result (start.getNumChannels(), resampledLength (processingRate, maxLength));

    if (processingRate == sampleRate)
    {
        for (int channel = 0; channel < result.getNumChannels(); ++channel)
            result.copyFrom (channel, 0, start, channel, 0, result.getNumSamples());
        return result;
    }

    auto source = start;
    juce::MemoryAudioSource memory (source, false);
    juce::ResamplingAudioSource resampler (&memory, false, source.getNumChannels());
    resampler.setResamplingRatio (sampleRate / processingRate);
    resampler.prepareToPlay (result.getNumSamples(), sampleRate);
    resampler.getNextAudioBlock ({ &result, 0, result.getNumSamples() });
    return result;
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

        if (energy >= quietestNormalisedEnergy)
            juce::FloatVectorOperations::multiply (
                channelSamples, static_cast<float> (normalisedRootEnergy / std::sqrt (energy)), numSamples);
    }
}
