#pragma once

#include <cstdint>

// The host's automation of one effect instance, reached through AAX_VAutomationDelegate.
// Identifiers are parameter identifiers; values are normalized.
class AAX_IAutomationDelegate
{
public:
    virtual ~AAX_IAutomationDelegate() = default;

    virtual int32_t RegisterParameter(const char* identifier) = 0;
    virtual int32_t UnregisterParameter(const char* identifier) = 0;
    virtual int32_t RequestSetValue(const char* identifier, double normalized) = 0;
    virtual int32_t ReportCurrentValue(const char* identifier, double normalized) = 0;
    virtual int32_t RequestTouch(const char* identifier) = 0;
    virtual int32_t RequestRelease(const char* identifier) = 0;
    virtual int32_t HostOperation9(void* hostData) = 0;
};
