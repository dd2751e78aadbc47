/*
 * Wraps the host's controller interface in five versions, together with its component factory, and
 * answers the plugin-side controller calls through them. Each version sits in its own reference,
 * so a host that lacks some versions still leaves the others usable. Page tables are built in two
 * steps: a host page-table object is made, a creating host call fills it, and the result is
 * wrapped, or null comes back if the call failed.
 */
#pragma once

#include "AAX_HostControlInterfaces.h"
#include "AAX_HostInterfaces.h"
#include "AAX_HostReference.h"
#include "AAX_IController.h"

// Declared here only by name, so this header does not need the page-table header.
class AAX_VPageTable;

class AAX_VController : public AAX_IController
{
public:
    // The host unknown may be null; every operation then answers its fallback. A host that
    // refuses its component factory still gives a working controller, which only cannot create
    // page tables.
    explicit AAX_VController(IACFUnknown* hostUnknown);
    // Members are released in reverse order of declaration: the component factory first,
    // controller version 1 last.
    ~AAX_VController() override;

    // Copying is deleted, so each host reference has a single holder and is released once.
    AAX_VController(const AAX_VController&) = delete;
    AAX_VController& operator=(const AAX_VController&) = delete;

    int32_t HostOperation3(void* hostData) override;
    int32_t QuerySampleRate(float* sampleRate) override;
    int32_t QueryInputStemFormat(uint32_t* stemFormat) override;
    int32_t QueryOutputStemFormat(uint32_t* stemFormat) override;
    int32_t HostOperation7(void* hostData) override;
    int32_t HostOperation8(void* hostData) override;
    int32_t HostOperation9(void* hostData) override;
    int32_t ReportLatency(int32_t samples) override;
    int32_t HostOperation11(void* hostData) override;
    int32_t SendPacket(int32_t fieldIndex, const void* data, uint32_t size) override;
    int32_t HostOperation20Default(int32_t a) override;
    int32_t HostOperation20(int32_t a, const void* data, uint32_t size) override;
    int32_t HostOperation13(void* hostData) override;
    int32_t HostOperation14(void* hostData) override;
    int32_t HostOperation15(void* hostData) override;
    int32_t HostOperation18(void* hostData) override;
    int32_t HostOperation16(void* hostData) override;
    int32_t HostOperation17(void* hostData) override;
    int32_t HostOperation19(void* hostData) override;
    int32_t HostOperation21(void* hostData) override;
    int32_t HostOperation22(int64_t* value, void* hostData) override;
    int32_t HostOperation23(void* hostData) override;
    int32_t HostOperation24(void* hostData) override;
    int32_t QueryInstanceFlag(bool* flag) override;
    // The four creators differ only in the argument lists their host calls take; each returns null
    // when no page table was made.
    AAX_IPageTable* CreatePageTableVia3(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) override;
    AAX_IPageTable* CreatePageTableVia4(const void* a, const void* b, int32_t c, int32_t d) override;
    AAX_IPageTable* CreatePageTableVia5(const void* a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f,
                                        int32_t g) override;
    AAX_IPageTable* CreatePageTableVia6(const void* a, int32_t b, const void* c, int32_t d, int32_t e) override;

private:
    // Takes a reference, so the caller must have checked the host unknown for null first.
    void QueryComponentFactory(IACFUnknown& hostUnknown);
    // A new host page-table object with one reference, or null.
    IACFUnknown* CreateHostPageTable();
    // Wraps the page table that a creating host call has filled; null when the call failed.
    AAX_IPageTable* AdoptPageTable(int32_t hostResult, IACFUnknown* pageTable);

    // Generic over the host interface and its member, so one body can serve every controller
    // version's creating call with that call's own argument list.
    template <typename HostInterface, typename Operation, typename... Arguments>
    AAX_IPageTable* CreatePageTable(const AAX_HostReference<HostInterface>& version, Operation operation,
                                    Arguments... arguments);

    // Any of the five versions may stay empty on a host that does not grant it.
    AAX_HostReference<AAX_IACFController> mControllerV1;
    AAX_HostReference<AAX_IACFController_V2> mControllerV2;
    AAX_HostReference<AAX_IACFController_V3> mControllerV3;
    AAX_HostReference<AAX_IACFController_V4> mControllerV4;
    AAX_HostReference<AAX_IACFController_V5> mControllerV5;
    // Used only to make page-table objects; without it, the other calls still work.
    AAX_HostReference<AAX_IACFComponentFactory> mComponentFactory;
};
