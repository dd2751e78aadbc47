#include "CreateProcedures.h"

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

// The module has no GUI class yet: the host is told so with null.
IACFUnknown* createEffectGUI()
{
    return nullptr;
}
} // namespace vexla::aax
