#pragma once

#include "AAX_CParameterValue.h"
#include "AAX_IParameter.h"

#include <map>
#include <memory>

template <typename T>
class AAX_CParameter;

// A float parameter with its own copies of a taper and a display delegate. Once an automation
// delegate is attached, a value set on the plug-in side is a request to the host (touch,
// set-value request, release) and is stored only when the host confirms it through
// ApplyNormalizedValue; without one the value is stored at once.
template <>
class AAX_CParameter<float> : public AAX_IParameter
{
public:
    static constexpr int32_t discrete = 0;
    static constexpr int32_t continuous = 1;

    AAX_CParameter(const char* identifier, const AAX_IString& name, float defaultValue,
                   const AAX_ITaperDelegate<float>& taper, const AAX_IDisplayDelegate<float>& display,
                   bool automatable);
    ~AAX_CParameter() override;

    AAX_CParameter(const AAX_CParameter&) = delete;
    AAX_CParameter& operator=(const AAX_CParameter&) = delete;

    AAX_IParameterValue* CopyValue() const override;
    const char* GetIdentifier() const override;
    void SetName(const AAX_CString& name) override;
    const AAX_CString& GetName() const override;
    void AddShortName(const AAX_IString& shortName) override;
    // The full name when it fits (or maxChars is negative, or there are no short names); else the
    // longest short name that fits, or the shortest one when none does.
    AAX_CString GetShortName(int32_t maxChars) const override;
    void ClearShortNames() override;
    bool IsAutomatable() const override;
    void AttachAutomationDelegate(AAX_IAutomationDelegate* automationDelegate) override;
    void BeginTouch() override;
    void EndTouch() override;
    void SetNormalized(double normalized) override;
    double GetNormalized() const override;
    void SetDefaultNormalized(double normalized) override;
    double GetDefaultNormalized() const override;
    void ResetToDefault() override;
    void SetStepCount(uint32_t stepCount) override;
    uint32_t GetStepCount() const override;
    uint32_t GetStep() const override;
    double NormalizedFromStep(uint32_t step) const override;
    uint32_t StepFromNormalized(double normalized) const override;
    void SetStep(uint32_t step) override;
    bool FormatValueLimited(int32_t maxChars, AAX_CString& text) const override;
    bool FormatValue(AAX_CString& text) const override;
    bool NormalizedFromBool(bool value, double& normalized) const override;
    bool NormalizedFromInt32(int32_t value, double& normalized) const override;
    bool NormalizedFromFloat(float value, double& normalized) const override;
    bool NormalizedFromDouble(double value, double& normalized) const override;
    bool NormalizedFromText(const AAX_CString& text, double& normalized) const override;
    bool BoolFromNormalized(double normalized, bool& value) const override;
    bool Int32FromNormalized(double normalized, int32_t& value) const override;
    bool FloatFromNormalized(double normalized, float& value) const override;
    bool DoubleFromNormalized(double normalized, double& value) const override;
    // The text is produced in any case; false tells that the real value lies outside the
    // taper's minimum and maximum.
    bool TextFromNormalizedLimited(double normalized, int32_t maxChars, AAX_CString& text) const override;
    bool TextFromNormalized(double normalized, AAX_CString& text) const override;
    bool SetValueFromText(const AAX_CString& text) override;
    bool ReadBool(bool& value) const override;
    bool ReadInt32(int32_t& value) const override;
    bool ReadFloat(float& value) const override;
    bool ReadDouble(double& value) const override;
    bool ReadText(AAX_IString* text) const override;
    bool WriteBool(bool value) override;
    bool WriteInt32(int32_t value) override;
    bool WriteFloat(float value) override;
    bool WriteDouble(double value) override;
    bool WriteText(const AAX_IString& text) override;
    void SetParameterType(int32_t type) override;
    int32_t GetParameterType() const override;
    void SetOrientation(int32_t orientation) override;
    int32_t GetOrientation() const override;
    void ReplaceTaperDelegate(const AAX_ITaperDelegate<float>& taper, bool keepRealValue) override;
    void ReplaceDisplayDelegate(const AAX_IDisplayDelegate<float>& display) override;
    void ApplyNormalizedValue(double normalized) override;

    // Every plug-in-side change goes through here: a request to the host while an automation
    // delegate is attached, a direct store otherwise.
    void SetRealValue(float value);

private:
    bool IsOutsideTaperBounds(float value) const;
    void RequestValueInTouch(double normalized);

    AAX_CString mName;
    std::map<uint32_t, AAX_CString> mShortNames;
    bool mAutomatable;
    uint32_t mStepCount = 0;
    int32_t mParameterType = continuous;
    int32_t mOrientation = 0;
    std::unique_ptr<AAX_ITaperDelegate<float>> mTaper;
    std::unique_ptr<AAX_IDisplayDelegate<float>> mDisplay;
    AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
    bool mNotifyPending = true;
    AAX_CParameterValue<float> mValueRecord;
    float mDefaultValue;
};
