/*
 * Declares the host-facing effect-parameters interface from four macro lists, one per version.
 * Each entry gives an operation's name, its parameter list, those parameters' names as forwarding
 * arguments, and its qualifiers. Applying AAX_DECLARE_HOST_SLOT to a list turns every entry into a
 * pure virtual function that returns a result code. The four classes chain by inheritance, so each
 * version's entries follow the previous version's in the table. The order inside each list is
 * therefore the order of the host's slots.
 */
#pragma once

#include "AAX_HostSlot.h"
#include "AAX_IString.h"
#include "IACFUnknown.h"

#include <cstdint>

// Only pointers to these two types appear in the entries, so declarations are enough and the
// header needs neither definition.
class AAX_IParameter;
struct HostChunkRecord;

// The operations of the host-facing effect-parameters interface, one list per version, in table
// order (entries as AAX_HostSlot.h describes them). The interfaces below are declared from these
// lists, and the host boundary (AAX_CGuardedEffectParameters) wraps every operation from the same
// lists, so an operation added here reaches the host guarded.
#define AAX_EFFECT_PARAMETERS_V1_SLOTS(SLOT)                                                                  \
    SLOT(Connect, (IACFUnknown * hostController), (hostController), )                                         \
    SLOT(Disconnect, (), (), )                                                                                \
    SLOT(HandleNotification, (uint32_t notificationType, const void* data, uint32_t size),                    \
         (notificationType, data, size), )                                                                    \
    SLOT(CountParameters, (int32_t * count), (count), const)                                                  \
    SLOT(QueryMasterBypassID, (AAX_IString * identifier), (identifier), const)                                \
    SLOT(QueryAutomatable, (const char* identifier, bool* automatable), (identifier, automatable), const)     \
    SLOT(QueryStepCount, (const char* identifier, int32_t* stepCount), (identifier, stepCount), const)        \
    SLOT(QueryParameterName, (const char* identifier, AAX_IString* name), (identifier, name), const)          \
    SLOT(QueryShortParameterName, (const char* identifier, AAX_IString* name, int32_t length),                \
         (identifier, name, length), const)                                                                   \
    SLOT(QueryDefaultNormalized, (const char* identifier, double* value), (identifier, value), const)         \
    SLOT(AssignDefaultNormalized, (const char* identifier, double value), (identifier, value), )              \
    SLOT(QueryParameterType, (const char* identifier, int32_t* type), (identifier, type), const)              \
    SLOT(QueryOrientation, (const char* identifier, int32_t* orientation), (identifier, orientation), const)  \
    SLOT(QueryParameterObject, (const char* identifier, AAX_IParameter** parameter), (identifier, parameter), ) \
    SLOT(QueryParameterIndex, (const char* identifier, int32_t* index), (identifier, index), const)           \
    SLOT(QueryIDAtIndex, (int32_t index, AAX_IString* identifier), (index, identifier), const)                \
    SLOT(HostHookI, (const void* hostData, uint32_t hostValue, int32_t* result), (hostData, hostValue, result), \
         const)                                                                                               \
    SLOT(ParseValueText, (const char* identifier, double* value, const AAX_IString& text),                    \
         (identifier, value, text), const)                                                                    \
    SLOT(FormatNormalizedValue, (const char* identifier, double value, AAX_IString* text, int32_t maxCharacters), \
         (identifier, value, text, maxCharacters), const)                                                     \
    SLOT(QueryValueText, (const char* identifier, AAX_IString* text, int32_t maxCharacters),                  \
         (identifier, text, maxCharacters), const)                                                            \
    SLOT(QueryNormalized, (const char* identifier, double* value), (identifier, value), const)                \
    SLOT(AssignNormalized, (const char* identifier, double value), (identifier, value), )                     \
    SLOT(NudgeNormalized, (const char* identifier, double delta), (identifier, delta), )                      \
    SLOT(BeginEdit, (const char* identifier), (identifier), )                                                 \
    SLOT(EndEdit, (const char* identifier), (identifier), )                                                   \
    SLOT(HostHookG, (const void* hostData), (hostData), )                                                     \
    SLOT(ApplyHostNormalized, (const char* identifier, double value, int32_t unused), (identifier, value, unused), ) \
    SLOT(ApplyHostRelative, (const char* identifier, double delta), (identifier, delta), )                    \
    SLOT(DispatchPackets, (), (), )                                                                           \
    SLOT(ClearFieldData, (uint32_t fieldIndex, void* data, uint32_t size), (fieldIndex, data, size), const)   \
    SLOT(CountChunks, (int32_t * count), (count), const)                                                      \
    SLOT(QueryChunkIDAtIndex, (int32_t index, uint32_t* chunkID), (index, chunkID), const)                    \
    SLOT(QueryChunkSize, (uint32_t chunkID, uint32_t* size), (chunkID, size), )                               \
    SLOT(FillChunk, (uint32_t chunkID, HostChunkRecord* chunk), (chunkID, chunk), )                           \
    SLOT(RestoreChunk, (uint32_t chunkID, const HostChunkRecord* chunk), (chunkID, chunk), )                  \
    SLOT(CompareChunk, (const HostChunkRecord* chunk, bool* equal), (chunk, equal), )                         \
    SLOT(QueryChangeCount, (int32_t * changeCount), (changeCount), const)

