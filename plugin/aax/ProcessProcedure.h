#pragma once

#include "AlgorithmContext.h"

namespace vexla::aax
{
// Runs each instance's processor on its context's buffers for the context's buffer length:
// processBlock, or processBlockBypassed while the bypass field is on. The outputs receive the
// inputs first, so the processor works in place on the outputs. Never allocates.
//
// Each component registers the procedure of its own channel count (the same in and out): the
// host's channel arrays hold that many channels, and the procedure never reaches past them,
// whatever the processor was prepared for. Outputs the processor has no channel for are
// cleared.
template <int channels>
void processAlgorithm(AlgorithmContext* const instancesBegin[], const void* instancesEnd);

extern template void processAlgorithm<1>(AlgorithmContext* const[], const void*);
extern template void processAlgorithm<2>(AlgorithmContext* const[], const void*);
} // namespace vexla::aax
