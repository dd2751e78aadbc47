#pragma once

#include "AlgorithmContext.h"

namespace vexla::aax
{
// Runs each instance's processor on its context's buffers for the context's buffer length:
// processBlock, or processBlockBypassed while the bypass field is on. The outputs receive the
// inputs first, so the processor works in place on the outputs. Never allocates.
void processAlgorithm(AlgorithmContext* const instancesBegin[], const void* instancesEnd);
} // namespace vexla::aax
