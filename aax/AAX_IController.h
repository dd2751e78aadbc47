/*
 * Declares the host controller interface for one effect instance. Queries write their answer
 * through an out-pointer and return an int32 status, while reports and sends pass values to the
 * host. Four factory methods build page tables from differing argument lists.
 */
#pragma once

#include <cstdint>

// A forward declaration is enough here because the factories only return pointers to page tables.
class AAX_IPageTable;

// The host's controller of one effect instance, reached through AAX_VController.
class AAX_IController
{
public:
    virtual ~AAX_IController() = default;

    virtual int32_t HostOperation3(void* hostData) = 0;
    // The sample rate and stem formats come back through the pointer argument; the return value is
    // the call's status, not the answer.
    virtual int32_t QuerySampleRate(float* sampleRate) = 0;
    virtual int32_t QueryInputStemFormat(uint32_t* stemFormat) = 0;
    virtual int32_t QueryOutputStemFormat(uint32_t* stemFormat) = 0;
    virtual int32_t HostOperation7(void* hostData) = 0;
    virtual int32_t HostOperation8(void* hostData) = 0;
    virtual int32_t HostOperation9(void* hostData) = 0;
    virtual int32_t ReportLatency(int32_t samples) = 0;
    virtual int32_t HostOperation11(void* hostData) = 0;
    // Sends size bytes starting at data to the algorithm context field fieldIndex.
    virtual int32_t SendPacket(int32_t fieldIndex, const void* data, uint32_t size) = 0;
    virtual int32_t HostOperation20Default(int32_t a) = 0;
    virtual int32_t HostOperation20(int32_t a, const void* data, uint32_t size) = 0;
    virtual int32_t HostOperation13(void* hostData) = 0;
    virtual int32_t HostOperation14(void* hostData) = 0;
    virtual int32_t HostOperation15(void* hostData) = 0;
    virtual int32_t HostOperation18(void* hostData) = 0;
    virtual int32_t HostOperation16(void* hostData) = 0;
    virtual int32_t HostOperation17(void* hostData) = 0;
    virtual int32_t HostOperation19(void* hostData) = 0;
    virtual int32_t HostOperation21(void* hostData) = 0;
    virtual int32_t HostOperation22(int64_t* value, void* hostData) = 0;
    virtual int32_t HostOperation23(void* hostData) = 0;
    virtual int32_t HostOperation24(void* hostData) = 0;
    // Writes a yes-or-no property of this instance to flag.
    virtual int32_t QueryInstanceFlag(bool* flag) = 0;
    // Each returns a new page table owned by the caller, or null.
    virtual AAX_IPageTable* CreatePageTableVia3(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) = 0;
    virtual AAX_IPageTable* CreatePageTableVia4(const void* a, const void* b, int32_t c, int32_t d) = 0;
    virtual AAX_IPageTable* CreatePageTableVia5(const void* a, int32_t b, int32_t c, int32_t d,
                                                int32_t e, int32_t f, int32_t g) = 0;
    virtual AAX_IPageTable* CreatePageTableVia6(const void* a, int32_t b, const void* c, int32_t d,
                                                int32_t e) = 0;
};
