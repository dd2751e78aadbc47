#pragma once

#include "AAX_HostInterfaces.h"

// Asks a host object (or no object: null) for one interface. The member keeps the interface only
// when the host grants it, with a result of 0 and a pointer; whatever a refusing host wrote stays
// the host's and is neither kept nor released.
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

// Runs the step with the host's component factory and releases the factory afterwards, also when
// the step throws; does nothing when the host refuses the factory.
template <typename Step>
void WithComponentFactory(IACFUnknown* hostUnknown, Step&& step)
{
    AAX_IACFComponentFactory* factory = AcquireComponentFactory(hostUnknown);
    if (factory == nullptr)
        return;
    try
    {
        step(*factory);
    }
    catch (...)
    {
        factory->Release();
        throw;
    }
    factory->Release();
}

// Makes a host object through the factory; the member stays null when the host fails.
template <typename HostInterface>
void CreateHostObject(AAX_IACFComponentFactory& factory, const AAX_GUID& classID, const AAX_GUID& interfaceID,
                      HostInterface*& member)
{
    void* created = nullptr;
    if (factory.CreateComponent(classID, nullptr, interfaceID, &created) == 0)
        member = static_cast<HostInterface*>(created);
}

// Runs a wrapper's connecting step; when it throws, what the wrapper holds so far is given back
// before the exception goes on.
template <typename Connect, typename Release>
void ConnectOrRelease(Connect&& connect, Release&& release)
{
    try
    {
        connect();
    }
    catch (...)
    {
        release();
        throw;
    }
}

// Takes one reference on a host object that a wrapper keeps.
inline void RetainHostInterface(IACFUnknown* hostInterface)
{
    if (hostInterface != nullptr)
        hostInterface->AddRef();
}
