#pragma once

#include "AAX_IACFEffectGUI.h"
#include "IACFUnknown.h"

#include <cstdint>

// The host's view container, the window area it gives the plug-in's view, laid out by position
// as the host lays it out: QueryInterface, AddRef and Release take 0-2, version 2 only appends.
class AAX_IACFViewContainer : public IACFUnknown
{
public:
    virtual int32_t QueryContainerType() = 0;
    virtual void* QueryNativeView() = 0;
    virtual int32_t QueryModifiers(uint32_t* modifiers) = 0;
    virtual int32_t RequestViewSize(AAX_ViewSize* size) = 0;
    virtual int32_t HostOperation7(void* hostData) = 0;
    virtual int32_t HostOperation8(void* hostData) = 0;
    virtual int32_t HostOperation9(void* hostData) = 0;

protected:
    ~AAX_IACFViewContainer() = default;
};

class AAX_IACFViewContainer_V2 : public AAX_IACFViewContainer
{
public:
    virtual int32_t HostOperation10(void* hostData) = 0;
    virtual int32_t HostOperation11(void* hostData) = 0;
    virtual int32_t HostOperation12(void* hostData) = 0;

protected:
    ~AAX_IACFViewContainer_V2() = default;
};
