/*
 * Implements the automation delegate: slots 3 to 8 each funnel into request, which records the
 * call and appends the request kind, identifier and value to the shared log's automation list.
 * Slot 9 passes through, and slots 0 to 2 handle queries and references.
 */
#include "HostAutomationObject.h"

namespace vexla::aaxhost
{
// request computes the slot as 3 plus the request kind, so these handlers must stand in the order
// of AutomationRequest's values.
const void* const HostAutomationObject::table[] = {
    slot<&queryUnknownOnly>(), slot<&addRef>(), slot<&recordedRelease>(),
    slot<&registerParameter>(), slot<&unregisterParameter>(), slot<&setValue>(), slot<&report>(),
    slot<&touch>(), slot<&releaseRequest>(), slot<&passThrough<9>>(),
};

HostAutomationObject::HostAutomationObject(ControlLog& log) : ControlObject(table, "automation", 1, log)
{
}

int32_t HostAutomationObject::request(HostAutomationObject* self, AutomationRequest kind, const char* identifier,
                                      double value)
{
    // The slot's recorded result is kept and returned once the request is appended.
    const int32_t result = self->record(3 + static_cast<int>(kind), {address(identifier)});
    // The append holds the log's callsLock, so it does not race other code that appends under that
    // lock.
    const std::lock_guard<std::mutex> lock(self->mLog.callsLock);
    self->mLog.automation.push_back({kind, identifier, value});
    return result;
}

int32_t HostAutomationObject::registerParameter(HostAutomationObject* self, const char* identifier)
{
    return request(self, AutomationRequest::registerParameter, identifier, 0.0);
}

int32_t HostAutomationObject::unregisterParameter(HostAutomationObject* self, const char* identifier)
{
    return request(self, AutomationRequest::unregisterParameter, identifier, 0.0);
}

int32_t HostAutomationObject::setValue(HostAutomationObject* self, const char* identifier, double value)
{
    const int32_t result = request(self, AutomationRequest::setValue, identifier, value);
    // The optional answerSetValue hook runs after the request is listed, so a test reacting to the
    // value already sees it in the log; the hook does not change the result.
    if (self->mLog.answerSetValue)
        self->mLog.answerSetValue(identifier, value);
    return result;
}

int32_t HostAutomationObject::report(HostAutomationObject* self, const char* identifier, double value)
{
    return request(self, AutomationRequest::report, identifier, value);
}

int32_t HostAutomationObject::touch(HostAutomationObject* self, const char* identifier)
{
    return request(self, AutomationRequest::touch, identifier, 0.0);
}

int32_t HostAutomationObject::releaseRequest(HostAutomationObject* self, const char* identifier)
{
    return request(self, AutomationRequest::release, identifier, 0.0);
}
} // namespace vexla::aaxhost
