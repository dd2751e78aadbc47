#pragma once

#include <cstdint>
#include <unwind.h>

namespace vexla::aaxtest
{
// An address inside the instruction a frame of a stack walk is at. A caller's frame holds a
// return address, which points past its call and may lie past the function's last instruction,
// so the byte before it is taken instead.
inline uintptr_t instructionOf(_Unwind_Context* context)
{
    int beforeInstruction = 0;
    const auto address = _Unwind_GetIPInfo(context, &beforeInstruction);
    return beforeInstruction != 0 ? address : address - 1;
}
} // namespace vexla::aaxtest
