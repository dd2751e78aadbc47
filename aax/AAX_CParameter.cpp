/*
 * A float-valued parameter keeps its value in a value record, maps real to normalized values
 * through a copied taper delegate, and turns values into text through a copied display delegate.
 * Every value change passes through SetRealValue. With an automation delegate attached,
 * SetRealValue only requests the value inside a touch. Without one, it applies the value at once
 * through ApplyNormalizedValue, which stores it and reports it. Steps divide the normalized range
 * evenly. Conversions between normalized values and bool, int32 or double values are refused.
 */
#include "AAX_CParameter.h"

#include "AAX_GuardedResult.h"
#include "AAX_HostServices.h"
#include "AAX_IAutomationDelegate.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
constexpr uint32_t continuousStepCount = 128;
} // namespace

AAX_CParameter<float>::AAX_CParameter(const char* identifier, const AAX_IString& name, float defaultValue,
                                      const AAX_ITaperDelegate<float>& taper,
                                      const AAX_IDisplayDelegate<float>& display, bool automatable)
    : mName(name),
      mAutomatable(automatable),
      mTaper(taper.Copy()),
      mDisplay(display.Copy()),
      mDefaultValue(defaultValue)
{
    mValueRecord.SetIdentifier(identifier);
    // Every new parameter is continuous; the client sets its own count and type afterwards.
    mStepCount = continuousStepCount;
    // No automation delegate is attached yet, so the default is applied at once. mNotifyPending
    // forces the write even when the record already holds the same value.
    SetRealValue(defaultValue);
}

// The host's automation may fail to let go of the identifier, and a destructor has no result to
// tell of it with: the host's trace is told instead.
AAX_CParameter<float>::~AAX_CParameter()
{
    // Attaching null unregisters the identifier from whatever delegate is still attached.
    TracedIfItThrows("AAX_CParameter::~AAX_CParameter", [this] { AttachAutomationDelegate(nullptr); });
}

AAX_IParameterValue* AAX_CParameter<float>::CopyValue() const
{
    return mValueRecord.Copy();
}

const char* AAX_CParameter<float>::GetIdentifier() const
{
    return mValueRecord.GetIdentifier();
}

void AAX_CParameter<float>::SetName(const AAX_CString& name)
{
    mName = name;
}

const AAX_CString& AAX_CParameter<float>::GetName() const
{
    return mName;
}

void AAX_CParameter<float>::AddShortName(const AAX_IString& shortName)
{
    // Short names are keyed by their length, so a new name of the same length replaces the old
    // one.
    mShortNames.insert_or_assign(shortName.Length(), AAX_CString(shortName));
}

AAX_CString AAX_CParameter<float>::GetShortName(int32_t maxChars) const
{
    if (maxChars < 0 || static_cast<int64_t>(maxChars) >= static_cast<int64_t>(mName.Length()) || mShortNames.empty())
        return mName;
    // upper_bound finds the first name longer than maxChars, and the one before it is the longest
    // that fits. Lengths 3 and 6 with maxChars 5 give the 3-character name. When none fits, as
    // with maxChars 2, the shortest name is returned anyway.
    auto fitting = mShortNames.upper_bound(static_cast<uint32_t>(maxChars));
    if (fitting == mShortNames.begin())
        return fitting->second;
    return std::prev(fitting)->second;
}

void AAX_CParameter<float>::ClearShortNames()
{
    mShortNames.clear();
}

bool AAX_CParameter<float>::IsAutomatable() const
{
    return mAutomatable;
}

void AAX_CParameter<float>::AttachAutomationDelegate(AAX_IAutomationDelegate* automationDelegate)
{
    // The old delegate is released before the new one registers. Re-attaching the same delegate
    // unregisters and then re-registers.
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->UnregisterParameter(GetIdentifier());
    mAutomationDelegate = automationDelegate;
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->RegisterParameter(GetIdentifier());
}

void AAX_CParameter<float>::BeginTouch()
{
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->RequestTouch(GetIdentifier());
}

void AAX_CParameter<float>::EndTouch()
{
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->RequestRelease(GetIdentifier());
}

// A normalized value that is no finite number is refused wherever it would set a value.
void AAX_CParameter<float>::SetNormalized(double normalized)
{
    if (!std::isfinite(normalized))
        return;
    SetRealValue(mTaper->NormalizedToReal(normalized));
}

double AAX_CParameter<float>::GetNormalized() const
{
    return mTaper->RealToNormalized(mValueRecord.Value());
}

void AAX_CParameter<float>::SetDefaultNormalized(double normalized)
{
    if (!std::isfinite(normalized))
        return;
    // The default is clamped by the taper and stored without touching the current value or the
    // host.
    mDefaultValue = mTaper->Constrain(mTaper->NormalizedToReal(normalized));
}

