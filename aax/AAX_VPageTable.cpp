/*
 * Forwards each page-table operation to the host interface version that declares it. Operations 3
 * to 11 go to version 1, and operations 12 to 19 go to version 2. Both versions are queried
 * directly from the host object given at construction, so each is present or absent on its own.
 * There is no state beyond the two references, and the calls can come in any order.
 */
#include "AAX_VPageTable.h"

#include "AAX_ForwardToHost.h"
#include "AAX_HostInterfaceQuery.h"
#include "AAX_IDs.h"
#include "AAX_Results.h"

AAX_VPageTable::AAX_VPageTable(IACFUnknown* hostUnknown)
{
    // Unlike the effect descriptor, version 2 is not queried through version 1. A host can
    // therefore grant version 2 alone, and HasVersion1 would still report false.
    QueryHostInterface(hostUnknown, AAX::IDs::PageTableV1, mPageTableV1);
    QueryHostInterface(hostUnknown, AAX::IDs::PageTableV2, mPageTableV2);
}

// References are released in reverse order of declaration, version 2 first.
AAX_VPageTable::~AAX_VPageTable() = default;

int32_t AAX_VPageTable::HostOperation3(void* hostData)
{
    // The second argument is what comes back when the reference is empty; otherwise the host's own
    // answer is returned.
    return ForwardToHost(mPageTableV1, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFPageTable::HostOperation3, hostData);
}

int32_t AAX_VPageTable::HostOperation4(void* hostData)
{
    return ForwardToHost(mPageTableV1, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFPageTable::HostOperation4, hostData);
}

int32_t AAX_VPageTable::HostOperation5(void* hostData)
{
    return ForwardToHost(mPageTableV1, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFPageTable::HostOperation5, hostData);
}

int32_t AAX_VPageTable::HostOperation6(void* hostData)
{
    return ForwardToHost(mPageTableV1, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFPageTable::HostOperation6, hostData);
}

int32_t AAX_VPageTable::HostOperation7(void* hostData)
{
    return ForwardToHost(mPageTableV1, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFPageTable::HostOperation7, hostData);
}

int32_t AAX_VPageTable::HostOperation8(void* hostData)
{
    return ForwardToHost(mPageTableV1, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFPageTable::HostOperation8, hostData);
}

int32_t AAX_VPageTable::HostOperation9(void* hostData)
{
    return ForwardToHost(mPageTableV1, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFPageTable::HostOperation9, hostData);
}

int32_t AAX_VPageTable::HostOperation10(void* hostData)
{
    return ForwardToHost(mPageTableV1, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFPageTable::HostOperation10, hostData);
}

int32_t AAX_VPageTable::HostOperation11(void* hostData)
{
    return ForwardToHost(mPageTableV1, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFPageTable::HostOperation11, hostData);
}

int32_t AAX_VPageTable::HostOperation12(void* hostData)
{
    // From here on the calls use version 2. A host that grants only version 1 answers
    // AAX_ERROR_UNIMPLEMENTED for 12 to 19, while 3 to 11 still reach it.
    return ForwardToHost(mPageTableV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFPageTable_V2::HostOperation12, hostData);
}

int32_t AAX_VPageTable::HostOperation13(void* hostData)
{
    return ForwardToHost(mPageTableV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFPageTable_V2::HostOperation13, hostData);
}

int32_t AAX_VPageTable::HostOperation14(void* hostData)
{
    return ForwardToHost(mPageTableV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFPageTable_V2::HostOperation14, hostData);
}

int32_t AAX_VPageTable::HostOperation15(void* hostData)
{
    return ForwardToHost(mPageTableV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFPageTable_V2::HostOperation15, hostData);
}

int32_t AAX_VPageTable::HostOperation16(void* hostData)
{
    return ForwardToHost(mPageTableV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFPageTable_V2::HostOperation16, hostData);
}

int32_t AAX_VPageTable::HostOperation17(void* hostData)
{
    return ForwardToHost(mPageTableV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFPageTable_V2::HostOperation17, hostData);
}

int32_t AAX_VPageTable::HostOperation18(void* hostData)
{
    return ForwardToHost(mPageTableV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFPageTable_V2::HostOperation18, hostData);
}

int32_t AAX_VPageTable::HostOperation19(void* hostData)
{
    return ForwardToHost(mPageTableV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFPageTable_V2::HostOperation19, hostData);
}
