// The controls-state chunk of AAX_CEffectParameters: one entry per chunked parameter, saved,
// restored and compared by the host.
#include "AAX_CEffectParameters.h"

#include "AAX_CString.h"
#include "AAX_HostServices.h"
#include "AAX_IParameter.h"
#include "AAX_Results.h"
#include "HostChunkRecord.h"

#include <cstring>

namespace
{
constexpr const char* kControlsChunkName = "Complete Controls State";

// A parameter's value in the first kind it yields, probed in the chunk's order: float, int32,
// bool, double, text.
struct ProbedValue
{
    // none is the kind left when no read succeeds; the other kinds follow the order in which Probe
    // tries them.
    enum Kind
    {
        none,
        floatValue,
        int32Value,
        boolValue,
        doubleValue,
        textValue
    };

    Kind kind = none;
    float f = 0.0f;
    int32_t i = 0;
    bool b = false;
    double d = 0.0;
    AAX_CString text;
};

// The first successful read decides the kind. AAX_CParameter<float>::ReadFloat always succeeds, so
// such a parameter is always probed as floatValue.
ProbedValue Probe(const AAX_IParameter& parameter)
{
    ProbedValue value;
    if (parameter.ReadFloat(value.f))
        value.kind = ProbedValue::floatValue;
    else if (parameter.ReadInt32(value.i))
        value.kind = ProbedValue::int32Value;
    else if (parameter.ReadBool(value.b))
        value.kind = ProbedValue::boolValue;
    else if (parameter.ReadDouble(value.d))
        value.kind = ProbedValue::doubleValue;
    else if (parameter.ReadText(&value.text))
        value.kind = ProbedValue::textValue;
    return value;
}

// Floats are stored as doubles and bools as int32 0 or 1, so a float 0.25f goes in as the double
// 0.25. A value of kind none adds no entry.
void Append(AAX_CChunkDataParser& parser, const char* identifier, const ProbedValue& value)
{
    switch (value.kind)
    {
        case ProbedValue::floatValue:
            parser.AppendDouble(identifier, static_cast<double>(value.f));
            break;
        case ProbedValue::int32Value:
            parser.AppendInt32(identifier, value.i);
            break;
        case ProbedValue::boolValue:
            parser.AppendInt32(identifier, value.b ? 1 : 0);
            break;
        case ProbedValue::doubleValue:
            parser.AppendDouble(identifier, value.d);
            break;
        case ProbedValue::textValue:
            parser.AppendString(identifier, value.text);
            break;
        case ProbedValue::none:
            break;
    }
}

// The kind comes from probing the live parameter, not from the chunk. When the lookup fails, the
// parameter keeps its value. Each write goes through the parameter's own setter, so a float
// parameter with an automation delegate only requests the restored value from the host.
void Restore(AAX_CChunkDataParser& parser, AAX_IParameter& parameter, ProbedValue::Kind kind)
{
    const char* identifier = parameter.GetIdentifier();
    double number = 0.0;
    int32_t integer = 0;
    AAX_CString text;
    switch (kind)
    {
        case ProbedValue::floatValue:
            if (parser.LookUpDouble(identifier, number))
                parameter.WriteFloat(static_cast<float>(number));
            break;
        case ProbedValue::int32Value:
            if (parser.LookUpInt32(identifier, integer))
                parameter.WriteInt32(integer);
            break;
        case ProbedValue::boolValue:
            if (parser.LookUpInt32(identifier, integer))
                parameter.WriteBool(integer != 0);
            break;
        case ProbedValue::doubleValue:
            if (parser.LookUpDouble(identifier, number))
                parameter.WriteDouble(number);
            break;
        case ProbedValue::textValue:
            if (parser.LookUpString(identifier, text))
                parameter.WriteText(text);
            break;
        case ProbedValue::none:
            break;
    }
}

// Whether the chunk holds the value; comparisons that involve a NaN fail, as numbers should.
bool ChunkHolds(AAX_CChunkDataParser& parser, const char* identifier, const ProbedValue& value)
{
    double number = 0.0;
    int32_t integer = 0;
    AAX_CString text;
    switch (value.kind)
    {
        case ProbedValue::floatValue:
            // The stored double is narrowed back to float before comparing, so a float written by
            // Append compares equal to itself.
            return parser.LookUpDouble(identifier, number) && value.f == static_cast<float>(number);
        case ProbedValue::int32Value:
            return parser.LookUpInt32(identifier, integer) && value.i == integer;
        case ProbedValue::boolValue:
            return parser.LookUpInt32(identifier, integer) && value.b == (integer != 0);
        case ProbedValue::doubleValue:
            // Double parameters compare at single precision.
            return parser.LookUpDouble(identifier, number)
                   && static_cast<float>(value.d) == static_cast<float>(number);
        case ProbedValue::textValue:
            return parser.LookUpString(identifier, text) && std::strcmp(value.text.Text(), text.Text()) == 0;
        case ProbedValue::none:
            break;
    }
    // A parameter that yields no kind counts as held, so it never makes two chunks differ.
    return true;
}
} // namespace

