#pragma once

#include "AAX_IACFEffectParameters.h"
#include "CACFUnknown.h"

// The reference-counted effect-parameters object. The host holds it through the newest
// interface version, which also serves as every older one.
class AAX_IEffectParameters : public AAX_IACFEffectParameters_V4, public CACFUnknown
{
public:
    int32_t QueryInterface(const AAX_GUID& interfaceID, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    int32_t InnerQueryInterface(const AAX_GUID& interfaceID, void** out) override;
};
