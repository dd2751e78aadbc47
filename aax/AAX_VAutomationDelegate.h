/*
 * Declares the plug-in side wrapper of the host automation delegate: one held host reference and
 * seven forwarding operations, with copying disabled so the reference is never duplicated.
 */
#pragma once

#include "AAX_HostControlInterfaces.h"
#include "AAX_HostReference.h"
#include "AAX_IAutomationDelegate.h"

class AAX_VAutomationDelegate : public AAX_IAutomationDelegate
{
public:
    // The host unknown may be null; every operation then answers AAX_ERROR_NULL_OBJECT.
    explicit AAX_VAutomationDelegate(IACFUnknown* hostUnknown);
    ~AAX_VAutomationDelegate() override;

    AAX_VAutomationDelegate(const AAX_VAutomationDelegate&) = delete;
    AAX_VAutomationDelegate& operator=(const AAX_VAutomationDelegate&) = delete;

    int32_t RegisterParameter(const char* identifier) override;
    int32_t UnregisterParameter(const char* identifier) override;
    int32_t RequestSetValue(const char* identifier, double normalized) override;
    int32_t ReportCurrentValue(const char* identifier, double normalized) override;
    int32_t RequestTouch(const char* identifier) override;
    int32_t RequestRelease(const char* identifier) override;
    int32_t HostOperation9(void* hostData) override;

private:
    // Empty whenever the host gave no automation delegate; each forwarding method tests it before
    // calling.
    AAX_HostReference<AAX_IACFAutomationDelegate> mAutomation;
};
