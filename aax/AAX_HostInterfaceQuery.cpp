/*
 * Asks a host unknown for its component factory: null when there is no host or it refuses, a
 * thrown code when a granted factory is null.
 */
#include "AAX_HostInterfaceQuery.h"

#include "AAX_IDs.h"
#include "AAX_Results.h"

AAX_IACFComponentFactory* AcquireComponentFactory(IACFUnknown* hostUnknown)
{
    if (hostUnknown == nullptr)
        return nullptr;
    void* factory = nullptr;
    if (hostUnknown->QueryInterface(AAX::IDs::HostComponentFactory, &factory) != 0)
        return nullptr;
    if (factory == nullptr)
        throw ACF_E_NULLHOSTOBJECT;
    return static_cast<AAX_IACFComponentFactory*>(factory);
}
