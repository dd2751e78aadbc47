#include "CreateProcedures.h"

#include "VexlaEffectGUI.h"
#include "VexlaEffectParameters.h"

namespace vexla::aax
{
namespace
{
// The host takes the object through its primary interface, which starts with the IACFUnknown
// operations, and owns the one reference it gets.
template <typename Object, typename PrimaryInterface>
IACFUnknown* handedToHost()
{
    try
    {
        IACFUnknown* unknown = static_cast<PrimaryInterface*>(new Object());
        unknown->AddRef();
        return unknown;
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
