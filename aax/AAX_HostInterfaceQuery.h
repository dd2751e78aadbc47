#pragma once

#include "AAX_HostInterfaces.h"

// Asks a host object for one interface. A refusal leaves the member null, whatever the host
// wrote into it.
template <typename HostInterface>
void QueryHostInterface(IACFUnknown* object, const AAX_GUID& interfaceID, HostInterface*& member)
{
    member = nullptr;
    if (object == nullptr)
        return;
    void* granted = nullptr;
    if (object->QueryInterface(interfaceID, &granted) == 0)
        member = static_cast<HostInterface*>(granted);
}

// The host's component factory, or null when the host refuses it (or there is no host).
// Throws the bare code ACF_E_NULLHOSTOBJECT when the host reports it granted but hands out null.
AAX_IACFComponentFactory* AcquireComponentFactory(IACFUnknown* hostUnknown);

// Takes one reference on a host object that a wrapper keeps.
inline void RetainHostInterface(IACFUnknown* hostInterface)
{
    if (hostInterface != nullptr)
        hostInterface->AddRef();
}
