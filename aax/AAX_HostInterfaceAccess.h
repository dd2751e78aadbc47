#pragma once

#include "AAX_ForwardToHost.h"
#include "IACFUnknown.h"

// Asks a host object for one interface and keeps what the host hands out: the interface with a
// reference of its own, or null when the host refuses.
template <typename HostInterface>
void QueryHostInterface(IACFUnknown& hostUnknown, const AAX_GUID& interfaceID, HostInterface*& out)
{
    void* granted = nullptr;
    hostUnknown.QueryInterface(interfaceID, &granted);
    out = static_cast<HostInterface*>(granted);
}
