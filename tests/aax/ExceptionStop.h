#pragma once

#include <cstdint>

// Where the exception the process is ending on was stopped: the frame that phase one of the
// unwinding chose to end it in, which is the frame of the innermost function whose noexcept
// (declared, or of a destructor) the exception reached. Found from the unwind tables alone, so
// it does not depend on debug information or on what the optimiser inlined.
namespace vexla::aaxtest::exceptionStop
{
// Called from a terminate handler: an address inside the stopping function (the call the
// exception came out of), or 0 when the process ends without an exception stopped by a frame.
// Allocates nothing.
uintptr_t instructionThatStoppedIt() noexcept;

// Whether the exception the process is ending on is a std::bad_alloc.
bool isFailedAllocation() noexcept;
} // namespace vexla::aaxtest::exceptionStop
