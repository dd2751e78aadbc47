/*
 * Implements the host-services object: each call is appended to the shared HostLog, tagged with
 * the object's version, and the log sets what the calls return or throw. A query grants
 * ids::unknown and every services ID up to the object's version, so a version 3 object answers all
 * three. Release and trace throw whatever exception pointer a test has placed in the log.
 */
#include "HostServicesObject.h"

#include "HostGuid.h"

namespace vexla::aaxhost
{
const void* const HostServicesObject::table[] = {
    slot<&queryInterface>(),
    slot<&addRef>(),
    slot<&failingRelease>(),
    slot<&wrongSlot>(),
    slot<&trace>(),
    slot<&operation5>(),
    slot<&handleAssert>(),
};

HostServicesObject::HostServicesObject(int version, HostLog& log)
    : HostObject(table), mVersion(version), mLog(log)
{
}

int32_t HostServicesObject::queryInterface(HostServicesObject* self, const Guid* id, void** out)
{
    if (*id == ids::unknown)
        return grant(self, out);
    // E.g. version 2 grants hostServices[0] and [1] but refuses [2].
    for (int version = 1; version <= self->mVersion; ++version)
        if (*id == ids::hostServices[version - 1])
            return grant(self, out);
    return refuse(out);
}

uint32_t HostServicesObject::failingRelease(HostServicesObject* self)
{
    // The reference is dropped before any throw, so the count already shows the release when the
    // exception leaves.
    const uint32_t count = release(self);
    if (self->mLog.releaseFailure != nullptr)
        std::rethrow_exception(self->mLog.releaseFailure);
    return count;
}

int32_t HostServicesObject::trace(HostServicesObject* self, int32_t priority, const char* text)
{
    // Throws before recording, so a failing trace leaves traces unchanged.
    if (self->mLog.traceFailure != nullptr)
        std::rethrow_exception(self->mLog.traceFailure);
    // The text is copied into the record, so the module may free its buffer after the call.
    self->mLog.traces.push_back({self->mVersion, priority, text});
    // Every service returns the one serviceResult the test sets, 0 by default.
    return self->mLog.serviceResult;
}

int32_t HostServicesObject::operation5(HostServicesObject* self, int32_t priority,
                                       int32_t secondPriority, const char* text)
{
    // A version 1 object treats this slot as absent: it counts a wrong call and returns
    // hostNoInterface without logging.
    if (self->mVersion < 2)
        return wrongSlot(self);
    self->mLog.operation5Calls.push_back({self->mVersion, priority, secondPriority, text});
    return self->mLog.serviceResult;
}

int32_t HostServicesObject::handleAssert(HostServicesObject* self, const char* sourceFile,
                                         int32_t line, const char* condition, int32_t flag)
{
    // Versions 1 and 2 count a wrong call here and log nothing.
    if (self->mVersion < 3)
        return wrongSlot(self);
    // Strings are copied, so the module's buffers need not outlive the call.
    self->mLog.asserts.push_back({self->mVersion, sourceFile, line, condition, flag});
    return self->mLog.serviceResult;
}
} // namespace vexla::aaxhost
