#pragma once

#include "AAX_CEffectParameters.h"
#include "AAX_Results.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vexla::aaxtest
{
// An effect as the framework's wrapper builds one on the effect-parameters base: its
// initialisation hook registers one float parameter (0 to 1) per identifier and, when asked for,
// "MasterBypassID" with a packet on field 3 that carries its value.
class SampleEffectParameters : public AAX_CEffectParameters
{
public:
    static constexpr int32_t kBypassField = 3;

    struct Options
    {
        std::vector<std::string> identifiers{"Gain", "Bass"};
        bool masterBypass = true;
        // Left out of the chunk by the hook itself, before Connect adds the master bypass.
        std::vector<std::string> unchunkedIdentifiers;
        int32_t initializeResult = AAX_SUCCESS;
        // What the master-bypass query answers instead of the identifier, where it fails.
        int32_t masterBypassQueryResult = AAX_SUCCESS;
    };

    static Options withoutBypass(std::vector<std::string> identifiers)
    {
        Options options;
        options.identifiers = std::move(identifiers);
        options.masterBypass = false;
        return options;
    }

    SampleEffectParameters() : SampleEffectParameters(Options{}) {}
    explicit SampleEffectParameters(Options options) : mOptions(std::move(options)) {}

    // The pointer the host holds.
    void* hostPointer() { return static_cast<AAX_IACFEffectParameters_V4*>(this); }

    // Registers one more parameter, as a subclass may do outside the hook.
    void registerParameter(std::unique_ptr<AAX_IParameter> parameter) { mRegistry.Register(std::move(parameter)); }
    AAX_IParameter* parameter(const char* identifier) const { return mRegistry.Find(identifier); }

    const std::set<std::string, std::less<>>& unchunkedParameterIDs() const { return mUnchunkedParameterIDs; }
    void leaveOutOfChunk(const char* identifier) { mUnchunkedParameterIDs.insert(identifier); }
    int32_t numChunkedParameters() const { return mNumChunkedParameters; }
    // As if that many changes had been counted.
    void setChangeCount(int32_t count) { mChangeCount = count; }
    bool hasHostWrappers() const { return mHostController && mHostTransport && mHostAutomation; }

    // Registers a packet whose handler fills it without asking any parameter.
    void registerFixedPacket(const char* identifier, int32_t fieldIndex);

    // Notes each index asked for, then answers as the base does.
    int32_t QueryIDAtIndex(int32_t index, AAX_IString* identifier) const override
    {
        queriedIndexes.push_back(index);
        return AAX_CEffectParameters::QueryIDAtIndex(index, identifier);
    }
    int32_t QueryMasterBypassID(AAX_IString* identifier) const override
    {
        if (mOptions.masterBypassQueryResult != AAX_SUCCESS)
            return mOptions.masterBypassQueryResult;
        return AAX_CEffectParameters::QueryMasterBypassID(identifier);
    }
    int32_t InitializeEffect() override;
    int32_t FillPageTable(uint32_t tableType, int32_t pageSize, AAX_IPageTable& pageTable) override;

    int initializeCalls = 0;
    int fillPageTableCalls = 0;
    mutable std::vector<int32_t> queriedIndexes;

private:
    int32_t PutFixedValue(AAX_CDispatchPacket& packet);

    Options mOptions;
};
} // namespace vexla::aaxtest
