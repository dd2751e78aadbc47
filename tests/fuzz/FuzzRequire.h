#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz_support
{
// Ends the run when a promise is broken, so libFuzzer keeps the input as a finding. Free of the
// framework, so the AAX library's fuzz target, built without it, can share it.
inline void require (bool promiseHolds, const char* promise)
{
    if (! promiseHolds)
    {
        std::fprintf (stderr, "Broken promise: %s\n", promise);
        std::abort();
    }
}
} // namespace fuzz_support
