#pragma once

#include "AAX_ITaperDelegate.h"

#include <cstdint>

template <typename T, int32_t RealPrecision>
class AAX_CLinearTaperDelegate;

// A straight line from the minimum (normalized 0) to the maximum (normalized 1), without rounding
// real values to a grid. The minimum may be the greater of the two; a minimum equal to the
// maximum maps every real value to 0.5 and every normalized value to the minimum.
template <>
class AAX_CLinearTaperDelegate<float, 0> : public AAX_ITaperDelegate<float>
{
public:
    AAX_CLinearTaperDelegate(float minimum, float maximum);

    AAX_CLinearTaperDelegate* Copy() const override;
    float GetMaximum() const override;
    float GetMinimum() const override;
    float Constrain(float value) const override;
    float NormalizedToReal(double normalized) const override;
    double RealToNormalized(float value) const override;

private:
    float IntoRange(float value) const;

    float mMinimum;
    float mMaximum;
};
