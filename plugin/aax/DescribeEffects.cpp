#include "AAX_RegisterPlugin.h"
#include "AAX_Results.h"

// The module has no effect to describe until the processor's AAX wrapper exists. Registration
// says so with a failure rather than handing the host an empty plug-in.
int32_t DescribeEffects(AAX_ICollection*)
{
    return AAX_ERROR_UNIMPLEMENTED;
}
