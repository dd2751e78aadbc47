/*
 * Provides a test parameter, built on AAX_CParameter<float>, that accepts typed reads and writes
 * only for the one Kind chosen at construction. Float reads and writes are always refused, and
 * Kind::none refuses every typed access. An accepted write stores the value in the matching public
 * field and counts it in writes, and an accepted read copies from that same field. Text is handled
 * apart from the other kinds because it is copied with AssignFrom rather than assigned.
 */
#pragma once

#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"

#include <cstdint>

namespace vexla::aaxtest
{
// A parameter that yields its value in one kind only (or in none), stored as soon as it is
// written, as parameters of other value types do; it counts the writes it takes.
class ValueKindParameter : public AAX_CParameter<float>
{
public:
    enum class Kind
    {
        int32,
        boolean,
        number, // double
        text,
        none
    };

    // The identifier doubles as the parameter's name; the base gets a default of 0 on a linear
    // 0-to-1 taper, displayed with three decimals, so only the typed overrides differ between
    // kinds.
    ValueKindParameter(const char* identifier, Kind kind)
        : AAX_CParameter<float>(identifier, AAX_CString(identifier), 0.0f,
                                AAX_CLinearTaperDelegate<float, 0>(0.0f, 1.0f),
                                AAX_CNumberDisplayDelegate<float, 3, 0>(), true),
          mKind(kind)
    {
    }

    bool ReadFloat(float&) const override { return false; }
    bool ReadInt32(int32_t& value) const override { return read(Kind::int32, int32Value, value); }
    bool ReadBool(bool& value) const override { return read(Kind::boolean, boolValue, value); }
    bool ReadDouble(double& value) const override { return read(Kind::number, doubleValue, value); }
    bool ReadText(AAX_IString* value) const override
    {
        if (mKind != Kind::text)
            return false;
        value->AssignFrom(textValue);
        return true;
    }

    bool WriteFloat(float) override { return false; }
    bool WriteInt32(int32_t value) override { return write(Kind::int32, int32Value, value); }
    bool WriteBool(bool value) override { return write(Kind::boolean, boolValue, value); }
    bool WriteDouble(double value) override { return write(Kind::number, doubleValue, value); }
    bool WriteText(const AAX_IString& value) override
    {
        if (mKind != Kind::text)
            return false;
        textValue.AssignFrom(value);
        ++writes;
        return true;
    }

    // These fields are public so a test can seed what a read returns and inspect what a write
    // stored; only the field of the chosen kind is ever touched by the overrides.
    int32_t int32Value = 0;
    bool boolValue = false;
    double doubleValue = 0.0;
    AAX_CString textValue;
    // Counts accepted writes only: a write refused for the wrong kind leaves it unchanged.
    int writes = 0;

private:
    // T is deduced from both stored and out, so the caller's type must match the field exactly;
    // out is left untouched on refusal.
    template <typename T>
    bool read(Kind kind, const T& stored, T& out) const
    {
        if (mKind != kind)
            return false;
        out = stored;
        return true;
    }

    template <typename T>
    bool write(Kind kind, T& stored, T value)
    {
        if (mKind != kind)
            return false;
        stored = value;
        ++writes;
        return true;
    }

    Kind mKind;
};
} // namespace vexla::aaxtest
