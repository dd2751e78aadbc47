#pragma once

#include "AlgorithmContext.h"

#include <cstdint>
#include <vector>

namespace vexla::aaxhost
{
// One effect instance as the host runs its algorithm: the storage its context fields point to
// (input and output channels, buffer length, bypass value, processor field) and the context.
class AlgorithmInstance
{
public:
    AlgorithmInstance(int numInputs, int numOutputs, int maxSamples);

    AlgorithmInstance(const AlgorithmInstance&) = delete;
    AlgorithmInstance& operator=(const AlgorithmInstance&) = delete;

    std::vector<float>& input(int channel) { return mInputs.at(static_cast<size_t>(channel)); }
    // What the output pointers point to; the inputs themselves once processing in place.
    const std::vector<float>& output(int channel) const;
    void fillOutputs(float value);

    void setBypass(float value) { mBypass = value; }
    // Points the processor field at a processor of the host's own, prepared by the host.
    void setProcessor(TolvernAudioProcessor* processor)
    {
        mOwnProcessor.processor = processor;
        mProcessorField = &mOwnProcessor;
    }
    // The storage of the processor field, for the effect to write.
    void* processorField() { return &mProcessorField; }
    // From now on the outputs are the inputs, as a host that processes in place hands them.
    void processInPlace();

    // The context for a call with that many samples.
    aax::AlgorithmContext* context(int numSamples);

private:
    std::vector<std::vector<float>> mInputs;
    std::vector<std::vector<float>> mOutputs;
    std::vector<const float*> mInputPointers;
    std::vector<float*> mOutputPointers;
    bool mInPlace = false;
    int32_t mBufferLength = 0;
    float mBypass = 0.0f;
    aax::PreparedProcessor mOwnProcessor;
    const aax::PreparedProcessor* mProcessorField = nullptr;
    int32_t mReserved = 0;
    aax::AlgorithmContext mContext{};
};

// One call of the process procedure for all the instances, as a host runs the instances of a
// component together.
void runInstances(aax::ProcessProcedure procedure, const std::vector<AlgorithmInstance*>& instances,
                  int numSamples);
} // namespace vexla::aaxhost
