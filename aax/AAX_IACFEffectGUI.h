#pragma once

#include "IACFUnknown.h"

#include <cstdint>

// A view size as the host and the GUI exchange it: height first, then width.
struct AAX_ViewSize
{
    float height;
    float width;
};

// The host-facing effect-GUI interface; its operations take slots 3-12 in this order.
class AAX_IACFEffectGUI : public IACFUnknown
{
public:
    virtual int32_t Connect(IACFUnknown* hostController) = 0;
    virtual int32_t Disconnect() = 0;
    virtual int32_t GUIHookA(const void* hostData) = 0;
    virtual int32_t AttachViewContainer(IACFUnknown* viewContainer) = 0;
    virtual int32_t QueryViewSize(AAX_ViewSize* size) const = 0;
    virtual int32_t GUIHookB(const void* hostData) = 0;
    virtual int32_t GUIHookC(const void* hostData) = 0;
    virtual int32_t GUIHookD(const void* hostData) = 0;
    virtual int32_t QueryCustomLabel(const char* identifier, void* hostLabel) const = 0;
    virtual int32_t SetParameterHighlight(const char* identifier, bool highlighted, int32_t colour) = 0;

protected:
    ~AAX_IACFEffectGUI() = default;
};
