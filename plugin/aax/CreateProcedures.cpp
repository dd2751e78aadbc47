#include "CreateProcedures.h"

#include "AAX_CGuardedEffectGUI.h"
#include "AAX_CGuardedEffectParameters.h"
#include "VexlaEffectGUI.h"
#include "VexlaEffectParameters.h"

namespace vexla::aax
{
namespace
{
// The host takes the object through its primary interface, which starts with the IACFUnknown
// operations. The object comes with a count of 0: the host's first QueryInterface or AddRef takes
// the first reference, and its last Release deletes the object. Only guarded objects are handed
// out, so no host call can let an exception through.
template <typename Object, typename PrimaryInterface>
IACFUnknown* handedToHost()
{
    try
    {
        return static_cast<PrimaryInterface*>(new Object());
    }
    catch (...)
    {
        return nullptr;
    }
}
} // namespace

IACFUnknown* createEffectParameters()
{
    return handedToHost<AAX_CGuardedEffectParameters<VexlaEffectParameters>, AAX_IACFEffectParameters_V4>();
}

IACFUnknown* createEffectGUI()
{
    return handedToHost<AAX_CGuardedEffectGUI<VexlaEffectGUI>, AAX_IACFEffectGUI>();
}
} // namespace vexla::aax
