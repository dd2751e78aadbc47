/*
 * Maps float values linearly between a minimum and a maximum and back, clamping every result to
 * the span between the two bounds, whichever of them is larger.
 */
#include "AAX_CLinearTaperDelegate.h"

#include <algorithm>

AAX_CLinearTaperDelegate<float, 0>::AAX_CLinearTaperDelegate(float minimum, float maximum)
    : mMinimum(minimum), mMaximum(maximum)
{
}

AAX_CLinearTaperDelegate<float, 0>* AAX_CLinearTaperDelegate<float, 0>::Copy() const
{
    return new AAX_CLinearTaperDelegate(*this);
}

float AAX_CLinearTaperDelegate<float, 0>::GetMaximum() const
{
    return mMaximum;
}

float AAX_CLinearTaperDelegate<float, 0>::GetMinimum() const
{
    return mMinimum;
}

float AAX_CLinearTaperDelegate<float, 0>::IntoRange(float value) const
{
    // The bounds are ordered first so a reversed range still clamps: with minimum 10 and maximum
    // 0, values clamp to 0..10.
    const float low = std::min(mMinimum, mMaximum);
    const float high = std::max(mMinimum, mMaximum);
    if (value > high)
        return high;
    if (value < low)
        return low;
    return value;
}

float AAX_CLinearTaperDelegate<float, 0>::Constrain(float value) const
{
    if (mMinimum == mMaximum)
        return mMinimum;
    return IntoRange(value);
}

float AAX_CLinearTaperDelegate<float, 0>::NormalizedToReal(double normalized) const
{
    if (mMinimum == mMaximum)
        return mMinimum;
    const double minimum = mMinimum;
    const double maximum = mMaximum;
    // Computed in double, then clamped: with range 0..10, normalized 0.25 gives 2.5 and normalized
    // 1.5 gives 15, clamped to 10.
    return IntoRange(static_cast<float>((maximum - minimum) * normalized + minimum));
}

double AAX_CLinearTaperDelegate<float, 0>::RealToNormalized(float value) const
{
    if (mMinimum == mMaximum)
        return 0.5;
    const double constrained = IntoRange(value);
    // Works for a reversed range too: with minimum 10 and maximum 0, the value 2.5 gives (2.5 -
    // 10) / (0 - 10) = 0.75.
    return (constrained - mMinimum) / (static_cast<double>(mMaximum) - mMinimum);
}
