#pragma once

#include "AlgorithmInstance.h"
#include "ParameterIds.h"
#include "TolvernAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>

// Processors set up as an AAX instance sets its own up, and the same processor run directly, to
// compare what the process procedure makes of a host's buffers with what the processor makes.
namespace vexla::aaxtest
{
constexpr double sampleRate = 48000.0;
constexpr int maxBlockSize = 512;

struct ProcessorSettings
{
    int channels;
    int routing;
    float gain;
    int stomp;
};

inline std::unique_ptr<TolvernAudioProcessor> preparedProcessor(const ProcessorSettings& settings,
                                                                int blockSize = maxBlockSize,
                                                                double rate = sampleRate)
{
    auto processor = std::make_unique<TolvernAudioProcessor>();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(juce::AudioChannelSet::canonicalChannelSet(settings.channels));
    layout.outputBuses.add(juce::AudioChannelSet::canonicalChannelSet(settings.channels));
    processor->setBusesLayout(layout);
    processor->selectRouting(settings.routing);
    for (const auto& [id, value] : {std::pair{ParameterIds::gain, settings.gain},
                                    std::pair{ParameterIds::stomp, static_cast<float>(settings.stomp)}})
    {
        auto* parameter = processor->parameters.getParameter(id);
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    }
    processor->setRateAndBufferSizeDetails(rate, blockSize);
    processor->prepareToPlay(rate, blockSize);
    return processor;
}

inline void fillInputsWithNoise(aaxhost::AlgorithmInstance& instance, int channels, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> sample(-0.3f, 0.3f);
    for (int channel = 0; channel < channels; ++channel)
        std::generate(instance.input(channel).begin(), instance.input(channel).end(), [&] { return sample(random); });
}

// The processor run directly on a copy of the instance's first samples.
inline juce::AudioBuffer<float> processedDirectly(TolvernAudioProcessor& processor,
                                                  aaxhost::AlgorithmInstance& instance, int channels,
                                                  int numSamples)
{
    juce::AudioBuffer<float> buffer(channels, numSamples);
    for (int channel = 0; channel < channels; ++channel)
        buffer.copyFrom(channel, 0, instance.input(channel).data(), numSamples);
    juce::MidiBuffer midi;
    processor.processBlock(buffer, midi);
    return buffer;
}

// The largest difference between the instance's outputs and the expected samples, over the
// expected buffer's channels and length; infinite where either holds a NaN.
inline float largestDifference(const aaxhost::AlgorithmInstance& instance, const juce::AudioBuffer<float>& expected)
{
    float largest = 0.0f;
    for (int channel = 0; channel < expected.getNumChannels(); ++channel)
        for (int i = 0; i < expected.getNumSamples(); ++i)
        {
            const float difference =
                std::abs(instance.output(channel)[static_cast<size_t>(i)] - expected.getSample(channel, i));
            if (std::isnan(difference))
                return std::numeric_limits<float>::infinity();
            largest = std::max(largest, difference);
        }
    return largest;
}
} // namespace vexla::aaxtest
