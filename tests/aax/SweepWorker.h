#pragma once

#include <string>

namespace vexla::aaxtest
{
// The first argument that makes the test binary a sweep worker instead of running its tests.
inline constexpr const char* sweepWorkerFlag = "--sweep-worker";

// Runs the call once with nothing failing, then the cases first, first + stride, ... of the
// operation in this process, the case's number being the allocation that fails, and writes a
// line to the descriptor for each step:
//   count COUNTED          the call with nothing failing made COUNTED allocations
//   case N                 the case starts
//   fault N OFFSET...      allocation N fails now, its stack as offsets in the executable
//   stopped N OFFSET       the process ends on that failure, stopped by a noexcept in the
//                          function holding OFFSET in the executable ("-" when not so)
//   problem N TEXT         what the host found wrong afterwards (N is 0 for the call with
//                          nothing failing)
//   done N COUNTED THROWN  the case finished; the call made COUNTED allocations, and THROWN
//                          messages threw on the module's thread during the case
//   end N                  the call completed without reaching allocation N: the worker is done
// Returns the process's exit status.
int runSweepWorker(const std::string& operation, long first, long stride, int reportDescriptor);
} // namespace vexla::aaxtest
