/*
 * Wraps a host controller that may offer up to five interface versions, each queried separately
 * from the host unknown, so any of them may be missing. Calls forward to the version that defines
 * them and fall back to AAX_ERROR_NULL_OBJECT for version 1 and AAX_ERROR_UNIMPLEMENTED for later
 * versions. Page tables take a separate path. A host page table is created through the host's
 * component factory and handed to a version 4 or 5 call. On success it is wrapped in a new
 * AAX_VPageTable that the caller receives.
 */
#include "AAX_VController.h"

#include "AAX_ForwardToHost.h"
#include "AAX_HostInterfaceQuery.h"
#include "AAX_IDs.h"
#include "AAX_ReleaseHostInterface.h"
#include "AAX_Results.h"
#include "AAX_VPageTable.h"

#include <memory>

AAX_VController::AAX_VController(IACFUnknown* hostUnknown)
{
    // A null host unknown leaves every reference and the factory empty, so each call takes its
    // fallback.
    if (hostUnknown == nullptr)
        return;
    QueryHostInterface(hostUnknown, AAX::IDs::ControllerV1, mControllerV1);
    QueryHostInterface(hostUnknown, AAX::IDs::ControllerV2, mControllerV2);
    QueryHostInterface(hostUnknown, AAX::IDs::ControllerV3, mControllerV3);
    QueryHostInterface(hostUnknown, AAX::IDs::ControllerV4, mControllerV4);
    QueryHostInterface(hostUnknown, AAX::IDs::ControllerV5, mControllerV5);
    QueryComponentFactory(*hostUnknown);
}

AAX_VController::~AAX_VController() = default;

void AAX_VController::QueryComponentFactory(IACFUnknown& hostUnknown)
{
    // A refusal is no failure of the controller: only page tables need the factory.
    void* factory = nullptr;
    // Only a non-negative result counts as granted; otherwise mComponentFactory stays empty and
    // CreateHostPageTable returns null.
    if (hostUnknown.QueryInterface(AAX::IDs::HostComponentFactory, &factory) >= 0)
        mComponentFactory.Adopt(static_cast<AAX_IACFComponentFactory*>(factory));
}

int32_t AAX_VController::HostOperation3(void* hostData)
{
    return ForwardToHost(mControllerV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFController::HostOperation3, hostData);
}

int32_t AAX_VController::QuerySampleRate(float* sampleRate)
{
    return ForwardToHost(mControllerV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFController::QuerySampleRate, sampleRate);
}

int32_t AAX_VController::QueryInputStemFormat(uint32_t* stemFormat)
{
    return ForwardToHost(mControllerV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFController::QueryInputStemFormat, stemFormat);
}

int32_t AAX_VController::QueryOutputStemFormat(uint32_t* stemFormat)
{
    return ForwardToHost(mControllerV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFController::QueryOutputStemFormat, stemFormat);
}

int32_t AAX_VController::HostOperation7(void* hostData)
{
    return ForwardToHost(mControllerV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFController::HostOperation7, hostData);
}

int32_t AAX_VController::HostOperation8(void* hostData)
{
    return ForwardToHost(mControllerV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFController::HostOperation8, hostData);
}

int32_t AAX_VController::HostOperation9(void* hostData)
{
    return ForwardToHost(mControllerV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFController::HostOperation9, hostData);
}

int32_t AAX_VController::ReportLatency(int32_t samples)
{
    return ForwardToHost(mControllerV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFController::ReportLatency, samples);
}

int32_t AAX_VController::HostOperation11(void* hostData)
{
    return ForwardToHost(mControllerV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFController::HostOperation11, hostData);
}

int32_t AAX_VController::SendPacket(int32_t fieldIndex, const void* data, uint32_t size)
{
    return ForwardToHost(mControllerV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFController::SendPacket, fieldIndex, data, size);
}

int32_t AAX_VController::HostOperation20Default(int32_t a)
{
    // Sends the same operation with no data and a size of zero.
    return HostOperation20(a, nullptr, 0);
}

int32_t AAX_VController::HostOperation20(int32_t a, const void* data, uint32_t size)
{
    // Needs version 2, so hosts without it answer AAX_ERROR_UNIMPLEMENTED.
    return ForwardToHost(mControllerV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFController_V2::HostOperation20, a, data, size);
}

int32_t AAX_VController::HostOperation13(void* hostData)
{
    return ForwardToHost(mControllerV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFController::HostOperation13, hostData);
}

int32_t AAX_VController::HostOperation14(void* hostData)
{
    return ForwardToHost(mControllerV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFController::HostOperation14, hostData);
}

int32_t AAX_VController::HostOperation15(void* hostData)
{
    return ForwardToHost(mControllerV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFController::HostOperation15, hostData);
}

