/*
 * Forwards public reference counting and queries to the outer unknown; the inner query answers
 * EffectGUI itself.
 */
#include "AAX_IEffectGUI.h"

#include "AAX_IDs.h"
#include "AAX_Results.h"

int32_t AAX_IEffectGUI::QueryInterface(const AAX_GUID& interfaceID, void** out)
{
    return mOuterUnknown->QueryInterface(interfaceID, out);
}

uint32_t AAX_IEffectGUI::AddRef()
{
    return mOuterUnknown->AddRef();
}

uint32_t AAX_IEffectGUI::Release()
{
    return mOuterUnknown->Release();
}

int32_t AAX_IEffectGUI::InnerQueryInterface(const AAX_GUID& interfaceID, void** out)
{
    if (interfaceID != AAX::IDs::EffectGUI || out == nullptr)
        return CACFUnknown::InnerQueryInterface(interfaceID, out);

    // The cast selects the AAX_IACFEffectGUI base rather than CACFUnknown, and AddRef on it goes
    // to the outer unknown.
    auto* primary = static_cast<AAX_IACFEffectGUI*>(this);
    *out = primary;
    primary->AddRef();
    return AAX_SUCCESS;
}
