#pragma once

#include "ACFEntryPoints.h"
#include "AAX_ICollection.h"

#include <cstdint>

// Describes every effect of the plug-in into the collection; 0 on success. Defined by the
// plug-in layer that links the library into a module.
int32_t DescribeEffects(AAX_ICollection* collection);

// Lets the plug-in describe itself and hands the host the plug-in definition of its collection.
// Every failure, result or exception, ends as a result and a trace.
int32_t AAXRegisterPlugin(IACFUnknown* hostUnknown, IACFUnknown** plugInDefinition);

ACF_EXPORT int32_t ACFRegisterPlugin(IACFUnknown* hostUnknown, IACFUnknown** plugInDefinition);
