#pragma once

#include "AAX_HostReference.h"

#include <cstdint>

// The one step of every forwarding operation: the host's answer when the interface is there,
// the fallback without any call when it is not.
template <typename HostInterface, typename Operation, typename... Arguments>
int32_t ForwardToHost(const AAX_HostReference<HostInterface>& hostInterface, int32_t fallback, Operation operation,
                      Arguments... arguments)
{
    if (!hostInterface)
        return fallback;
    return (hostInterface.get()->*operation)(arguments...);
}
