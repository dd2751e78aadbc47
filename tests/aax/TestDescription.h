#pragma once

#include "AAX_ICollection.h"

#include <cstdint>
#include <functional>

namespace vexla::aaxtest
{
// What the test binary's DescribeEffects does; a test sets it before it registers. Unset, the
// description fails with AAX_ERROR_UNIMPLEMENTED.
extern std::function<int32_t(AAX_ICollection*)> testDescription;
} // namespace vexla::aaxtest
