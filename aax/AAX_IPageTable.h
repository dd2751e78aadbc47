/*
 * Declares the interface for a host page table whose seventeen operations each take one opaque
 * host pointer and return an int32 status. Tables come from the AAX_IController factory methods,
 * which leave ownership with the caller.
 */
#pragma once

#include <cstdint>

// A host page table, reached through AAX_VPageTable; every operation is the host's own.
class AAX_IPageTable
{
public:
    // The virtual destructor lets a caller-owned table be deleted through this interface.
    virtual ~AAX_IPageTable() = default;

    virtual int32_t HostOperation3(void* hostData) = 0;
    virtual int32_t HostOperation4(void* hostData) = 0;
    virtual int32_t HostOperation5(void* hostData) = 0;
    virtual int32_t HostOperation6(void* hostData) = 0;
    virtual int32_t HostOperation7(void* hostData) = 0;
    virtual int32_t HostOperation8(void* hostData) = 0;
    virtual int32_t HostOperation9(void* hostData) = 0;
    virtual int32_t HostOperation10(void* hostData) = 0;
    virtual int32_t HostOperation11(void* hostData) = 0;
    virtual int32_t HostOperation12(void* hostData) = 0;
    virtual int32_t HostOperation13(void* hostData) = 0;
    virtual int32_t HostOperation14(void* hostData) = 0;
    virtual int32_t HostOperation15(void* hostData) = 0;
    virtual int32_t HostOperation16(void* hostData) = 0;
    virtual int32_t HostOperation17(void* hostData) = 0;
    virtual int32_t HostOperation18(void* hostData) = 0;
    virtual int32_t HostOperation19(void* hostData) = 0;
};