// Each parenthesised group, such as (curveType, inValues, count, outValues), passes through SLOT
// as one argument, since commas inside parentheses do not split macro arguments. The argument
// group must name the parameters in the same order as the parameter group.
#define AAX_EFFECT_PARAMETERS_V2_SLOTS(SLOT)                                                                  \
    SLOT(HostHookA, (const void* hostData), (hostData), )                                                     \
    SLOT(QueryCurveValues, (uint32_t curveType, const float* inValues, uint32_t count, float* outValues),     \
         (curveType, inValues, count, outValues), const)                                                      \
    SLOT(HostHookH, (const void* hostData, uint32_t hostValue, void* hostOutput, uint32_t* count),            \
         (hostData, hostValue, hostOutput, count), const)

// Five placeholder hooks, each taking one opaque host pointer. They still occupy slots, so
// deleting one would move every later entry, the fourth version's included, down by one.
#define AAX_EFFECT_PARAMETERS_V3_SLOTS(SLOT)                                                                  \
    SLOT(HostHookB, (const void* hostData), (hostData), )                                                     \
    SLOT(HostHookC, (const void* hostData), (hostData), )                                                     \
    SLOT(HostHookD, (const void* hostData), (hostData), )                                                     \
    SLOT(HostHookE, (const void* hostData), (hostData), )                                                     \
    SLOT(HostHookF, (const void* hostData), (hostData), )

// New entries belong in a list of their own after this one, because appending to an earlier list
// moves every later slot. For example, an entry added at the end of the first-version list would
// take slot 40 and push QueryCurveValues from 41 to 42.
#define AAX_EFFECT_PARAMETERS_V4_SLOTS(SLOT)                                                                  \
    SLOT(QueryCurveMeterIDs, (uint32_t curveType, uint32_t* xMeterID, uint32_t* yMeterID),                    \
         (curveType, xMeterID, yMeterID), const)                                                              \
    SLOT(QueryCurveDisplayRange, (uint32_t curveType, float* xMin, float* xMax, float* yMin, float* yMax),    \
         (curveType, xMin, xMax, yMin, yMax), const)                                                          \
    SLOT(RefreshPageTable, (uint32_t tableType, int32_t pageSize, IACFUnknown* hostObject, IACFUnknown* pageTable), \
         (tableType, pageSize, hostObject, pageTable), )

// Every operation of the newest version, in table order.
#define AAX_EFFECT_PARAMETERS_SLOTS(SLOT)                                                                     \
    AAX_EFFECT_PARAMETERS_V1_SLOTS(SLOT)                                                                      \
    AAX_EFFECT_PARAMETERS_V2_SLOTS(SLOT)                                                                      \
    AAX_EFFECT_PARAMETERS_V3_SLOTS(SLOT)                                                                      \
    AAX_EFFECT_PARAMETERS_V4_SLOTS(SLOT)

// The host-facing effect-parameters interface. The host reaches every operation by its slot, so
// the order is fixed: QueryInterface, AddRef and Release take slots 0-2, Connect is slot 3, and
// each later version only appends. Version 1 holds the parameter, value, packet, chunk and
// change-count operations (slots 3-39), version 2 the first curve operations (40-42), version 3
// the host hooks B to F (43-47), version 4 the curve meter and range queries and the page-table
// refresh (48-50).
class AAX_IACFEffectParameters : public IACFUnknown
{
public:
    // Expands to 37 declarations for slots 3-39. The CountParameters entry, for instance, becomes
    // virtual int32_t CountParameters(int32_t* count) const = 0;, where const comes from the
    // fourth field and changes the function's type but not its slot.
    AAX_EFFECT_PARAMETERS_V1_SLOTS(AAX_DECLARE_HOST_SLOT)

protected:
    // Protected and non-virtual, so module code cannot delete an object through this interface;
    // the object goes back only through Release.
    ~AAX_IACFEffectParameters() = default;
};

// Derives from the first version, so its three entries follow slot 39 and QueryCurveValues lands
// at 41; a pointer to it also reaches every first-version slot.
class AAX_IACFEffectParameters_V2 : public AAX_IACFEffectParameters
{
public:
    // Expands to three declarations, two of them const.
    AAX_EFFECT_PARAMETERS_V2_SLOTS(AAX_DECLARE_HOST_SLOT)

protected:
    ~AAX_IACFEffectParameters_V2() = default;
};

// Its first entry, HostHookB, takes the slot right after HostHookH, the second version's last.
class AAX_IACFEffectParameters_V3 : public AAX_IACFEffectParameters_V2
{
public:
    // The five expanded hooks are non-const, unlike the const curve queries of the second version.
    AAX_EFFECT_PARAMETERS_V3_SLOTS(AAX_DECLARE_HOST_SLOT)

protected:
    ~AAX_IACFEffectParameters_V3() = default;
};

// The newest version. A class implementing it must define all 37 + 3 + 5 + 3 = 48 operations of
// the four lists. AAX_EFFECT_PARAMETERS_SLOTS names exactly these, in this table order, for code
// that needs every operation at once.
class AAX_IACFEffectParameters_V4 : public AAX_IACFEffectParameters_V3
{
public:
    // QueryCurveMeterIDs opens this version at slot 48, and RefreshPageTable at 50 is the table's
    // last slot.
    AAX_EFFECT_PARAMETERS_V4_SLOTS(AAX_DECLARE_HOST_SLOT)

protected:
    ~AAX_IACFEffectParameters_V4() = default;
};
