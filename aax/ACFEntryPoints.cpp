/*
 * Implements the exported entry points. Each body runs inside runGuarded, so an exception becomes
 * ACF_E_UNEXPECTED instead of reaching the host, and out pointers are written only through store.
 */
#include "ACFEntryPoints.h"

#include "AAX_HostServices.h"
#include "AAX_Results.h"
#include "ACFGuard.h"
#include "CACFUnknown.h"

namespace
{
// Out pointers come from the host; a null one is left alone rather than written through.
template <typename T>
void store(T* out, T value)
{
    if (out != nullptr)
        *out = value;
}
} // namespace

int32_t ACFGetSDKVersion(uint64_t* version)
{
    return runGuarded([&] {
        store(version, ACFSDKVersion);
        return AAX_SUCCESS;
    });
}

int32_t ACFStartup(IACFUnknown* hostUnknown)
{
    return runGuarded([&] {
        // ACFShutdown later passes null to the same function in place of this host unknown.
        InstallHostServices(hostUnknown);
        return AAX_SUCCESS;
    });
}

int32_t ACFShutdown(IACFUnknown*)
{
    return runGuarded([] {
        InstallHostServices(nullptr);
        return AAX_SUCCESS;
    });
}

int32_t ACFCanUnloadNow(IACFUnknown*)
{
    // The live object count is the status itself: 0 lets the host unload the module, and any other
    // value is the number of objects still alive.
    return runGuarded([] { return activeObjectCount.load(); });
}

int32_t ACFGetClassFactory(IACFUnknown*, const AAX_GUID*, const AAX_GUID*, void** classFactory)
{
    return runGuarded([&] {
        // No class factory is offered: the out pointer is cleared before unimplemented is
        // reported.
        store<void*>(classFactory, nullptr);
        return static_cast<int32_t>(AAX_ERROR_UNIMPLEMENTED);
    });
}

int32_t ACFRegisterComponent(IACFUnknown*, const AAX_GUID*, void** component)
{
    return runGuarded([&] {
        store<void*>(component, nullptr);
        return AAX_SUCCESS;
    });
}
