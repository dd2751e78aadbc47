#pragma once

#include "AAX_HostInterfaces.h"
#include "AAX_HostReference.h"
#include "AAX_IHostServices.h"

// The host's trace and assertion services, built from the host unknown handed to ACFStartup.
class AAX_VHostServices : public AAX_IHostServices
{
public:
    // Throws the bare code ACF_E_NULLHOSTOBJECT when the host grants its component factory as a
    // null object; a host without a factory leaves the services without interfaces.
    explicit AAX_VHostServices(IACFUnknown* hostUnknown);
    ~AAX_VHostServices() override;

    AAX_VHostServices(const AAX_VHostServices&) = delete;
    AAX_VHostServices& operator=(const AAX_VHostServices&) = delete;

    int32_t HandleAssert(const char* sourceFile, int32_t line, const char* condition,
                         int32_t flag) override;
    int32_t Trace(int32_t priority, const char* text) override;
    int32_t HostOperation5(int32_t priority, int32_t secondPriority, const char* text) override;

private:
    void CreateServices(AAX_IACFComponentFactory& factory);

    AAX_HostReference<AAX_IACFHostServices> mHostServicesV1;
    AAX_HostReference<AAX_IACFHostServices_V2> mHostServicesV2;
    AAX_HostReference<AAX_IACFHostServices_V3> mHostServicesV3;
};
