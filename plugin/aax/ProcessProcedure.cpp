/*
 * For each instance context in the host's array, copies inputs to outputs and then runs the
 * prepared processor in place on the output pointers. Channel counts are clamped to the host's
 * count, so no loop reaches past the host's arrays.
 */
#include "ProcessProcedure.h"

#include "TolvernAudioProcessor.h"

#include <algorithm>

namespace vexla::aax
{
namespace
{
bool isBypassed(const AlgorithmContext& context)
{
    // A missing bypass field counts as not bypassed; 0.5 bypasses, 0.49 does not.
    return context.bypass != nullptr && *context.bypass >= 0.5f;
}

void copyInputsToOutputs(const AlgorithmContext& context, int numInputs, int numOutputs, int numSamples)
{
    for (int channel = 0; channel < numOutputs; ++channel)
    {
        float* output = context.outputs[channel];
        // Outputs beyond the used inputs are zeroed; the copy is skipped where input and output
        // share storage.
        if (channel >= numInputs)
            std::fill_n(output, numSamples, 0.0f);
        else if (context.inputs[channel] != output)
            std::copy_n(context.inputs[channel], numSamples, output);
    }
}

void processInstance(const AlgorithmContext& context, int hostChannels)
{
    const PreparedProcessor* prepared = context.processor != nullptr ? *context.processor : nullptr;
    TolvernAudioProcessor* processor =
        prepared != nullptr ? prepared->processor.load(std::memory_order_acquire) : nullptr;
    // Until an instance is prepared, its buffers are left untouched.
    if (processor == nullptr)
        return;

    const int numSamples = *context.bufferLength;
    copyInputsToOutputs(context, std::min(processor->getTotalNumInputChannels(), hostChannels), hostChannels,
                        numSamples);

    // The buffer refers to the host's output arrays, so processing writes straight into them.
    juce::AudioBuffer<float> buffer(context.outputs, std::min(processor->getTotalNumOutputChannels(), hostChannels),
                                    numSamples);
    juce::MidiBuffer midi;
    if (isBypassed(context))
        processor->processBlockBypassed(buffer, midi);
    else
        processor->processBlock(buffer, midi);
}
} // namespace

template <int channels>
void processAlgorithm(AlgorithmContext* const instancesBegin[], const void* instancesEnd)
{
    const auto* end = static_cast<AlgorithmContext* const*>(instancesEnd);
    for (auto* const* instance = instancesBegin; instance != end; ++instance)
        processInstance(**instance, channels);
}

template void processAlgorithm<1>(AlgorithmContext* const[], const void*);
template void processAlgorithm<2>(AlgorithmContext* const[], const void*);
} // namespace vexla::aax
