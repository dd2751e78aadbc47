/*
 * Declares the host-side tables the module calls through pointers it gets from a host object. Each
 * is an abstract class with no data and no defined functions, so an object of it is nothing but
 * its slots. A later version derives from the one before, so a pointer to it also reaches every
 * earlier slot. A family that starts again from IACFUnknown restarts at slot 3. The placeholder
 * names carry their slot number, so the order can be checked against the host's by reading:
 * HostOperation19 must stay at slot 19.
 */
#pragma once

#include "IACFUnknown.h"

#include <cstdint>

// The host's controller, transport, automation and page-table interfaces, laid out by position
// as the host lays them out: QueryInterface, AddRef and Release take 0-2 and each later version
// only appends. Operations the library merely passes on carry one opaque pointer of host data.

static_assert(sizeof(bool) == 1, "the host's yes/no out values are one byte");

// Slots 3-19, counted by position: QuerySampleRate is 4, ReportLatency 10 and SendPacket 12, so
// removing or moving any entry shifts every later operation onto a different host function.
class AAX_IACFController : public IACFUnknown
{
public:
    virtual int32_t HostOperation3(void* hostData) = 0;
    virtual int32_t QuerySampleRate(float* sampleRate) = 0;
    virtual int32_t QueryInputStemFormat(uint32_t* stemFormat) = 0;
    virtual int32_t QueryOutputStemFormat(uint32_t* stemFormat) = 0;
    virtual int32_t HostOperation7(void* hostData) = 0;
    virtual int32_t HostOperation8(void* hostData) = 0;
    virtual int32_t HostOperation9(void* hostData) = 0;
    virtual int32_t ReportLatency(int32_t samples) = 0;
    virtual int32_t HostOperation11(void* hostData) = 0;
    virtual int32_t SendPacket(int32_t fieldIndex, const void* data, uint32_t size) = 0;
    virtual int32_t HostOperation13(void* hostData) = 0;
    virtual int32_t HostOperation14(void* hostData) = 0;
    virtual int32_t HostOperation15(void* hostData) = 0;
    virtual int32_t HostOperation16(void* hostData) = 0;
    virtual int32_t HostOperation17(void* hostData) = 0;
    virtual int32_t HostOperation18(void* hostData) = 0;
    virtual int32_t HostOperation19(void* hostData) = 0;

protected:
    // Protected and non-virtual, so code holding this type cannot delete the host's object; its
    // lifetime goes back to the host only through Release.
    ~AAX_IACFController() = default;
};

// Appends slots 20-23 after the first version's slot 19, so calling through this type needs a host
// that granted this version, not only the first.
class AAX_IACFController_V2 : public AAX_IACFController
{
public:
    virtual int32_t HostOperation20(int32_t a, const void* data, uint32_t size) = 0;
    virtual int32_t HostOperation21(void* hostData) = 0;
    virtual int32_t HostOperation22(int64_t* value, void* hostData) = 0;
    virtual int32_t HostOperation23(void* hostData) = 0;

protected:
    ~AAX_IACFController_V2() = default;
};

class AAX_IACFController_V3 : public AAX_IACFController_V2
{
public:
    virtual int32_t HostOperation24(void* hostData) = 0;
    // Slot 25, whose out value is the one-byte bool checked by the static_assert above.
    virtual int32_t QueryInstanceFlag(bool* flag) = 0;

protected:
    ~AAX_IACFController_V3() = default;
};

// Versions 4 and 5 are a family of their own, which fills host page-table objects.
class AAX_IACFController_V4 : public IACFUnknown
{
public:
    // Slot 3 of a family derived straight from IACFUnknown, not from the controller above, so a
    // pointer to it offers no controller operation; the page table to fill comes in as the last
    // argument.
    virtual int32_t CreatePageTable3(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e,
                                     IACFUnknown* pageTable) = 0;
    virtual int32_t CreatePageTable4(const void* a, const void* b, int32_t c, int32_t d,
                                     IACFUnknown* pageTable) = 0;

protected:
    ~AAX_IACFController_V4() = default;
};

