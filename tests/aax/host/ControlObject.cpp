/*
 * Holds the operations shared by the host control objects. Each one records into the shared
 * ControlLog and calls its failing hook through meet.
 */
#include "ControlObject.h"

#include <utility>

namespace vexla::aaxhost
{
ControlObject::ControlObject(Table table, std::string name, int version, ControlLog& log)
    : HostObject(table), mLog(log), mName(std::move(name)), mVersion(version)
{
}

// A release that fails fails after letting go, so the counts stay the plug-in's to balance.
uint32_t ControlObject::recordedRelease(ControlObject* self)
{
    // The name is noted before the count drops, so the order of releases is kept even when the
    // hook throws.
    self->mLog.releases.push_back(self->mName);
    const uint32_t count = release(self);
    // The hook runs after the release, so a throwing hook finds the count already lowered.
    self->mLog.meet(self->mName, 2);
    return count;
}

int32_t ControlObject::queryUnknownOnly(ControlObject* self, const Guid* id, void** out)
{
    if (*id == ids::unknown)
        return grant(self, out);
    return refuse(out);
}

int32_t ControlObject::record(int position, std::vector<int64_t> arguments)
{
    // meet takes callsLock itself, so it has to run before this std::mutex is locked here.
    mLog.meet(mName, position);
    const std::lock_guard<std::mutex> lock(mLog.callsLock);
    mLog.calls.push_back({mName, mVersion, position, std::move(arguments)});
    return mLog.result;
}
} // namespace vexla::aaxhost
