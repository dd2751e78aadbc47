#pragma once

#include "FunctionNames.h"

#include <cstdint>

// What the module's message thread does for a host call, told apart from what it does on its
// own: the functions a call hands over (a call made and waited for, a reserved teardown call,
// the message that stops the loop) run inside messages of the framework's loop, next to the
// loop's own timers, window events and messages posted for later, which run whenever they come
// due and so make a different number of allocations from one run of the call to the next.
namespace vexla::aaxtest::handedOverWork
{
// Finds those functions in the executable loaded at `base`; false when one is missing.
bool locate(const FunctionNames& names, uintptr_t base);

// Whether the current thread runs handed-over work now, or nothing of the loop's at all (before
// or after it runs). Walks the stack; allocates nothing.
bool runningNow() noexcept;
} // namespace vexla::aaxtest::handedOverWork
