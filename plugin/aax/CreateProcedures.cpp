#include "CreateProcedures.h"

#include "VexlaEffectGUI.h"
#include "VexlaEffectParameters.h"

namespace vexla::aax
{
namespace
{
// The host takes the object through its primary interface, which starts with the IACFUnknown
// operations. The object comes with a count of 0: the host's first QueryInterface or AddRef takes
// the first reference, and its last Release deletes the object.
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
    return handedToHost<VexlaEffectParameters, AAX_IACFEffectParameters_V4>();
}

IACFUnknown* createEffectGUI()
{
    return handedToHost<VexlaEffectGUI, AAX_IACFEffectGUI>();
}
} // namespace vexla::aax
