#pragma once

#include "AAX_CString.h"
#include "AAX_IDisplayDelegate.h"
#include "AAX_IParameterValue.h"
#include "AAX_ITaperDelegate.h"

#include <cstdint>

class AAX_IAutomationDelegate;

// One plug-in control as the host sees it. The host works in normalized values (0 to 1) and
// text; the parameter converts both to and from its real value. The value families (bool,
// int32, float, double, text) return false, with their output untouched, for a kind the
// parameter does not offer, so callers probe them in an order of their own.
class AAX_IParameter
{
public:
    virtual ~AAX_IParameter() = default;

    // A new value record, owned by the caller.
    virtual AAX_IParameterValue* CopyValue() const = 0;
    virtual const char* GetIdentifier() const = 0;
    virtual void SetName(const AAX_CString& name) = 0;
    virtual const AAX_CString& GetName() const = 0;
    virtual void AddShortName(const AAX_IString& shortName) = 0;
    virtual AAX_CString GetShortName(int32_t maxChars) const = 0;
    virtual void ClearShortNames() = 0;
    virtual bool IsAutomatable() const = 0;
    virtual void AttachAutomationDelegate(AAX_IAutomationDelegate* automationDelegate) = 0;
    virtual void BeginTouch() = 0;
    virtual void EndTouch() = 0;
    virtual void SetNormalized(double normalized) = 0;
    virtual double GetNormalized() const = 0;
    virtual void SetDefaultNormalized(double normalized) = 0;
    virtual double GetDefaultNormalized() const = 0;
    virtual void ResetToDefault() = 0;
    virtual void SetStepCount(uint32_t stepCount) = 0;
    virtual uint32_t GetStepCount() const = 0;
    virtual uint32_t GetStep() const = 0;
    virtual double NormalizedFromStep(uint32_t step) const = 0;
    virtual uint32_t StepFromNormalized(double normalized) const = 0;
    virtual void SetStep(uint32_t step) = 0;
    virtual bool FormatValueLimited(int32_t maxChars, AAX_CString& text) const = 0;
    virtual bool FormatValue(AAX_CString& text) const = 0;
    virtual bool NormalizedFromBool(bool value, double& normalized) const = 0;
    virtual bool NormalizedFromInt32(int32_t value, double& normalized) const = 0;
    virtual bool NormalizedFromFloat(float value, double& normalized) const = 0;
    virtual bool NormalizedFromDouble(double value, double& normalized) const = 0;
    virtual bool NormalizedFromText(const AAX_CString& text, double& normalized) const = 0;
    virtual bool BoolFromNormalized(double normalized, bool& value) const = 0;
    virtual bool Int32FromNormalized(double normalized, int32_t& value) const = 0;
    virtual bool FloatFromNormalized(double normalized, float& value) const = 0;
    virtual bool DoubleFromNormalized(double normalized, double& value) const = 0;
    virtual bool TextFromNormalizedLimited(double normalized, int32_t maxChars, AAX_CString& text) const = 0;
    virtual bool TextFromNormalized(double normalized, AAX_CString& text) const = 0;
    virtual bool SetValueFromText(const AAX_CString& text) = 0;
    virtual bool ReadBool(bool& value) const = 0;
    virtual bool ReadInt32(int32_t& value) const = 0;
    virtual bool ReadFloat(float& value) const = 0;
    virtual bool ReadDouble(double& value) const = 0;
    virtual bool ReadText(AAX_IString* text) const = 0;
    virtual bool WriteBool(bool value) = 0;
    virtual bool WriteInt32(int32_t value) = 0;
    virtual bool WriteFloat(float value) = 0;
    virtual bool WriteDouble(double value) = 0;
    virtual bool WriteText(const AAX_IString& text) = 0;
    virtual void SetParameterType(int32_t type) = 0;
    virtual int32_t GetParameterType() const = 0;
    virtual void SetOrientation(int32_t orientation) = 0;
    virtual int32_t GetOrientation() const = 0;
    virtual void ReplaceTaperDelegate(const AAX_ITaperDelegate<float>& taper, bool keepRealValue) = 0;
    virtual void ReplaceDisplayDelegate(const AAX_IDisplayDelegate<float>& display) = 0;
    // The host's confirmation of a value, which is only now stored.
    virtual void ApplyNormalizedValue(double normalized) = 0;
};
