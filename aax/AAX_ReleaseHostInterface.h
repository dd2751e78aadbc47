#pragma once

#include "AAX_GuardedResult.h"

#include <utility>

// Gives up a host interface reference that a wrapper holds: cleared, then released when it was
// set. Wrappers give their references up in their destructors, so a host whose Release throws is
// traced, never let through.
template <typename HostInterface>
void ReleaseHostInterface(HostInterface*& hostInterface) noexcept
{
    HostInterface* const held = std::exchange(hostInterface, nullptr);
    if (held == nullptr)
        return;
    TracedIfItThrows("ReleaseHostInterface", [held] { held->Release(); });
}
