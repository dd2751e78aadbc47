#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>

// Four-band tone control: three one-pole crossovers split the signal into bass, mid, treble
// and presence bands, each scaled by its own smoothed gain and summed again.
class ToneStack
{
public:
    enum class Band { bass, mid, treble, presence };

    void setSampleRate (float sampleRate);
    void process (float* const* channels, int numSamples, int numChannels);

    // Wait-free for any thread: the audio thread takes the new target at its next block.
    void setTargetGain (Band band, float gain) noexcept;

    struct Crossover
    {
        float frequency = 0.0f;
        float pole = 0.0f;
        float coefficient = 0.0f; // 1 - pole
    };

    const Crossover& getLowCrossover() const noexcept { return low; }
    const Crossover& getMidCrossover() const noexcept { return mid; }
    const Crossover& getHighCrossover() const noexcept { return high; }

    const float lowFrequency = 200.0f;
    const float midFrequency = 3000.0f;
    const float highFrequency = 6000.0f;

    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    Smoother bassGain { 1.0f }, midGain { 1.0f }, trebleGain { 1.0f }, presenceGain { 1.0f };

private:
    static Crossover designCrossover (float frequency, float sampleRate);
    void takePendingTargets() noexcept;

    Crossover low, mid, high;

    struct ChannelState
    {
        float midLowPass = 0.0f, lowLowPass = 0.0f, highLowPass = 0.0f;
    };
    std::array<ChannelState, 2> states {};

    std::array<std::atomic<float>, 4> pendingTargets { { { 1.0f }, { 1.0f }, { 1.0f }, { 1.0f } } };
};
