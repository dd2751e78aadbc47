#pragma once

#include <cstdint>

// The one step of every forwarding operation: the host's answer when the interface is there,
// the fallback without any call when it is not.
template <typename HostInterface, typename Operation, typename... Arguments>
int32_t ForwardToHost(HostInterface* hostInterface, int32_t fallback, Operation operation,
                      Arguments... arguments)
{
    if (hostInterface == nullptr)
        return fallback;
    return (hostInterface->*operation)(arguments...);
}
