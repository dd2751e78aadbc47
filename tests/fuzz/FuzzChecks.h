#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include "BufferChecks.h"
#include "FuzzRequire.h"

#include <cmath>

namespace fuzz_support
{
using test_support::allFinite;

// A cabinet that only passes the signal on, loaded before every input so that each input
// starts from the same engine whatever the one before it left behind.
inline juce::MemoryBlock neutralCabinetWav()
{
    juce::MemoryBlock wav;
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (new juce::MemoryOutputStream (wav, false), 48000.0, 1, 24, {}, 0));
    juce::AudioBuffer<float> impulse (1, 64);
    impulse.clear();
    impulse.setSample (0, 0, 0.5f);
    writer->writeFromAudioSampleBuffer (impulse, 0, impulse.getNumSamples());
    writer.reset();
    return wav;
}

// A loud, deterministic test signal: a decaying chord with some noise on top.
inline juce::AudioBuffer<float> playing (int numChannels, int numSamples, double sampleRate)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    juce::Random random (7);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
        {
            const auto t = i / sampleRate;
            const auto chord = std::sin (2 * juce::MathConstants<double>::pi * 82.4 * t)
                             + std::sin (2 * juce::MathConstants<double>::pi * 123.5 * t);
            buffer.setSample (channel, i, static_cast<float> (0.4 * chord * std::exp (-3.0 * t))
                                              + 0.05f * (random.nextFloat() - 0.5f));
        }

    return buffer;
}
} // namespace fuzz_support
