#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include "BufferChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

inline bool differ (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (channel, i) != b.getSample (channel, i))
                return true;
    return false;
}

using test_support::allFinite;
using test_support::largestDifference;

// Fails at the first sample where the buffers differ, naming its channel and index.
inline void expectSame (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    ASSERT_EQ (a.getNumChannels(), b.getNumChannels());
    ASSERT_EQ (a.getNumSamples(), b.getNumSamples());
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            ASSERT_EQ (a.getSample (channel, i), b.getSample (channel, i)) << "channel " << channel << ", sample " << i;
}

// Hands the signal to process in consecutive blocks that refer to its samples.
inline void processInBlocks (juce::AudioBuffer<float>& signal, int blockSize,
                             const std::function<void (juce::AudioBuffer<float>&)>& process)
{
    for (int start = 0; start < signal.getNumSamples(); start += blockSize)
    {
        juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), signal.getNumChannels(), start,
                                        std::min (blockSize, signal.getNumSamples() - start));
        process (block);
    }
}

// The buffer as a 24-bit WAV file at the given rate.
inline juce::MemoryBlock wavFile (const juce::AudioBuffer<float>& samples, double sampleRate)
{
    juce::MemoryBlock wav;
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (new juce::MemoryOutputStream (wav, false), sampleRate,
                                static_cast<unsigned> (samples.getNumChannels()), 24, {}, 0));
    writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
    writer.reset();
    return wav;
}

// A 300-sample response at 48 kHz whose channels differ in level and shape; a negative right
// amplitude makes a mono file.
inline juce::MemoryBlock responseWithChannels (float leftAmplitude, float rightAmplitude)
{
    juce::AudioBuffer<float> samples (rightAmplitude < 0.0f ? 1 : 2, 300);
    for (int i = 0; i < 300; ++i)
    {
        const auto t = static_cast<float> (i);
        samples.setSample (0, i, leftAmplitude * std::exp (-t / 40.0f) * std::sin (0.2f * t));
        if (samples.getNumChannels() > 1)
            samples.setSample (1, i, rightAmplitude * std::exp (-t / 25.0f) * std::cos (0.3f * t));
    }
    return wavFile (samples, 48000.0);
}

// A mono WAV file holding one impulse of 0.5 followed by silence: as a cabinet it only scales
// the signal, which no built-in cabinet does.
inline juce::MemoryBlock impulseWav (double sampleRate, int numSamples)
{
    juce::AudioBuffer<float> impulse (1, numSamples);
    impulse.clear();
    impulse.setSample (0, 0, 0.5f);
    return wavFile (impulse, sampleRate);
}

// A 16-bit WAV file of the given size at 48 kHz, so that every load at another rate resamples
// it: decaying noise, made directly rather than through a writer, since it may run to millions
// of frames.
inline juce::MemoryBlock decayingNoiseWav (int numChannels, size_t numBytes)
{
    const auto frames = static_cast<juce::uint32> ((numBytes - 44) / (2 * static_cast<size_t> (numChannels)));
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    out.writeInt (static_cast<int> (36 + frames * 2 * static_cast<juce::uint32> (numChannels)));
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort (1);
    out.writeShort (static_cast<short> (numChannels));
    out.writeInt (48000);
    out.writeInt (48000 * 2 * numChannels);
    out.writeShort (static_cast<short> (2 * numChannels));
    out.writeShort (16);
    out.write ("data", 4);
    out.writeInt (static_cast<int> (frames * 2 * static_cast<juce::uint32> (numChannels)));

    juce::MemoryBlock samples (frames * 2 * static_cast<size_t> (numChannels));
    auto* values = static_cast<juce::int16*> (samples.getData());
    juce::uint32 random = 12345;
    for (size_t i = 0; i < samples.getSize() / 2; ++i)
    {
        random = random * 1664525u + 1013904223u;
        const auto decay = std::exp (-static_cast<double> (i / static_cast<size_t> (numChannels)) / 4000.0);
        values[i] = static_cast<juce::int16> (static_cast<double> (static_cast<juce::int16> (random >> 16)) * decay);
    }
    out << samples;
    return out.getMemoryBlock();
}

// The next block of a steady tone on every channel, as a guitar string held would give, carrying
// on from the phase the block before left.
inline void fillWithHeldTone (juce::AudioBuffer<float>& buffer, double& phase)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i, phase += 0.05)
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.setSample (channel, i, static_cast<float> (0.3 * std::sin (phase)));
}

// Exact zeros on every channel.
inline bool isSilent (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        if (buffer.findMinMax (channel, 0, buffer.getNumSamples()) != juce::Range<float>())
            return false;
    return true;
}
} // namespace testing_support
