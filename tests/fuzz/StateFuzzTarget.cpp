// Restores a state block, plays through the restored processor, then saves and restores the
// result into a second processor. Whatever the block held, the output stays finite, every
// parameter stays in range, the routing and oversampling stay within what the program offers
// with an oversampling object to match, and the second round trip keeps them all.
#include "FuzzChecks.h"
#include "ParameterIds.h"
#include "TolvernAudioProcessor.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <cstdio>

using fuzz_support::require;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 128;
constexpr int blocksPlayed = 8;

void setParameter (TolvernAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

juce::MemoryBlock saved (TolvernAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restore (TolvernAudioProcessor& processor, const void* data, size_t size)
{
    processor.setStateInformation (data, static_cast<int> (size));
}

void restore (TolvernAudioProcessor& processor, const juce::MemoryBlock& block)
{
    restore (processor, block.getData(), block.getSize());
}

// Two processors live for the whole run, since building one per input would leave little time
// for fuzzing. Before each input both go back to the same baseline state, cabinet included.
struct Processors
{
    Processors()
    {
        for (auto* processor : { &restored, &again })
        {
            processor->setPlayConfigDetails (2, 2, sampleRate, blockSize);
            processor->prepareToPlay (sampleRate, blockSize);
        }

        restored.parameters.state.setProperty ("cabdata", fuzz_support::neutralCabinetWav().toBase64Encoding(), nullptr);
        baseline = saved (restored);
    }

    void reset()
    {
        restore (restored, baseline);
        restore (again, baseline);
    }

    TolvernAudioProcessor restored, again;
    juce::MemoryBlock baseline;
};

void playAndCheck (TolvernAudioProcessor& processor)
{
    juce::MidiBuffer midi;

    for (int block = 0; block < blocksPlayed; ++block)
    {
        auto buffer = fuzz_support::playing (2, blockSize, sampleRate);
        processor.processBlock (buffer, midi);
        require (fuzz_support::allFinite (buffer), "the restored processor's output is finite");
    }
}

void checkEngineMatchesChoices (TolvernAudioProcessor& processor)
{
    const int routing = processor.routingMode;
    const int oversampling = processor.oversamplingIndex;
    require (routing >= 0 && routing <= 2, "the routing is one the program offers");
    require (oversampling >= 0 && oversampling <= 3, "the oversampling index is one the program offers");
    require (processor.ampEngine.getOversamplingFactor() == 1 << oversampling,
             "the oversampling object matches the oversampling index");
    require (processor.ampEngine.getOversamplingChannels() == (routing == 2 ? 2 : 1),
             "the oversampling object has the routing's channel count");
}

void checkParametersInRange (TolvernAudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        const auto value = parameter->getValue();
        require (value >= 0.0f && value <= 1.0f, "every parameter holds a value in its range");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Never destroyed: the framework's own shutdown must not run among the program's static
    // destructors.
    static const auto* framework = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (framework);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static auto& processors = *new Processors();
    processors.reset();
    auto& restored = processors.restored;
    auto& again = processors.again;

    restore (restored, data, size);
    checkEngineMatchesChoices (restored);
    checkParametersInRange (restored);
    playAndCheck (restored);

    // The restored cabinet alone, whatever the stored switches said.
    setParameter (restored, ParameterIds::cabinet, 1.0f);
    setParameter (restored, ParameterIds::power, 0.0f);
    playAndCheck (restored);

    restore (again, saved (restored));
    require (again.routingMode == restored.routingMode, "a saved routing is restored");
    require (again.oversamplingIndex == restored.oversamplingIndex, "a saved oversampling index is restored");
    checkEngineMatchesChoices (again);
    playAndCheck (again);

    for (auto* parameter : restored.getParameters())
    {
        const auto* copy = again.getParameters()[parameter->getParameterIndex()];
        const auto isRestored = std::abs (copy->getValue() - parameter->getValue()) < 1.0e-6f;
        if (! isRestored)
            std::fprintf (stderr, "%s: saved %g, restored %g\n", parameter->getName (100).toRawUTF8(),
                          parameter->getValue(), copy->getValue());
        require (isRestored, "every saved value is restored");
    }

    return 0;
}
