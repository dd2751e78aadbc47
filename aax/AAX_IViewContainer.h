#pragma once

#include "AAX_IACFEffectGUI.h"

#include <cstdint>

// The host's view container, reached through AAX_VViewContainer.
class AAX_IViewContainer
{
public:
    virtual ~AAX_IViewContainer() = default;

    // 3 is a native window handle.
    virtual int32_t QueryContainerType() = 0;
    virtual void* QueryNativeView() = 0;
    virtual int32_t QueryModifiers(uint32_t* modifiers) = 0;
    // 0 when the host grants the size.
    virtual int32_t RequestViewSize(AAX_ViewSize* size) = 0;
    virtual int32_t HostOperation7(void* hostData) = 0;
    virtual int32_t HostOperation8(void* hostData) = 0;
    virtual int32_t HostOperation9(void* hostData) = 0;
    virtual int32_t HostOperation10(void* hostData) = 0;
    virtual int32_t HostOperation11(void* hostData) = 0;
    virtual int32_t HostOperation12(void* hostData) = 0;
};
