/*
 * Forwards each view-container operation to the host interface version that provides it. The
 * constructor queries both versions once. Operations up to HostOperation9 go to version 1, and
 * HostOperation10 to 12 go to version 2. When the needed reference is empty, the value passed as
 * the second argument to ForwardToHost is what the operation reports.
 */
#include "AAX_VViewContainer.h"

#include "AAX_ForwardToHost.h"
#include "AAX_HostInterfaceQuery.h"
#include "AAX_IDs.h"
#include "AAX_Results.h"

AAX_VViewContainer::AAX_VViewContainer(IACFUnknown* hostUnknown)
{
    QueryHostInterface(hostUnknown, AAX::IDs::ViewContainerV1, mViewContainerV1);
    QueryHostInterface(hostUnknown, AAX::IDs::ViewContainerV2, mViewContainerV2);
}

AAX_VViewContainer::~AAX_VViewContainer() = default;

int32_t AAX_VViewContainer::QueryContainerType()
{
    // The fallback 0 is the container type reported when the host has no version 1.
    return ForwardToHost(mViewContainerV1, 0, &AAX_IACFViewContainer::QueryContainerType);
}

void* AAX_VViewContainer::QueryNativeView()
{
    // Tested directly rather than through ForwardToHost, since the result is a pointer and not an
    // int32_t status.
    return mViewContainerV1 ? mViewContainerV1->QueryNativeView() : nullptr;
}

int32_t AAX_VViewContainer::QueryModifiers(uint32_t* modifiers)
{
    return ForwardToHost(mViewContainerV1, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFViewContainer::QueryModifiers,
                         modifiers);
}

int32_t AAX_VViewContainer::RequestViewSize(AAX_ViewSize* size)
{
    // A missing version 1 reports AAX_SUCCESS here, whereas the other operations report
    // AAX_ERROR_UNIMPLEMENTED.
    return ForwardToHost(mViewContainerV1, AAX_SUCCESS, &AAX_IACFViewContainer::RequestViewSize, size);
}

int32_t AAX_VViewContainer::HostOperation7(void* hostData)
{
    return ForwardToHost(mViewContainerV1, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFViewContainer::HostOperation7, hostData);
}

int32_t AAX_VViewContainer::HostOperation8(void* hostData)
{
    return ForwardToHost(mViewContainerV1, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFViewContainer::HostOperation8, hostData);
}

int32_t AAX_VViewContainer::HostOperation9(void* hostData)
{
    return ForwardToHost(mViewContainerV1, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFViewContainer::HostOperation9, hostData);
}

int32_t AAX_VViewContainer::HostOperation10(void* hostData)
{
    // Version 2 only: a host offering just version 1 gets AAX_ERROR_UNIMPLEMENTED here, although
    // HostOperation7 to 9 still reach it.
    return ForwardToHost(mViewContainerV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFViewContainer_V2::HostOperation10,
                            hostData);
}

int32_t AAX_VViewContainer::HostOperation11(void* hostData)
{
    return ForwardToHost(mViewContainerV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFViewContainer_V2::HostOperation11,
                            hostData);
}

int32_t AAX_VViewContainer::HostOperation12(void* hostData)
{
    return ForwardToHost(mViewContainerV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFViewContainer_V2::HostOperation12,
                            hostData);
}
