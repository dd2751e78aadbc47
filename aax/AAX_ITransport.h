/*
 * Declares the host transport interface. Each query writes its answer through pointer arguments
 * and returns an int32 status. The queries cover tempo, meter, play state, tick and sample
 * positions, the loop range and time code.
 */
#pragma once

#include <cstdint>

// The host's transport state, reached through AAX_VTransport.
class AAX_ITransport
{
public:
    virtual ~AAX_ITransport() = default;

    virtual int32_t QueryTempo(double* beatsPerMinute) = 0;
    virtual int32_t QueryMeter(int32_t* numerator, int32_t* denominator) = 0;
    virtual int32_t QueryIsPlaying(bool* playing) = 0;
    virtual int32_t QueryTickPosition(int64_t* ticks) = 0;
    // Fills three outputs at once: whether looping is on, and the loop's start and end ticks.
    virtual int32_t QueryLoop(bool* looping, int64_t* startTick, int64_t* endTick) = 0;
    virtual int32_t QuerySamplePosition(int64_t* samples) = 0;
    virtual int32_t HostOperation9(void* hostData) = 0;
    virtual int32_t HostOperation10(void* hostData) = 0;
    virtual int32_t HostOperation11(void* hostData) = 0;
    virtual int32_t HostOperation12(void* hostData) = 0;
    virtual int32_t QueryStoppedSamplePosition(int64_t* samples) = 0;
    virtual int32_t QueryTimeCode(int32_t* frameRate, int32_t* offset) = 0;
    virtual int32_t HostOperation15(void* hostData) = 0;
    virtual int32_t HostOperation16(void* hostData) = 0;
};
