#pragma once

#include "AAX_GuardedResult.h"
#include "AAX_IACFEffectParameters.h"
#include "AAX_IEffectParameters.h"

#include <type_traits>

// An effect-parameters object as the host holds it. A host calls through a plain table of
// functions and knows of no exceptions, so every host-facing operation of the effect runs inside
// a guard that turns what it throws into the operation's result and a trace. The guards are made
// from the interface's own list of operations, so none can be missed, and the create procedures
// hand the host objects of this class only. The effect's calls to its own operations pass a guard
// too: the host may call back into the object while it is inside the host, and that call needs
// a guard of its own.
template <typename Effect>
class AAX_CGuardedEffectParameters final : public Effect
{
    static_assert(std::is_base_of_v<AAX_IEffectParameters, Effect>, "guards a host-visible effect-parameters object");

public:
    using Effect::Effect;

#define AAX_GUARDED_EFFECT_PARAMETERS_SLOT(name, parameters, arguments, qualifiers)                             \
    int32_t name parameters qualifiers override                                                                 \
    {                                                                                                           \
        return GuardedResult("AAX_IACFEffectParameters::" #name,                                               \
                             [&]() -> int32_t { return Effect::name arguments; });                             \
    }
    AAX_EFFECT_PARAMETERS_SLOTS(AAX_GUARDED_EFFECT_PARAMETERS_SLOT)
#undef AAX_GUARDED_EFFECT_PARAMETERS_SLOT
};
