/*
 * Forwards transport queries for tempo, meter, play state, positions, loop and time code to
 * version 1 or version 2 of the host transport. Both versions are queried from the same host
 * object. Queries served by version 1 answer AAX_ERROR_NULL_OBJECT when it is missing, and those
 * served by version 2 answer AAX_ERROR_UNIMPLEMENTED, so the code shows which version was absent.
 * Out-pointers go to the host as given.
 */
#include "AAX_VTransport.h"

#include "AAX_ForwardToHost.h"
#include "AAX_HostInterfaceQuery.h"
#include "AAX_IDs.h"
#include "AAX_Results.h"

AAX_VTransport::AAX_VTransport(IACFUnknown* hostUnknown)
{
    // Queried independently and with null allowed, so either version may exist without the other.
    QueryHostInterface(hostUnknown, AAX::IDs::TransportV1, mTransportV1);
    QueryHostInterface(hostUnknown, AAX::IDs::TransportV2, mTransportV2);
}

AAX_VTransport::~AAX_VTransport() = default;

int32_t AAX_VTransport::QueryTempo(double* beatsPerMinute)
{
    // When version 1 is missing, the fallback comes back without a host call, and beatsPerMinute
    // keeps whatever the caller put there.
    return ForwardToHost(mTransportV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFTransport::QueryTempo, beatsPerMinute);
}

int32_t AAX_VTransport::QueryMeter(int32_t* numerator, int32_t* denominator)
{
    return ForwardToHost(mTransportV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFTransport::QueryMeter, numerator,
                         denominator);
}

int32_t AAX_VTransport::QueryIsPlaying(bool* playing)
{
    return ForwardToHost(mTransportV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFTransport::QueryIsPlaying, playing);
}

int32_t AAX_VTransport::QueryTickPosition(int64_t* ticks)
{
    return ForwardToHost(mTransportV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFTransport::QueryTickPosition, ticks);
}

int32_t AAX_VTransport::QueryLoop(bool* looping, int64_t* startTick, int64_t* endTick)
{
    // Loop state and both boundary ticks come from one host call, so they describe the same
    // moment.
    return ForwardToHost(mTransportV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFTransport::QueryLoop, looping, startTick,
                         endTick);
}

int32_t AAX_VTransport::QuerySamplePosition(int64_t* samples)
{
    return ForwardToHost(mTransportV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFTransport::QuerySamplePosition, samples);
}

int32_t AAX_VTransport::HostOperation9(void* hostData)
{
    return ForwardToHost(mTransportV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFTransport::HostOperation9, hostData);
}

int32_t AAX_VTransport::HostOperation10(void* hostData)
{
    return ForwardToHost(mTransportV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFTransport::HostOperation10, hostData);
}

int32_t AAX_VTransport::HostOperation11(void* hostData)
{
    return ForwardToHost(mTransportV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFTransport::HostOperation11, hostData);
}

int32_t AAX_VTransport::HostOperation12(void* hostData)
{
    return ForwardToHost(mTransportV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFTransport::HostOperation12, hostData);
}

int32_t AAX_VTransport::QueryStoppedSamplePosition(int64_t* samples)
{
    // The first query served by version 2. A host that grants only version 1 answers
    // AAX_ERROR_UNIMPLEMENTED here while the queries above still work.
    return ForwardToHost(mTransportV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFTransport_V2::QueryStoppedSamplePosition,
                         samples);
}

int32_t AAX_VTransport::QueryTimeCode(int32_t* frameRate, int32_t* offset)
{
    // Frame rate and offset are both written by one host call.
    return ForwardToHost(mTransportV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFTransport_V2::QueryTimeCode, frameRate,
                         offset);
}

int32_t AAX_VTransport::HostOperation15(void* hostData)
{
    return ForwardToHost(mTransportV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFTransport_V2::HostOperation15, hostData);
}

int32_t AAX_VTransport::HostOperation16(void* hostData)
{
    return ForwardToHost(mTransportV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFTransport_V2::HostOperation16, hostData);
}
