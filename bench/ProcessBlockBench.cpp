// Measures processBlock at 48 kHz. The "realtime" counter is seconds of audio processed per
// CPU second of the processing thread.
#include "ParameterIds.h"
#include "TolvernAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr double sampleRate = 48000.0;

void processBlock (benchmark::State& state)
{
    // The four arguments follow the ArgsProduct order below: block size, routing, oversampling
    // index and stomp value.
    const auto blockSize = static_cast<int> (state.range (0));
    const auto routing = static_cast<int> (state.range (1));
    const auto oversampling = static_cast<int> (state.range (2));
    const auto stomp = static_cast<float> (state.range (3));

    // The framework is initialised before the processor is built, and stays initialised for the
    // whole run.
    const juce::ScopedJuceInitialiser_GUI juce;
    TolvernAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    processor.selectRouting (routing);
    processor.selectOversampling (oversampling);
    processor.prepareToPlay (sampleRate, blockSize);
    auto* stompParameter = processor.parameters.getParameter (ParameterIds::stomp);
    // Stomp is given in the parameter's own range and converted to its 0 to 1 value.
    stompParameter->setValueNotifyingHost (stompParameter->convertTo0to1 (stomp));

    juce::AudioBuffer<float> input (2, blockSize), buffer (2, blockSize);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            input.setSample (channel, i, 0.2f * std::sin (0.031f * static_cast<float> (i) + static_cast<float> (channel)));
    juce::MidiBuffer midi;

    // Copying the input costs a few nanoseconds, against microseconds of processing.
    for (auto _ : state)
    {
        // Each iteration restores the input, since processBlock works in place on buffer.
        buffer.makeCopyOf (input, true);
        processor.processBlock (buffer, midi);
        // Keeps the compiler from dropping processing whose output nothing else reads.
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const auto audioSeconds = static_cast<double> (state.iterations()) * blockSize / sampleRate;
    state.counters["realtime"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK (processBlock)
    ->ArgNames ({ "block", "routing", "oversampling", "stomp" })
    ->ArgsProduct ({ { 128, 512 }, { 0, 2 }, { 0, 1, 2, 3 }, { 0, 1 } })
    ->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
