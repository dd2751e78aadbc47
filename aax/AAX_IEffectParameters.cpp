/*
 * Forwards public reference counting and queries to the outer unknown, and has the inner query
 * answer all four effect-parameters IDs with one pointer.
 */
#include "AAX_IEffectParameters.h"

#include "AAX_IDs.h"
#include "AAX_Results.h"

int32_t AAX_IEffectParameters::QueryInterface(const AAX_GUID& interfaceID, void** out)
{
    return mOuterUnknown->QueryInterface(interfaceID, out);
}

uint32_t AAX_IEffectParameters::AddRef()
{
    return mOuterUnknown->AddRef();
}

uint32_t AAX_IEffectParameters::Release()
{
    return mOuterUnknown->Release();
}

int32_t AAX_IEffectParameters::InnerQueryInterface(const AAX_GUID& interfaceID, void** out)
{
    using namespace AAX::IDs;
    const bool isEffectParameters = interfaceID == EffectParameters || interfaceID == EffectParametersV2
                                    || interfaceID == EffectParametersV3 || interfaceID == EffectParametersV4;
    // A null out pointer is passed on to CACFUnknown rather than written through here.
    if (!isEffectParameters || out == nullptr)
        return CACFUnknown::InnerQueryInterface(interfaceID, out);

    // Casting to the V4 base yields one pointer for every matching ID.
    auto* primary = static_cast<AAX_IACFEffectParameters_V4*>(this);
    *out = primary;
    primary->AddRef();
    return AAX_SUCCESS;
}
