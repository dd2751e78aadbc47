#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

// A response as its file holds it: every sample of its first two channels (the one channel of a
// mono file), at the file's own sample rate. What a convolution runs is made from it for one
// processing rate at a time, so a change of rate starts again from the whole response rather
// than from what was made for the previous rate.
class ImpulseResponse
{
public:
    // Reads the bytes of a WAV file (or of any format the framework reads); nothing when they
    // hold no audio.
    static std::optional<ImpulseResponse> decode (const void* data, size_t numBytes);

    // The response as a convolution at the processing rate runs it: resampled to that rate, cut to
    // its first maxLength samples, each channel normalised to the same energy on its own.
    juce::AudioBuffer<float> preparedFor (double processingRate, int maxLength) const;

private:
    ImpulseResponse (juce::AudioBuffer<float> samples, double sampleRate);

    juce::AudioBuffer<float> resampledStart (double processingRate, int maxLength) const;
    static void normaliseEachChannel (juce::AudioBuffer<float>& response);

    juce::AudioBuffer<float> samples;
    double sampleRate;
};
