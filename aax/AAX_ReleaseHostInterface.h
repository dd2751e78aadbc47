#pragma once

// Gives up a host interface reference that a wrapper holds: released when set, then cleared.
template <typename HostInterface>
void ReleaseHostInterface(HostInterface*& hostInterface)
{
    if (hostInterface != nullptr)
        hostInterface->Release();
    hostInterface = nullptr;
}
