#include "CreateProcedures.h"

namespace vexla::aax
{
// The module has no effect-parameters or GUI class yet, so neither object can be made: the host
// is told so with null rather than handed an object that cannot run the processor.
IACFUnknown* createEffectParameters()
{
    return nullptr;
}

IACFUnknown* createEffectGUI()
{
    return nullptr;
}
} // namespace vexla::aax