double AAX_CParameter<float>::GetDefaultNormalized() const
{
    return mTaper->RealToNormalized(mDefaultValue);
}

void AAX_CParameter<float>::ResetToDefault()
{
    SetRealValue(mDefaultValue);
}

void AAX_CParameter<float>::SetStepCount(uint32_t stepCount)
{
    // A count of zero is refused with a host assertion, and the old count stays.
    if (stepCount == 0)
    {
        hostAssert("0 < numSteps", "interfaces\\aax_cparameter", 833);
        return;
    }
    mStepCount = stepCount;
}

uint32_t AAX_CParameter<float>::GetStepCount() const
{
    return mStepCount;
}

uint32_t AAX_CParameter<float>::GetStep() const
{
    return StepFromNormalized(GetNormalized());
}

double AAX_CParameter<float>::NormalizedFromStep(uint32_t step) const
{
    const double steps = mStepCount;
    if (steps < 2)
        return 0.0;
    // With 5 steps the width is 0.25, so step 2 gives 0.5 and step 7 gives 1.75, clamped to 1.
    return std::clamp(1.0 / (steps - 1) * step, 0.0, 1.0);
}

uint32_t AAX_CParameter<float>::StepFromNormalized(double normalized) const
{
    const double steps = mStepCount;
    if (steps < 2 || std::isnan(normalized))
        return 0;
    // A division by the step width, not a multiplication by the step count: the two round apart.
    const double step = normalized / (1.0 / (steps - 1)) + 0.5;
    // Adding 0.5 before truncating rounds to the nearest step. With 5 steps, 0.6 / 0.25 + 0.5 =
    // 2.9 gives step 2, and results are clamped to 0..4.
    return static_cast<uint32_t>(std::clamp(step, 0.0, steps - 1));
}

void AAX_CParameter<float>::SetStep(uint32_t step)
{
    // With fewer than two steps the call changes nothing.
    if (mStepCount < 2)
        return;
    SetRealValue(mTaper->NormalizedToReal(NormalizedFromStep(step)));
}

bool AAX_CParameter<float>::FormatValueLimited(int32_t maxChars, AAX_CString& text) const
{
    return mDisplay->FormatLimited(mValueRecord.Value(), maxChars, text);
}

bool AAX_CParameter<float>::FormatValue(AAX_CString& text) const
{
    return mDisplay->Format(mValueRecord.Value(), text);
}

bool AAX_CParameter<float>::NormalizedFromBool(bool, double&) const
{
    return false;
}

bool AAX_CParameter<float>::NormalizedFromInt32(int32_t, double&) const
{
    return false;
}

bool AAX_CParameter<float>::NormalizedFromFloat(float value, double& normalized) const
{
    normalized = mTaper->RealToNormalized(value);
    return true;
}

bool AAX_CParameter<float>::NormalizedFromDouble(double, double&) const
{
    return false;
}

bool AAX_CParameter<float>::NormalizedFromText(const AAX_CString& text, double& normalized) const
{
    float value = 0.0f;
    if (!mDisplay->Parse(text, value))
        return false;
    normalized = mTaper->RealToNormalized(value);
    return true;
}

bool AAX_CParameter<float>::BoolFromNormalized(double, bool&) const
{
    return false;
}

bool AAX_CParameter<float>::Int32FromNormalized(double, int32_t&) const
{
    return false;
}

bool AAX_CParameter<float>::FloatFromNormalized(double normalized, float& value) const
{
    value = mTaper->NormalizedToReal(normalized);
    return true;
}

bool AAX_CParameter<float>::DoubleFromNormalized(double, double&) const
{
    return false;
}

bool AAX_CParameter<float>::IsOutsideTaperBounds(float value) const
{
    return value > mTaper->GetMaximum() || value < mTaper->GetMinimum();
}

bool AAX_CParameter<float>::TextFromNormalizedLimited(double normalized, int32_t maxChars, AAX_CString& text) const
{
    const float value = mTaper->NormalizedToReal(normalized);
    if (!mDisplay->FormatLimited(value, maxChars, text))
        return false;
    // The text is still produced for a value outside the taper's bounds, but the result is then
    // false.
    return !IsOutsideTaperBounds(value);
}

bool AAX_CParameter<float>::TextFromNormalized(double normalized, AAX_CString& text) const
{
    const float value = mTaper->NormalizedToReal(normalized);
    if (!mDisplay->Format(value, text))
        return false;
    return !IsOutsideTaperBounds(value);
}

bool AAX_CParameter<float>::SetValueFromText(const AAX_CString& text)
{
    float value = 0.0f;
    if (!mDisplay->Parse(text, value))
        return false;
    SetRealValue(value);
    return true;
}