bool AAX_CEffectParameters::IsChunked(const AAX_IParameter& parameter) const
{
    // A parameter is chunked unless its identifier is in mUnchunkedParameterIDs. The transparent
    // comparator lets the lookup take the char pointer directly.
    return mUnchunkedParameterIDs.count(parameter.GetIdentifier()) == 0;
}

AAX_IParameter* AAX_CEffectParameters::RegisteredAt(int32_t index) const
{
    // Any index outside 0..Count()-1 gives null instead of reaching the registry.
    return index >= 0 && index < mRegistry.Count() ? mRegistry.At(index) : nullptr;
}

void AAX_CEffectParameters::BuildControlsChunk()
{
    // The parser is emptied first, so entries left by an earlier build or a parsed host chunk do
    // not carry over.
    mParser.RemoveAllEntries();
    int32_t count = 0;
    // The count comes from the virtual CountParameters, so a subclass override sets how many
    // indices are walked. A null entry raises a host assertion and is skipped.
    CountParameters(&count);
    for (int32_t index = 0; index < count; ++index)
    {
        const AAX_IParameter* parameter = RegisteredAt(index);
        if (parameter == nullptr)
        {
            hostAssert("NULL != parameter", kAssertionSource, 815);
            continue;
        }
        if (IsChunked(*parameter))
            Append(mParser, parameter->GetIdentifier(), Probe(*parameter));
    }
}

int32_t AAX_CEffectParameters::QueryChunkSize(uint32_t chunkID, uint32_t* size)
{
    if (chunkID != kControlsChunkID)
    {
        *size = 0;
        return AAX_ERROR_INVALID_CHUNK_ID;
    }
    BuildControlsChunk();
    // The size is kept so FillChunk can check that the state has not changed size since. A
    // negative size leaves *size unwritten.
    mReportedChunkSize = mParser.ComputeChunkDataSize();
    if (mReportedChunkSize < 0)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    *size = static_cast<uint32_t>(mReportedChunkSize);
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::FillChunk(uint32_t chunkID, HostChunkRecord* chunk)
{
    if (chunkID != kControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    BuildControlsChunk();
    // The host sized the record by the size we reported; a state that has grown since would not fit.
    if (mReportedChunkSize == 0 || mParser.ComputeChunkDataSize() != mReportedChunkSize)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;

    chunk->version = mParser.Version();
    // The name field is zeroed and one byte less than its size is copied, so the name always ends
    // with a terminator.
    std::memset(chunk->name, 0, sizeof(chunk->name));
    std::strncpy(chunk->name, kControlsChunkName, sizeof(chunk->name) - 1);
    return mParser.GetChunkData(*chunk);
}

int32_t AAX_CEffectParameters::RestoreChunk(uint32_t chunkID, const HostChunkRecord* chunk)
{
    if (chunkID != kControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    // The host's chunk is parsed into the same parser BuildControlsChunk uses. The result is
    // success whatever the parse and the writes give.
    mParser.ParseChunkData(*chunk);
    int32_t count = 0;
    CountParameters(&count);
    for (int32_t index = 0; index < count; ++index)
    {
        AAX_IParameter* parameter = RegisteredAt(index);
        if (parameter != nullptr && IsChunked(*parameter))
            Restore(mParser, *parameter, Probe(*parameter).kind);
    }
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::CompareChunk(const HostChunkRecord* chunk, bool* equal)
{
    // A chunk with any other ID counts as equal. For the controls chunk, equal stays false until
    // every chunked parameter has been matched.
    if (chunk->chunkID != kControlsChunkID)
    {
        *equal = true;
        return AAX_SUCCESS;
    }
    *equal = false;
    mParser.ParseChunkData(*chunk);
    int32_t count = 0;
    CountParameters(&count);
    for (int32_t index = 0; index < count; ++index)
    {
        const AAX_IParameter* parameter = RegisteredAt(index);
        if (parameter == nullptr)
        {
            hostAssert("NULL != parameter", kAssertionSource, 667);
            continue;
        }
        // The first chunked parameter whose value the chunk does not hold ends the comparison with
        // equal still false. Chunk entries for identifiers no longer registered are never
        // examined.
        if (IsChunked(*parameter) && !ChunkHolds(mParser, parameter->GetIdentifier(), Probe(*parameter)))
            return AAX_SUCCESS;
    }
    *equal = true;
    return AAX_SUCCESS;
}
