#pragma once

#include "AAX_HostControlInterfaces.h"
#include "AAX_HostReference.h"
#include "AAX_IPageTable.h"

// A host page table. Unlike the other wrappers it answers AAX_ERROR_UNIMPLEMENTED whichever
// version is missing.
class AAX_VPageTable : public AAX_IPageTable
{
public:
    // The host unknown may be null; every operation then answers AAX_ERROR_UNIMPLEMENTED.
    explicit AAX_VPageTable(IACFUnknown* hostUnknown);
    ~AAX_VPageTable() override;

    AAX_VPageTable(const AAX_VPageTable&) = delete;
    AAX_VPageTable& operator=(const AAX_VPageTable&) = delete;

    int32_t HostOperation3(void* hostData) override;
    int32_t HostOperation4(void* hostData) override;
    int32_t HostOperation5(void* hostData) override;
    int32_t HostOperation6(void* hostData) override;
    int32_t HostOperation7(void* hostData) override;
    int32_t HostOperation8(void* hostData) override;
    int32_t HostOperation9(void* hostData) override;
    int32_t HostOperation10(void* hostData) override;
    int32_t HostOperation11(void* hostData) override;
    int32_t HostOperation12(void* hostData) override;
    int32_t HostOperation13(void* hostData) override;
    int32_t HostOperation14(void* hostData) override;
    int32_t HostOperation15(void* hostData) override;
    int32_t HostOperation16(void* hostData) override;
    int32_t HostOperation17(void* hostData) override;
    int32_t HostOperation18(void* hostData) override;
    int32_t HostOperation19(void* hostData) override;

    // Whether the host granted the first version of the page-table interface.
    bool HasVersion1() const { return static_cast<bool>(mPageTableV1); }

private:
    AAX_HostReference<AAX_IACFPageTable> mPageTableV1;
    AAX_HostReference<AAX_IACFPageTable_V2> mPageTableV2;
};
