#pragma once

#include "AmpEngine.h"

#include <cmath>

namespace testing_support
{
// Sets the threshold the processor starts with, at which the gates leave every sample alone.
inline void switchGatesOff (AmpEngine& engine)
{
    engine.setGateThreshold (std::pow (10.0f, -150.0f / 20.0f), -150.0f);
}
} // namespace testing_support