class AAX_IACFController_V5 : public AAX_IACFController_V4
{
public:
    // Slots 5 and 6, after the fourth version's two.
    virtual int32_t CreatePageTable5(const void* a, int32_t b, int32_t c, int32_t d, int32_t e,
                                     int32_t f, int32_t g, IACFUnknown* pageTable) = 0;
    virtual int32_t CreatePageTable6(const void* a, int32_t b, const void* c, int32_t d, int32_t e,
                                     IACFUnknown* pageTable) = 0;

protected:
    ~AAX_IACFController_V5() = default;
};

// Slots 3-12, with QuerySamplePosition at 8; the second version continues at 13.
class AAX_IACFTransport : public IACFUnknown
{
public:
    virtual int32_t QueryTempo(double* beatsPerMinute) = 0;
    virtual int32_t QueryMeter(int32_t* numerator, int32_t* denominator) = 0;
    virtual int32_t QueryIsPlaying(bool* playing) = 0;
    virtual int32_t QueryTickPosition(int64_t* ticks) = 0;
    virtual int32_t QueryLoop(bool* looping, int64_t* startTick, int64_t* endTick) = 0;
    virtual int32_t QuerySamplePosition(int64_t* samples) = 0;
    virtual int32_t HostOperation9(void* hostData) = 0;
    virtual int32_t HostOperation10(void* hostData) = 0;
    virtual int32_t HostOperation11(void* hostData) = 0;
    virtual int32_t HostOperation12(void* hostData) = 0;

protected:
    ~AAX_IACFTransport() = default;
};

class AAX_IACFTransport_V2 : public AAX_IACFTransport
{
public:
    // Slot 13, right after the first version's last placeholder at 12.
    virtual int32_t QueryStoppedSamplePosition(int64_t* samples) = 0;
    virtual int32_t QueryTimeCode(int32_t* frameRate, int32_t* offset) = 0;
    virtual int32_t HostOperation15(void* hostData) = 0;
    virtual int32_t HostOperation16(void* hostData) = 0;

protected:
    ~AAX_IACFTransport_V2() = default;
};

// Slots 3-9; every operation but the placeholder names its parameter by a text identifier, not by
// an index.
class AAX_IACFAutomationDelegate : public IACFUnknown
{
public:
    virtual int32_t RegisterParameter(const char* identifier) = 0;
    virtual int32_t UnregisterParameter(const char* identifier) = 0;
    virtual int32_t RequestSetValue(const char* identifier, double normalized) = 0;
    virtual int32_t ReportCurrentValue(const char* identifier, double normalized) = 0;
    virtual int32_t RequestTouch(const char* identifier) = 0;
    virtual int32_t RequestRelease(const char* identifier) = 0;
    virtual int32_t HostOperation9(void* hostData) = 0;

protected:
    ~AAX_IACFAutomationDelegate() = default;
};

// Every slot keeps a placeholder name, 3-11 here and 12-19 in the second version.
class AAX_IACFPageTable : public IACFUnknown
{
public:
    virtual int32_t HostOperation3(void* hostData) = 0;
    virtual int32_t HostOperation4(void* hostData) = 0;
    virtual int32_t HostOperation5(void* hostData) = 0;
    virtual int32_t HostOperation6(void* hostData) = 0;
    virtual int32_t HostOperation7(void* hostData) = 0;
    virtual int32_t HostOperation8(void* hostData) = 0;
    virtual int32_t HostOperation9(void* hostData) = 0;
    virtual int32_t HostOperation10(void* hostData) = 0;
    virtual int32_t HostOperation11(void* hostData) = 0;

protected:
    ~AAX_IACFPageTable() = default;
};

class AAX_IACFPageTable_V2 : public AAX_IACFPageTable
{
public:
    virtual int32_t HostOperation12(void* hostData) = 0;
    virtual int32_t HostOperation13(void* hostData) = 0;
    virtual int32_t HostOperation14(void* hostData) = 0;
    virtual int32_t HostOperation15(void* hostData) = 0;
    virtual int32_t HostOperation16(void* hostData) = 0;
    virtual int32_t HostOperation17(void* hostData) = 0;
    virtual int32_t HostOperation18(void* hostData) = 0;
    virtual int32_t HostOperation19(void* hostData) = 0;

protected:
    ~AAX_IACFPageTable_V2() = default;
};
