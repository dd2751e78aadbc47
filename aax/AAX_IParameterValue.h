#pragma once

#include "AAX_IString.h"

#include <cstdint>

// A parameter's identifier and value at one moment. The reads come in families: one that
// returns false does not offer that kind and leaves its output alone, so callers probe.
class AAX_IParameterValue
{
public:
    virtual ~AAX_IParameterValue() = default;

    // A new record with the same identifier and value, owned by the caller.
    virtual AAX_IParameterValue* Copy() const = 0;
    virtual const char* GetIdentifier() const = 0;
    virtual bool ReadBool(bool& value) const = 0;
    virtual bool ReadInt32(int32_t& value) const = 0;
    virtual bool ReadFloat(float& value) const = 0;
    virtual bool ReadDouble(double& value) const = 0;
    virtual bool ReadText(AAX_IString& value) const = 0;
};
