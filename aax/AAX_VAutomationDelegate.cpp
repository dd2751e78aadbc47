/*
 * Forwards each automation request, keyed by parameter identifier, to the host's automation
 * delegate interface, which the constructor queries once from the host unknown. Every method is a
 * single forward. It returns the host's own result, or AAX_ERROR_NULL_OBJECT when the interface
 * was never obtained.
 */
#include "AAX_VAutomationDelegate.h"

#include "AAX_ForwardToHost.h"
#include "AAX_HostInterfaceQuery.h"
#include "AAX_IDs.h"
#include "AAX_Results.h"

AAX_VAutomationDelegate::AAX_VAutomationDelegate(IACFUnknown* hostUnknown)
{
    // A refusal or a null host unknown leaves mAutomation empty instead of failing construction,
    // so later calls return the fallback code without reaching the host.
    QueryHostInterface(hostUnknown, AAX::IDs::AutomationDelegate, mAutomation);
}

AAX_VAutomationDelegate::~AAX_VAutomationDelegate() = default;

int32_t AAX_VAutomationDelegate::RegisterParameter(const char* identifier)
{
    return ForwardToHost(mAutomation, AAX_ERROR_NULL_OBJECT, &AAX_IACFAutomationDelegate::RegisterParameter,
                         identifier);
}

int32_t AAX_VAutomationDelegate::UnregisterParameter(const char* identifier)
{
    return ForwardToHost(mAutomation, AAX_ERROR_NULL_OBJECT, &AAX_IACFAutomationDelegate::UnregisterParameter,
                         identifier);
}

// The normalized value is passed on as given; no range check is made here.
int32_t AAX_VAutomationDelegate::RequestSetValue(const char* identifier, double normalized)
{
    return ForwardToHost(mAutomation, AAX_ERROR_NULL_OBJECT, &AAX_IACFAutomationDelegate::RequestSetValue,
                         identifier, normalized);
}

int32_t AAX_VAutomationDelegate::ReportCurrentValue(const char* identifier, double normalized)
{
    return ForwardToHost(mAutomation, AAX_ERROR_NULL_OBJECT, &AAX_IACFAutomationDelegate::ReportCurrentValue,
                         identifier, normalized);
}

int32_t AAX_VAutomationDelegate::RequestTouch(const char* identifier)
{
    return ForwardToHost(mAutomation, AAX_ERROR_NULL_OBJECT, &AAX_IACFAutomationDelegate::RequestTouch,
                         identifier);
}

int32_t AAX_VAutomationDelegate::RequestRelease(const char* identifier)
{
    return ForwardToHost(mAutomation, AAX_ERROR_NULL_OBJECT, &AAX_IACFAutomationDelegate::RequestRelease,
                         identifier);
}

// The host data pointer passes through untouched; nothing here reads it.
int32_t AAX_VAutomationDelegate::HostOperation9(void* hostData)
{
    return ForwardToHost(mAutomation, AAX_ERROR_NULL_OBJECT, &AAX_IACFAutomationDelegate::HostOperation9,
                         hostData);
}
