#pragma once

#include "AAX_HostSlot.h"
#include "IACFUnknown.h"

#include <cstdint>

// A view size as the host and the GUI exchange it: height first, then width.
struct AAX_ViewSize
{
    float height;
    float width;
};

// The operations of the host-facing effect-GUI interface, in table order (entries as
// AAX_HostSlot.h describes them): the interface is declared from this list, and the host boundary
// (AAX_CGuardedEffectGUI) wraps every operation from it.
#define AAX_EFFECT_GUI_SLOTS(SLOT)                                                                            \
    SLOT(Connect, (IACFUnknown * hostController), (hostController), )                                         \
    SLOT(Disconnect, (), (), )                                                                                \
    SLOT(GUIHookA, (const void* hostData), (hostData), )                                                      \
    SLOT(AttachViewContainer, (IACFUnknown * viewContainer), (viewContainer), )                               \
    SLOT(QueryViewSize, (AAX_ViewSize * size), (size), const)                                                 \
    SLOT(GUIHookB, (const void* hostData), (hostData), )                                                      \
    SLOT(GUIHookC, (const void* hostData), (hostData), )                                                      \
    SLOT(GUIHookD, (const void* hostData), (hostData), )                                                      \
    SLOT(QueryCustomLabel, (const char* identifier, void* hostLabel), (identifier, hostLabel), const)         \
    SLOT(SetParameterHighlight, (const char* identifier, bool highlighted, int32_t colour),                   \
         (identifier, highlighted, colour), )

// The host-facing effect-GUI interface; its operations take slots 3-12.
class AAX_IACFEffectGUI : public IACFUnknown
{
public:
    AAX_EFFECT_GUI_SLOTS(AAX_DECLARE_HOST_SLOT)

protected:
    ~AAX_IACFEffectGUI() = default;
};
