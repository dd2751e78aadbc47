#pragma once

#include "AAX_IDisplayDelegate.h"

#include <cstdint>

template <typename T, uint32_t Precision, uint32_t SpaceAfter>
class AAX_CNumberDisplayDelegate;

// Shows a value as a plain decimal number with three decimals ("0.500", "-2.000") and reads back
// any text that starts with a number.
template <>
class AAX_CNumberDisplayDelegate<float, 3, 0> : public AAX_IDisplayDelegate<float>
{
public:
    AAX_CNumberDisplayDelegate* Copy() const override;
    // Cuts the text to maxChars characters (none for 0 or less) and never leaves a trailing point.
    bool FormatLimited(float value, int32_t maxChars, AAX_CString& output) const override;
    bool Format(float value, AAX_CString& output) const override;
    // False, with 0 in the output, when the text does not start with a number.
    bool Parse(const AAX_CString& text, float& output) const override;
};
