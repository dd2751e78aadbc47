#pragma once

#include "IACFUnknown.h"

#include <cstdint>
#include <utility>

// Asks a host object for one interface and keeps what the host hands out: the interface with a
// reference of its own, or null when the host refuses.
template <typename HostInterface>
void QueryHostInterface(IACFUnknown& hostUnknown, const AAX_GUID& interfaceID, HostInterface*& out)
{
    void* granted = nullptr;
    hostUnknown.QueryInterface(interfaceID, &granted);
    out = static_cast<HostInterface*>(granted);
}

// Calls one host operation through the interface version that introduced it, or answers
// resultWhenAbsent, touching no argument, when the host did not grant that version.
template <typename HostInterface, typename Operation, typename... Arguments>
int32_t ForwardToHost(HostInterface* hostInterface, int32_t resultWhenAbsent, Operation operation,
                      Arguments&&... arguments)
{
    if (hostInterface == nullptr)
        return resultWhenAbsent;
    return (hostInterface->*operation)(std::forward<Arguments>(arguments)...);
}
