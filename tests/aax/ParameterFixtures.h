#pragma once

#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"

#include <memory>

namespace vexla::aaxtest
{
// A float parameter as the framework's wrapper makes them: a linear taper and the three-decimal
// number display. The name defaults to the identifier.
template <typename ParameterClass = AAX_CParameter<float>>
std::unique_ptr<ParameterClass> makeFloatParameter(const char* identifier, float defaultValue = 0.0f,
                                                   float minimum = 0.0f, float maximum = 1.0f,
                                                   const char* name = nullptr)
{
    return std::make_unique<ParameterClass>(identifier, AAX_CString(name != nullptr ? name : identifier),
                                            defaultValue, AAX_CLinearTaperDelegate<float, 0>(minimum, maximum),
                                            AAX_CNumberDisplayDelegate<float, 3, 0>(), true);
}
} // namespace vexla::aaxtest
