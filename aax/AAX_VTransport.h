/*
 * Declares the plug-in's view of the host transport. Tempo, meter, play state, tick and sample
 * positions, loop range and time code are read through out pointers, and the numbered host
 * operations pass opaque host data through. Two host references, one per interface version, back
 * all of these operations.
 */
#pragma once

#include "AAX_HostControlInterfaces.h"
#include "AAX_HostReference.h"
#include "AAX_ITransport.h"

class AAX_VTransport : public AAX_ITransport
{
public:
    // The host unknown may be null; every operation then answers its fallback.
    explicit AAX_VTransport(IACFUnknown* hostUnknown);
    ~AAX_VTransport() override;

    AAX_VTransport(const AAX_VTransport&) = delete;
    AAX_VTransport& operator=(const AAX_VTransport&) = delete;

    int32_t QueryTempo(double* beatsPerMinute) override;
    int32_t QueryMeter(int32_t* numerator, int32_t* denominator) override;
    int32_t QueryIsPlaying(bool* playing) override;
    int32_t QueryTickPosition(int64_t* ticks) override;
    int32_t QueryLoop(bool* looping, int64_t* startTick, int64_t* endTick) override;
    int32_t QuerySamplePosition(int64_t* samples) override;
    int32_t HostOperation9(void* hostData) override;
    int32_t HostOperation10(void* hostData) override;
    int32_t HostOperation11(void* hostData) override;
    int32_t HostOperation12(void* hostData) override;
    int32_t QueryStoppedSamplePosition(int64_t* samples) override;
    int32_t QueryTimeCode(int32_t* frameRate, int32_t* offset) override;
    int32_t HostOperation15(void* hostData) override;
    int32_t HostOperation16(void* hostData) override;

private:
    // Either reference may be empty when the host lacks that interface version.
    AAX_HostReference<AAX_IACFTransport> mTransportV1;
    AAX_HostReference<AAX_IACFTransport_V2> mTransportV2;
};
