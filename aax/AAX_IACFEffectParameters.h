#pragma once

#include "AAX_IString.h"
#include "IACFUnknown.h"

#include <cstdint>

class AAX_IParameter;
struct HostChunkRecord;

// The host-facing effect-parameters interface. The host reaches every operation by its slot, so
// the order below is fixed: QueryInterface, AddRef and Release take slots 0-2, Connect is slot 3,
// and each later version only appends. Version 1 holds the parameter, value, packet, chunk and
// change-count operations (slots 3-39), version 2 the first curve operations (40-42), version 3
// the host hooks B to F (43-47), version 4 the curve meter and range queries and the page-table
// refresh (48-50).
class AAX_IACFEffectParameters : public IACFUnknown
{
public:
    virtual int32_t Connect(IACFUnknown* hostController) = 0;
    virtual int32_t Disconnect() = 0;
    virtual int32_t HandleNotification(uint32_t notificationType, const void* data, uint32_t size) = 0;
    virtual int32_t CountParameters(int32_t* count) const = 0;
    virtual int32_t QueryMasterBypassID(AAX_IString* identifier) const = 0;
    virtual int32_t QueryAutomatable(const char* identifier, bool* automatable) const = 0;
    virtual int32_t QueryStepCount(const char* identifier, int32_t* stepCount) const = 0;
    virtual int32_t QueryParameterName(const char* identifier, AAX_IString* name) const = 0;
    virtual int32_t QueryShortParameterName(const char* identifier, AAX_IString* name,
                                            int32_t length) const = 0;
    virtual int32_t QueryDefaultNormalized(const char* identifier, double* value) const = 0;
    virtual int32_t AssignDefaultNormalized(const char* identifier, double value) = 0;
    virtual int32_t QueryParameterType(const char* identifier, int32_t* type) const = 0;
    virtual int32_t QueryOrientation(const char* identifier, int32_t* orientation) const = 0;
    virtual int32_t QueryParameterObject(const char* identifier, AAX_IParameter** parameter) = 0;
    virtual int32_t QueryParameterIndex(const char* identifier, int32_t* index) const = 0;
    virtual int32_t QueryIDAtIndex(int32_t index, AAX_IString* identifier) const = 0;
    virtual int32_t HostHookI(const void* hostData, uint32_t hostValue, int32_t* result) const = 0;
    virtual int32_t ParseValueText(const char* identifier, double* value,
                                   const AAX_IString& text) const = 0;
    virtual int32_t FormatNormalizedValue(const char* identifier, double value, AAX_IString* text,
                                          int32_t maxCharacters) const = 0;
    virtual int32_t QueryValueText(const char* identifier, AAX_IString* text,
                                   int32_t maxCharacters) const = 0;
    virtual int32_t QueryNormalized(const char* identifier, double* value) const = 0;
    virtual int32_t AssignNormalized(const char* identifier, double value) = 0;
    virtual int32_t NudgeNormalized(const char* identifier, double delta) = 0;
    virtual int32_t BeginEdit(const char* identifier) = 0;
    virtual int32_t EndEdit(const char* identifier) = 0;
    virtual int32_t HostHookG(const void* hostData) = 0;
    virtual int32_t ApplyHostNormalized(const char* identifier, double value, int32_t unused) = 0;
    virtual int32_t ApplyHostRelative(const char* identifier, double delta) = 0;
    virtual int32_t DispatchPackets() = 0;
    virtual int32_t ClearFieldData(uint32_t fieldIndex, void* data, uint32_t size) const = 0;
    virtual int32_t CountChunks(int32_t* count) const = 0;
    virtual int32_t QueryChunkIDAtIndex(int32_t index, uint32_t* chunkID) const = 0;
    virtual int32_t QueryChunkSize(uint32_t chunkID, uint32_t* size) = 0;
    virtual int32_t FillChunk(uint32_t chunkID, HostChunkRecord* chunk) = 0;
    virtual int32_t RestoreChunk(uint32_t chunkID, const HostChunkRecord* chunk) = 0;
    virtual int32_t CompareChunk(const HostChunkRecord* chunk, bool* equal) = 0;
    virtual int32_t QueryChangeCount(int32_t* changeCount) const = 0;

protected:
    ~AAX_IACFEffectParameters() = default;
};

class AAX_IACFEffectParameters_V2 : public AAX_IACFEffectParameters
{
public:
    virtual int32_t HostHookA(const void* hostData) = 0;
    virtual int32_t QueryCurveValues(uint32_t curveType, const float* inValues, uint32_t count,
                                     float* outValues) const = 0;
    virtual int32_t HostHookH(const void* hostData, uint32_t hostValue, void* hostOutput,
                              uint32_t* count) const = 0;

protected:
    ~AAX_IACFEffectParameters_V2() = default;
};

class AAX_IACFEffectParameters_V3 : public AAX_IACFEffectParameters_V2
{
public:
    virtual int32_t HostHookB(const void* hostData) = 0;
    virtual int32_t HostHookC(const void* hostData) = 0;
    virtual int32_t HostHookD(const void* hostData) = 0;
    virtual int32_t HostHookE(const void* hostData) = 0;
    virtual int32_t HostHookF(const void* hostData) = 0;

protected:
    ~AAX_IACFEffectParameters_V3() = default;
};

class AAX_IACFEffectParameters_V4 : public AAX_IACFEffectParameters_V3
{
public:
    virtual int32_t QueryCurveMeterIDs(uint32_t curveType, uint32_t* xMeterID,
                                       uint32_t* yMeterID) const = 0;
    virtual int32_t QueryCurveDisplayRange(uint32_t curveType, float* xMin, float* xMax,
                                           float* yMin, float* yMax) const = 0;
    virtual int32_t RefreshPageTable(uint32_t tableType, int32_t pageSize, IACFUnknown* hostObject,
                                     IACFUnknown* pageTable) = 0;

protected:
    ~AAX_IACFEffectParameters_V4() = default;
};
