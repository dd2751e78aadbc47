#pragma once

#include "AAX_HostInterfaces.h"
#include "AAX_HostReference.h"

// Asks a host object (or no object: null) for one interface. The member keeps the interface only
// when the host grants it, with a result of 0 and a pointer; whatever a refusing host wrote stays
// the host's and is neither kept nor released. A reference the member held before goes back.
template <typename HostInterface>
void QueryHostInterface(IACFUnknown* object, const AAX_GUID& interfaceID, AAX_HostReference<HostInterface>& member)
{
    member.Release();
    if (object == nullptr)
        return;
    void* granted = nullptr;
    if (object->QueryInterface(interfaceID, &granted) == 0)
        member.Adopt(static_cast<HostInterface*>(granted));
}

// The host's component factory, or null when the host refuses it (or there is no host).
// Throws the bare code ACF_E_NULLHOSTOBJECT when the host reports it granted but hands out null.
AAX_IACFComponentFactory* AcquireComponentFactory(IACFUnknown* hostUnknown);

// Runs the step with the host's component factory, which is given back afterwards, also when the
// step throws; does nothing when the host refuses the factory.
template <typename Step>
void WithComponentFactory(IACFUnknown* hostUnknown, Step&& step)
{
    AAX_HostReference<AAX_IACFComponentFactory> factory;
    factory.Adopt(AcquireComponentFactory(hostUnknown));
    if (factory)
        step(*factory.get());
}

// Makes a host object through the factory; the member stays empty when the host fails.
template <typename HostInterface>
void CreateHostObject(AAX_IACFComponentFactory& factory, const AAX_GUID& classID, const AAX_GUID& interfaceID,
                      AAX_HostReference<HostInterface>& member)
{
    void* created = nullptr;
    if (factory.CreateComponent(classID, nullptr, interfaceID, &created) == 0)
        member.Adopt(static_cast<HostInterface*>(created));
}
