#pragma once

#include "AAX_HostReference.h"
#include "AAX_IACFViewContainer.h"
#include "AAX_IViewContainer.h"

// A host view container. Like the other host-interface wrappers it gives back, newest first, the
// references its queries took, also those of a construction that throws partway.
class AAX_VViewContainer : public AAX_IViewContainer
{
public:
    // The host unknown may be null; every operation then answers its fallback.
    explicit AAX_VViewContainer(IACFUnknown* hostUnknown);
    ~AAX_VViewContainer() override;

    AAX_VViewContainer(const AAX_VViewContainer&) = delete;
    AAX_VViewContainer& operator=(const AAX_VViewContainer&) = delete;

    // 0 without version 1.
    int32_t QueryContainerType() override;
    // Null without version 1.
    void* QueryNativeView() override;
    int32_t QueryModifiers(uint32_t* modifiers) override;
    // 0 without version 1.
    int32_t RequestViewSize(AAX_ViewSize* size) override;
    int32_t HostOperation7(void* hostData) override;
    int32_t HostOperation8(void* hostData) override;
    int32_t HostOperation9(void* hostData) override;
    int32_t HostOperation10(void* hostData) override;
    int32_t HostOperation11(void* hostData) override;
    int32_t HostOperation12(void* hostData) override;

private:
    AAX_HostReference<AAX_IACFViewContainer> mViewContainerV1;
    AAX_HostReference<AAX_IACFViewContainer_V2> mViewContainerV2;
};
