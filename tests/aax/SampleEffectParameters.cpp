/*
 * Implements the sample effect's initialisation hook and its packet handlers for the parameter
 * tests. InitializeEffect follows the Options given at construction: it fills the base's parameter
 * registry and packet dispatcher, and records which identifiers stay out of the chunk.
 * registerFixedPacket binds a packet to PutFixedValue on this object. FillPageTable only counts
 * its calls before deferring to the base.
 */
#include "SampleEffectParameters.h"

#include "AAX_CPacketHandler.h"
#include "ParameterFixtures.h"

namespace vexla::aaxtest
{
int32_t SampleEffectParameters::InitializeEffect()
{
    // Counted first, so a test can see the hook ran even when it then reports a failure.
    ++initializeCalls;
    for (const auto& identifier : mOptions.identifiers)
        mRegistry.Register(makeFloatParameter(identifier.c_str()));
    if (mOptions.masterBypass)
    {
        mRegistry.Register(makeFloatParameter("MasterBypassID"));
        // The bypass packet is filled by the dispatcher's own PostSingleValue on field
        // kBypassField, 3, so it carries the parameter's value.
        mDispatcher.RegisterPacket("MasterBypassID", kBypassField,
                                   AAX_CPacketHandler<AAX_CPacketDispatcher>(
                                       &mDispatcher, &AAX_CPacketDispatcher::PostSingleValue));
    }
    for (const auto& identifier : mOptions.unchunkedIdentifiers)
        mUnchunkedParameterIDs.insert(identifier);
    // The configured result is returned after all registrations, so a failing hook still leaves
    // its parameters and packet registered.
    return mOptions.initializeResult;
}

void SampleEffectParameters::registerFixedPacket(const char* identifier, int32_t fieldIndex)
{
    using Handler = AAX_CPacketHandler<SampleEffectParameters>;
    // The handler is bound to this object, so it only works while this object lives.
    mDispatcher.RegisterPacket(identifier, fieldIndex, Handler(this, &SampleEffectParameters::PutFixedValue));
}

int32_t SampleEffectParameters::PutFixedValue(AAX_CDispatchPacket& packet)
{
    // Writes 1 whatever any parameter holds, so a test can tell this packet from one filled from a
    // parameter.
    packet.PutInt32(1);
    return AAX_SUCCESS;
}

int32_t SampleEffectParameters::FillPageTable(uint32_t tableType, int32_t pageSize, AAX_IPageTable& pageTable)
{
    ++fillPageTableCalls;
    return AAX_CEffectParameters::FillPageTable(tableType, pageSize, pageTable);
}
} // namespace vexla::aaxtest
