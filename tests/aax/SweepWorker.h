#pragma once

#include <string>

namespace vexla::aaxtest
{
// The first argument that makes the test binary a sweep worker instead of running its tests.
inline constexpr const char* sweepWorkerFlag = "--sweep-worker";

// Runs the cases first, first + stride, ... of the operation in this process, the case's number
// being the allocation that fails, and writes a line to the descriptor for each step:
//   case N                 the case starts
//   fault N OFFSET...      allocation N fails now, its stack as offsets in the executable
//   problem N TEXT         what the host found wrong afterwards
//   done N COUNTED         the case finished; the call made COUNTED allocations
//   end N                  the call completed without reaching allocation N: the sweep is over
// Returns the process's exit status.
int runSweepWorker(const std::string& operation, long first, long stride, int reportDescriptor);
} // namespace vexla::aaxtest