bool AAX_CParameter<float>::ReadBool(bool& value) const
{
    return mValueRecord.ReadBool(value);
}

bool AAX_CParameter<float>::ReadInt32(int32_t& value) const
{
    return mValueRecord.ReadInt32(value);
}

bool AAX_CParameter<float>::ReadFloat(float& value) const
{
    // Reading as float always succeeds, so the controls chunk and the dispatcher's probes treat
    // this parameter by its float value.
    value = mValueRecord.Value();
    return true;
}

bool AAX_CParameter<float>::ReadDouble(double& value) const
{
    return mValueRecord.ReadDouble(value);
}

bool AAX_CParameter<float>::ReadText(AAX_IString* text) const
{
    // A null text pointer is refused before anything is formatted.
    if (text == nullptr)
        return false;
    AAX_CString formatted;
    const bool formattedOK = mDisplay->Format(mValueRecord.Value(), formatted);
    if (formattedOK)
        text->AssignFrom(formatted);
    return formattedOK;
}

bool AAX_CParameter<float>::WriteBool(bool)
{
    return false;
}

bool AAX_CParameter<float>::WriteInt32(int32_t)
{
    return false;
}

bool AAX_CParameter<float>::WriteFloat(float value)
{
    SetRealValue(value);
    return true;
}

bool AAX_CParameter<float>::WriteDouble(double)
{
    return false;
}

bool AAX_CParameter<float>::WriteText(const AAX_IString& text)
{
    // Text the display delegate cannot parse leaves the value as it was.
    return SetValueFromText(AAX_CString(text));
}

void AAX_CParameter<float>::SetParameterType(int32_t type)
{
    mParameterType = type;
}

int32_t AAX_CParameter<float>::GetParameterType() const
{
    return mParameterType;
}

void AAX_CParameter<float>::SetOrientation(int32_t orientation)
{
    mOrientation = orientation;
}

int32_t AAX_CParameter<float>::GetOrientation() const
{
    return mOrientation;
}

void AAX_CParameter<float>::ReplaceTaperDelegate(const AAX_ITaperDelegate<float>& taper, bool keepRealValue)
{
    // The normalized position is taken before the taper is replaced. When the real value is not
    // kept, the position carries over: 0.5 on 0..10 (value 5) becomes 50 on a 0..100 taper.
    // mNotifyPending makes the value be stored and reported even when it is unchanged.
    const double normalized = GetNormalized();
    mTaper.reset(taper.Copy());
    mNotifyPending = true;
    if (keepRealValue)
        SetRealValue(mValueRecord.Value());
    else
        ApplyNormalizedValue(normalized);
}

void AAX_CParameter<float>::ReplaceDisplayDelegate(const AAX_IDisplayDelegate<float>& display)
{
    mDisplay.reset(display.Copy());
    // After a display change the host is given the current normalized value again.
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->ReportCurrentValue(GetIdentifier(), GetNormalized());
}

// A confirmation that is no finite number confirms nothing: the value stays, unreported.
void AAX_CParameter<float>::ApplyNormalizedValue(double normalized)
{
    if (!std::isfinite(normalized))
        return;
    const float value = mTaper->NormalizedToReal(normalized);
    // An unchanged real value is skipped unless a report is pending. The comparison happens after
    // the taper mapping, so two normalized values that map to the same float count as unchanged.
    if (!mNotifyPending && mValueRecord.Value() == value)
        return;
    mValueRecord.SetValue(value);
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->ReportCurrentValue(GetIdentifier(), normalized);
    mNotifyPending = false;
}

// A NaN is no value to set or to ask the host for; infinite real values the taper brings into
// its range.
void AAX_CParameter<float>::SetRealValue(float value)
{
    if (std::isnan(value))
        return;
    // With a delegate attached, the record is left unchanged here. It changes only when
    // ApplyNormalizedValue is given the value.
    const double normalized = mTaper->RealToNormalized(value);
    if (mAutomationDelegate != nullptr)
    {
        RequestValueInTouch(normalized);
        return;
    }
    mNotifyPending = true;
    ApplyNormalizedValue(normalized);
}

// A touch the host has taken is released whatever the request in it meets, or the parameter
// would stay in an edit at the host. The request's failure is the one that goes on; a release
// failing after it is only traced.
void AAX_CParameter<float>::RequestValueInTouch(double normalized)
{
    BeginTouch();
    try
    {
        mAutomationDelegate->RequestSetValue(GetIdentifier(), normalized);
    }
    catch (...)
    {
        // If the request throws, the touch is still released, any failure of that release is only
        // traced, and the request's exception is rethrown.
        TracedIfItThrows("AAX_CParameter::SetRealValue", [this] { EndTouch(); });
        throw;
    }
    // On success the touch is released normally.
    EndTouch();
}
