#pragma once

#include "IACFUnknown.h"

namespace vexla::aax
{
// The procedures the description registers for the host to make an instance's objects: each
// returns the new object with one reference that the host owns, or null when it cannot be made.
IACFUnknown* createEffectParameters();
IACFUnknown* createEffectGUI();
} // namespace vexla::aax
