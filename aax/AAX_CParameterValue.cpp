/*
 * Stores a float under an identifier copied into a fixed 32-byte buffer. Only the float reader
 * succeeds; the bool, int32, double and text readers return false without writing.
 */
#include "AAX_CParameterValue.h"

#include "AAX_HostServices.h"

#include <algorithm>
#include <cstring>

AAX_CParameterValue<float>::AAX_CParameterValue(const char* identifier, float value) : mValue(value)
{
    SetIdentifier(identifier);
}

AAX_CParameterValue<float>* AAX_CParameterValue<float>::Copy() const
{
    // The copy passes through SetIdentifier again, which leaves an identifier already cut to 31
    // characters unchanged.
    return new AAX_CParameterValue(mIdentifier, mValue);
}

const char* AAX_CParameterValue<float>::GetIdentifier() const
{
    return mIdentifier;
}

bool AAX_CParameterValue<float>::ReadBool(bool&) const
{
    return false;
}

bool AAX_CParameterValue<float>::ReadInt32(int32_t&) const
{
    return false;
}

bool AAX_CParameterValue<float>::ReadFloat(float& value) const
{
    value = mValue;
    return true;
}

bool AAX_CParameterValue<float>::ReadDouble(double&) const
{
    return false;
}

bool AAX_CParameterValue<float>::ReadText(AAX_IString&) const
{
    return false;
}

void AAX_CParameterValue<float>::SetIdentifier(const char* identifier)
{
    const size_t length = std::strlen(identifier);
    if (length >= identifierSize)
        hostAssert("len < eParemeterDefaultMaxIdentifierSize", "interfaces\\aax_cparameter", 193);
    // A 40-character identifier is reported, then cut to 31, leaving index 31 for the terminator.
    const size_t kept = std::min<size_t>(length, identifierSize - 1);
    std::memcpy(mIdentifier, identifier, kept);
    mIdentifier[kept] = '\0';
}
