/*
 * Declares the automation delegate, a ControlObject whose static handlers take the object as their
 * first argument and are reached through the class's static slot table; every handler goes through
 * request, which records both the call and the request.
 */
#pragma once

#include "ControlObject.h"

namespace vexla::aaxhost
{
// The automation delegate: records each request with its identifier and value.
class HostAutomationObject : public ControlObject
{
public:
    explicit HostAutomationObject(ControlLog& log);

private:
    static int32_t request(HostAutomationObject* self, AutomationRequest kind, const char* identifier, double value);
    static int32_t registerParameter(HostAutomationObject* self, const char* identifier);
    static int32_t unregisterParameter(HostAutomationObject* self, const char* identifier);
    static int32_t setValue(HostAutomationObject* self, const char* identifier, double value);
    static int32_t report(HostAutomationObject* self, const char* identifier, double value);
    static int32_t touch(HostAutomationObject* self, const char* identifier);
    static int32_t releaseRequest(HostAutomationObject* self, const char* identifier);

    static const void* const table[];
};
} // namespace vexla::aaxhost
