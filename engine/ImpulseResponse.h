#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

// A response as its file holds it, at the file's own sample rate, but only its start: the frames
// that the first samples of a response at any processing rate from lowestExactRate up are made
// from, whatever the length of the file. Its first two channels are kept (the one channel of a
// mono file). What a convolution runs is made from it for one processing rate at a time, so a
// change of rate starts again from the source rather than from what was made for the previous
// rate.
class ImpulseResponse
{
public:
    // Processing rates below this get a response cut short where it would need frames that were
    // not kept; no host runs that slowly.
    static constexpr double lowestExactRate = 8000.0;

    // Reads the bytes of a WAV or AIFF file, keeping what responses of up to maxLength samples
    // need; nothing when they hold no audio or fail the checks of ResponseCheck.
    static std::optional<ImpulseResponse> decode (const void* data, size_t numBytes, int maxLength);

    // The response as a convolution at the processing rate runs it: the whole response
    // resampled to that rate by the framework's resampler, cut to its first maxLength samples,
    // each channel normalised on its own to an energy of 0.125 squared. A channel too quiet to
    // normalise (energy below 1e-8) keeps its level, so a quiet file never yields a response
    // that is no finite number.
    juce::AudioBuffer<float> preparedFor (double processingRate, int maxLength) const;

    // A kept sample is never louder than this: the framework's resampler runs in single
    // precision and could overflow on samples near the largest float.
    static constexpr float loudestKeptSample = 1.0e30f;

    // The frames kept and the file's rate, for inspection.
    int getNumFramesKept() const noexcept { return start.getNumSamples(); }
    const juce::AudioBuffer<float>& getFramesKept() const noexcept { return start; }
    double getSampleRate() const noexcept { return sampleRate; }

private:
    ImpulseResponse (juce::AudioBuffer<float> start, juce::int64 totalFrames, double sampleRate);

    int resampledLength (double processingRate, int maxLength) const;
    juce::AudioBuffer<float> resampledStart (double processingRate, int maxLength) const;
    static void normaliseEachChannel (juce::AudioBuffer<float>& response);

    juce::AudioBuffer<float> start;
    juce::int64 totalFrames;
    double sampleRate;
};
