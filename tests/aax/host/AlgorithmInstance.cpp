/*
 * Gives the test host the storage one effect instance needs while its algorithm runs. The
 * constructor sizes every channel buffer, collects the buffers' data pointers and points the
 * context at those pointer arrays and at the instance's own length, bypass, processor and reserved
 * fields. The context holds addresses into the instance's members, so the vectors must keep their
 * size after construction. context() sets the length before each call, and runInstances passes the
 * contexts of several instances to one procedure call. processInPlace points the outputs at the
 * input buffers, and output() reads from those buffers from then on.
 */
#include "AlgorithmInstance.h"

#include <algorithm>

namespace vexla::aaxhost
{
AlgorithmInstance::AlgorithmInstance(int numInputs, int numOutputs, int maxSamples)
    : mInputs(static_cast<size_t>(numInputs), std::vector<float>(static_cast<size_t>(maxSamples))),
      mOutputs(static_cast<size_t>(numOutputs), std::vector<float>(static_cast<size_t>(maxSamples)))
{
    for (auto& channel : mInputs)
        mInputPointers.push_back(channel.data());
    for (auto& channel : mOutputs)
        mOutputPointers.push_back(channel.data());
    mContext = {mInputPointers.data(), mOutputPointers.data(), &mBufferLength, &mBypass, &mProcessorField, &mReserved,
                nullptr, nullptr};
}

const std::vector<float>& AlgorithmInstance::output(int channel) const
{
    // After processInPlace the effect writes through pointers into mInputs, so that is where its
    // output is read.
    return (mInPlace ? mInputs : mOutputs).at(static_cast<size_t>(channel));
}

void AlgorithmInstance::fillOutputs(float value)
{
    for (auto& channel : mOutputs)
        std::fill(channel.begin(), channel.end(), value);
}

void AlgorithmInstance::processInPlace()
{
    mInPlace = true;
    // Runs over the output count, so when there are more outputs than inputs at() throws
    // std::out_of_range: with 1 input and 2 outputs it throws at channel 1.
    for (size_t channel = 0; channel < mOutputPointers.size(); ++channel)
        mOutputPointers[channel] = mInputs.at(channel).data();
}

aax::AlgorithmContext* AlgorithmInstance::context(int numSamples)
{
    // The context points at this field, so the effect reads the length set by the latest call
    // here.
    mBufferLength = numSamples;
    return &mContext;
}

void runInstances(aax::ProcessProcedure procedure, const std::vector<AlgorithmInstance*>& instances,
                  int numSamples)
{
    std::vector<aax::AlgorithmContext*> contexts;
    for (auto* instance : instances)
        contexts.push_back(instance->context(numSamples));
    // Passes a begin and an end, one past the last context; with no instances the two are equal.
    procedure(contexts.data(), contexts.data() + contexts.size());
}
} // namespace vexla::aaxhost
