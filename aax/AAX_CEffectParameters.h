#pragma once

#include "AAX_CChunkDataParser.h"
#include "AAX_CPacketDispatcher.h"
#include "AAX_CParameterRegistry.h"
#include "AAX_IEffectParameters.h"
#include "AAX_VAutomationDelegate.h"
#include "AAX_VController.h"
#include "AAX_VTransport.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

class AAX_IPageTable;

// The effect-parameters object of one effect instance. It keeps the instance's parameters in a
// registry and answers every host question about a parameter by asking the parameter; host value
// changes also mark packets for the algorithm and count as changes. A subclass registers the
// parameters in InitializeEffect and may override any operation: operations that use other
// operations call them virtually, so the overrides take effect there too.
class AAX_CEffectParameters : public AAX_IEffectParameters
{
public:
    // The one chunk this object offers, "elck".
    static constexpr uint32_t kControlsChunkID = 0x656C636Bu;

    AAX_CEffectParameters();
    ~AAX_CEffectParameters() override;

    // Refused with AAX_ERROR_ACF_ERROR, changing nothing, while the instance is connected (from a
    // Connect to its Disconnect, also when the initialisation hook failed).
    int32_t Connect(IACFUnknown* hostController) override;
    int32_t Disconnect() override;
    int32_t HandleNotification(uint32_t notificationType, const void* data, uint32_t size) override;
    int32_t CountParameters(int32_t* count) const override;
    int32_t QueryMasterBypassID(AAX_IString* identifier) const override;
    int32_t QueryAutomatable(const char* identifier, bool* automatable) const override;
    int32_t QueryStepCount(const char* identifier, int32_t* stepCount) const override;
    int32_t QueryParameterName(const char* identifier, AAX_IString* name) const override;
    int32_t QueryShortParameterName(const char* identifier, AAX_IString* name, int32_t length) const override;
    int32_t QueryDefaultNormalized(const char* identifier, double* value) const override;
    int32_t AssignDefaultNormalized(const char* identifier, double value) override;
    int32_t QueryParameterType(const char* identifier, int32_t* type) const override;
    int32_t QueryOrientation(const char* identifier, int32_t* orientation) const override;
    int32_t QueryParameterObject(const char* identifier, AAX_IParameter** parameter) override;
    int32_t QueryParameterIndex(const char* identifier, int32_t* index) const override;
    int32_t QueryIDAtIndex(int32_t index, AAX_IString* identifier) const override;
    int32_t HostHookI(const void* hostData, uint32_t hostValue, int32_t* result) const override;
    int32_t ParseValueText(const char* identifier, double* value, const AAX_IString& text) const override;
    int32_t FormatNormalizedValue(const char* identifier, double value, AAX_IString* text,
                                  int32_t maxCharacters) const override;
    int32_t QueryValueText(const char* identifier, AAX_IString* text, int32_t maxCharacters) const override;
    int32_t QueryNormalized(const char* identifier, double* value) const override;
    int32_t AssignNormalized(const char* identifier, double value) override;
    int32_t NudgeNormalized(const char* identifier, double delta) override;
    int32_t BeginEdit(const char* identifier) override;
    int32_t EndEdit(const char* identifier) override;
    int32_t HostHookG(const void* hostData) override;
    int32_t ApplyHostNormalized(const char* identifier, double value, int32_t unused) override;
    int32_t ApplyHostRelative(const char* identifier, double delta) override;
    int32_t DispatchPackets() override;
    int32_t ClearFieldData(uint32_t fieldIndex, void* data, uint32_t size) const override;
    int32_t CountChunks(int32_t* count) const override;
    int32_t QueryChunkIDAtIndex(int32_t index, uint32_t* chunkID) const override;
    int32_t QueryChunkSize(uint32_t chunkID, uint32_t* size) override;
    int32_t FillChunk(uint32_t chunkID, HostChunkRecord* chunk) override;
    int32_t RestoreChunk(uint32_t chunkID, const HostChunkRecord* chunk) override;
    int32_t CompareChunk(const HostChunkRecord* chunk, bool* equal) override;
    int32_t QueryChangeCount(int32_t* changeCount) const override;
    int32_t HostHookA(const void* hostData) override;
    int32_t QueryCurveValues(uint32_t curveType, const float* inValues, uint32_t count,
                             float* outValues) const override;
    int32_t HostHookH(const void* hostData, uint32_t hostValue, void* hostOutput, uint32_t* count) const override;
    int32_t HostHookB(const void* hostData) override;
    int32_t HostHookC(const void* hostData) override;
    int32_t HostHookD(const void* hostData) override;
    int32_t HostHookE(const void* hostData) override;
    int32_t HostHookF(const void* hostData) override;
    int32_t QueryCurveMeterIDs(uint32_t curveType, uint32_t* xMeterID, uint32_t* yMeterID) const override;
    int32_t QueryCurveDisplayRange(uint32_t curveType, float* xMin, float* xMax, float* yMin,
                                   float* yMax) const override;
    int32_t RefreshPageTable(uint32_t tableType, int32_t pageSize, IACFUnknown* hostObject,
                             IACFUnknown* pageTable) override;

    // Called by RefreshPageTable when the host's page table offers its first version.
    virtual int32_t FillPageTable(uint32_t tableType, int32_t pageSize, AAX_IPageTable& pageTable);
    // Called by Connect: the subclass creates and registers its parameters and packets here. A
    // result other than 0 ends Connect with that result.
    virtual int32_t InitializeEffect();

protected:
    // Refills the parser with the current value of every chunked parameter.
    void BuildControlsChunk();

    int32_t mChangeCount = 0;
    int32_t mReportedChunkSize = 0;
    AAX_CChunkDataParser mParser;
    int32_t mNumChunkedParameters = 0;
    AAX_CPacketDispatcher mDispatcher;
    AAX_CParameterRegistry mRegistry;
    std::set<std::string, std::less<>> mUnchunkedParameterIDs;
    std::unique_ptr<AAX_VController> mHostController;
    std::unique_ptr<AAX_VTransport> mHostTransport;
    std::unique_ptr<AAX_VAutomationDelegate> mHostAutomation;

private:
    // Where the host's assertion log places this class's assertions.
    static constexpr const char* kAssertionSource = "libs\\aaxlibrary\\source\\aax_ceffectparameters";

    void CountChange();
    bool IsChunked(const AAX_IParameter& parameter) const;
    // Null when the index lies outside the registry.
    AAX_IParameter* RegisteredAt(int32_t index) const;
    // Deletes the parameters while the automation wrapper they report to still exists, then the
    // wrappers; the dispatcher is left without a controller to send through.
    void ReleaseConnection();
};
