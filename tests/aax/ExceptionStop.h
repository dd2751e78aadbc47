#pragma once

#include <cstdint>

// Where the exception the process is ending on was stopped: in the frame of the innermost function
// whose noexcept (declared, or of a destructor) the exception reached, or into which such a
// function was inlined. Found from the unwinding's own data and the unwind tables alone, so it
// does not depend on debug information or on what the optimiser inlined into the frames the
// exception came through.
namespace vexla::aaxtest::exceptionStop
{
// Called from a terminate handler: an address inside the stopping function, which lies in the
// code from `begin` to `end` (the runtime's terminate lies outside it), or 0 when the process
// ends without an exception stopped there. Allocates nothing.
uintptr_t instructionThatStoppedIt(uintptr_t begin, uintptr_t end) noexcept;
} // namespace vexla::aaxtest::exceptionStop
