#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

class TolvernAudioProcessor;

namespace vexla::aax
{
// The instance's processor as the process procedure finds it: null until the instance has set the
// processor's buses to the host's stem formats and prepared it, and null again once the instance
// is disconnected. It lives as long as the instance, so the host may have its field written at any
// time, before or after it connects the instance.
struct PreparedProcessor
{
    std::atomic<TolvernAudioProcessor*> processor{nullptr};
};

// What the host hands the process procedure for one effect instance: one pointer-sized field per
// index, in the order the components declare them. Shared by the plug-in and the hosts that run it.
struct AlgorithmContext
{
    const float* const* inputs;   // one pointer per input channel
    float* const* outputs;        // one pointer per output channel; may be the inputs themselves
    const int32_t* bufferLength;  // samples in this call
    const float* bypass;          // the master bypass value (4 bytes); 0.5 and above bypasses
    // 8 bytes holding the instance's PreparedProcessor, written by the instance when the host has
    // it set up the field (ClearFieldData); while that holds no processor the procedure leaves the
    // buffers alone.
    const PreparedProcessor* const* processor;
    const int32_t* reserved;      // 4 bytes the procedure does not read
    const void* meters;           // 8 bytes; the effect has no meters
    const void* sideChain;        // 8 bytes; the effect has no side-chain input
};

// The field indices the components declare, each the position of its member above.
enum AlgorithmField : uint32_t
{
    inputsField = 0,
    outputsField = 1,
    bufferLengthField = 2,
    bypassField = 3,
    processorField = 4,
    reservedField = 5,
    metersField = 6,
    sideChainField = 7
};

static_assert(offsetof(AlgorithmContext, bypass) == bypassField * sizeof(void*));
static_assert(offsetof(AlgorithmContext, processor) == processorField * sizeof(void*));
static_assert(offsetof(AlgorithmContext, sideChain) == sideChainField * sizeof(void*));
static_assert(sizeof(AlgorithmContext) == (sideChainField + 1) * sizeof(void*));

// The native process procedure: runs every instance of the array [instancesBegin, instancesEnd).
using ProcessProcedure = void (*)(AlgorithmContext* const instancesBegin[], const void* instancesEnd);
} // namespace vexla::aax
