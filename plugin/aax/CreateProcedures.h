#pragma once

#include "IACFUnknown.h"

namespace vexla::aax
{
// The procedures the description registers for the host to make an instance's objects: each
// returns the new object with a count of 0, for the host's first reference to keep alive, or null
// when it cannot be made.
IACFUnknown* createEffectParameters();
IACFUnknown* createEffectGUI();
} // namespace vexla::aax
