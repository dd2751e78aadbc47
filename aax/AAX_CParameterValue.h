#pragma once

#include "AAX_IParameterValue.h"

template <typename T>
class AAX_CParameterValue;

// The value record of a float parameter: an identifier of at most 31 characters and the value.
template <>
class AAX_CParameterValue<float> : public AAX_IParameterValue
{
public:
    static constexpr uint32_t identifierSize = 32;

    AAX_CParameterValue() = default;
    AAX_CParameterValue(const char* identifier, float value);

    AAX_CParameterValue* Copy() const override;
    const char* GetIdentifier() const override;
    bool ReadBool(bool& value) const override;
    bool ReadInt32(int32_t& value) const override;
    bool ReadFloat(float& value) const override;
    bool ReadDouble(double& value) const override;
    bool ReadText(AAX_IString& value) const override;

    // Keeps the first 31 characters; a longer identifier is reported to the host.
    void SetIdentifier(const char* identifier);

    float Value() const { return mValue; }
    void SetValue(float value) { mValue = value; }

private:
    char mIdentifier[identifierSize] = {};
    float mValue = 0.0f;
};
