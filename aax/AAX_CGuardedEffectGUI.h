#pragma once

#include "AAX_GuardedResult.h"
#include "AAX_IACFEffectGUI.h"
#include "AAX_IEffectGUI.h"

#include <type_traits>

// An effect-GUI object as the host holds it: every host-facing operation runs inside a guard that
// turns what it throws into the operation's result and a trace, as AAX_CGuardedEffectParameters
// does for the effect-parameters object.
template <typename GUI>
class AAX_CGuardedEffectGUI final : public GUI
{
    static_assert(std::is_base_of_v<AAX_IEffectGUI, GUI>, "guards a host-visible effect-GUI object");

public:
    using GUI::GUI;

#define AAX_GUARDED_EFFECT_GUI_SLOT(name, parameters, arguments, qualifiers)                                    \
    int32_t name parameters qualifiers override                                                                 \
    {                                                                                                           \
        return GuardedResult("AAX_IACFEffectGUI::" #name, [&]() -> int32_t { return GUI::name arguments; });   \
    }
    AAX_EFFECT_GUI_SLOTS(AAX_GUARDED_EFFECT_GUI_SLOT)
#undef AAX_GUARDED_EFFECT_GUI_SLOT
};
