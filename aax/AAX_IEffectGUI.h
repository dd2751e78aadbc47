/*
 * Effect-GUI object that pairs the GUI interface with CACFUnknown; public reference calls go
 * outward, and the inner query answers its own ID.
 */
#pragma once

#include "AAX_IACFEffectGUI.h"
#include "CACFUnknown.h"

// The reference-counted effect-GUI object.
class AAX_IEffectGUI : public AAX_IACFEffectGUI, public CACFUnknown
{
public:
    int32_t QueryInterface(const AAX_GUID& interfaceID, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    int32_t InnerQueryInterface(const AAX_GUID& interfaceID, void** out) override;
};