int32_t AAX_VController::HostOperation18(void* hostData)
{
    return ForwardToHost(mControllerV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFController::HostOperation18, hostData);
}

int32_t AAX_VController::HostOperation16(void* hostData)
{
    return ForwardToHost(mControllerV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFController::HostOperation16, hostData);
}

int32_t AAX_VController::HostOperation17(void* hostData)
{
    return ForwardToHost(mControllerV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFController::HostOperation17, hostData);
}

int32_t AAX_VController::HostOperation19(void* hostData)
{
    return ForwardToHost(mControllerV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFController::HostOperation19, hostData);
}

int32_t AAX_VController::HostOperation21(void* hostData)
{
    return ForwardToHost(mControllerV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFController_V2::HostOperation21, hostData);
}

int32_t AAX_VController::HostOperation22(int64_t* value, void* hostData)
{
    // Written out instead of forwarded so that *value is zeroed when version 2 is missing, giving
    // the caller a defined value along with the error.
    if (!mControllerV2)
    {
        if (value != nullptr)
            *value = 0;
        return AAX_ERROR_UNIMPLEMENTED;
    }
    return mControllerV2->HostOperation22(value, hostData);
}

int32_t AAX_VController::HostOperation23(void* hostData)
{
    return ForwardToHost(mControllerV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFController_V2::HostOperation23, hostData);
}

int32_t AAX_VController::HostOperation24(void* hostData)
{
    return ForwardToHost(mControllerV3, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFController_V3::HostOperation24, hostData);
}

int32_t AAX_VController::QueryInstanceFlag(bool* flag)
{
    return ForwardToHost(mControllerV3, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFController_V3::QueryInstanceFlag, flag);
}

IACFUnknown* AAX_VController::CreateHostPageTable()
{
    // Without a factory no page table can be made; CreatePageTable still calls the host, with a
    // null table.
    if (!mComponentFactory)
        return nullptr;
    IACFUnknown* pageTable = nullptr;
    const int32_t result = mComponentFactory->CreateComponent(AAX::IDs::PageTableClass, nullptr, AAX::IDs::PageTableV2,
                                                              reinterpret_cast<void**>(&pageTable));
    // On a nonzero result any object handed back is released and the pointer cleared, so the
    // caller gets null instead of a half-made table.
    if (result != 0)
        ReleaseHostInterface(pageTable);
    return pageTable;
}

AAX_IPageTable* AAX_VController::AdoptPageTable(int32_t hostResult, IACFUnknown* pageTable)
{
    // Either a failing host result or a null table yields null, and nothing is wrapped.
    if (hostResult != 0 || pageTable == nullptr)
        return nullptr;
    // The unique_ptr only guards the construction; the caller receives ownership of the new
    // wrapper.
    return std::make_unique<AAX_VPageTable>(pageTable).release();
}

// The creation's own reference goes back whatever the host call and the wrapping do: the wrapper
// keeps references of its own.
template <typename HostInterface, typename Operation, typename... Arguments>
AAX_IPageTable* AAX_VController::CreatePageTable(const AAX_HostReference<HostInterface>& version,
                                                 Operation operation, Arguments... arguments)
{
    // An absent controller version gives null before any host page table is created.
    if (!version)
        return nullptr;
    AAX_HostReference<IACFUnknown> pageTable;
    pageTable.Adopt(CreateHostPageTable());
    // The new table is passed as the last argument, after the caller's own arguments.
    const int32_t result = (version.get()->*operation)(arguments..., pageTable.get());
    return AdoptPageTable(result, pageTable.get());
}

AAX_IPageTable* AAX_VController::CreatePageTableVia3(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e)
{
    // Versions 4 and 5 each offer two creation calls; these four methods only choose which one
    // CreatePageTable runs.
    return CreatePageTable(mControllerV4, &AAX_IACFController_V4::CreatePageTable3, a, b, c, d, e);
}

AAX_IPageTable* AAX_VController::CreatePageTableVia4(const void* a, const void* b, int32_t c, int32_t d)
{
    return CreatePageTable(mControllerV4, &AAX_IACFController_V4::CreatePageTable4, a, b, c, d);
}

AAX_IPageTable* AAX_VController::CreatePageTableVia5(const void* a, int32_t b, int32_t c, int32_t d, int32_t e,
                                                     int32_t f, int32_t g)
{
    return CreatePageTable(mControllerV5, &AAX_IACFController_V5::CreatePageTable5, a, b, c, d, e, f, g);
}

AAX_IPageTable* AAX_VController::CreatePageTableVia6(const void* a, int32_t b, const void* c, int32_t d, int32_t e)
{
    return CreatePageTable(mControllerV5, &AAX_IACFController_V5::CreatePageTable6, a, b, c, d, e);
}
