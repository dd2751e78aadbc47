#include "ControlObject.h"

#include <utility>

namespace vexla::aaxhost
{
ControlObject::ControlObject(Table table, std::string name, int version, ControlLog& log)
    : HostObject(table), mLog(log), mName(std::move(name)), mVersion(version)
{
}

uint32_t ControlObject::recordedRelease(ControlObject* self)
{
    self->mLog.releases.push_back(self->mName);
    return release(self);
}

int32_t ControlObject::queryUnknownOnly(ControlObject* self, const Guid* id, void** out)
{
    if (*id == ids::unknown)
        return grant(self, out);
    return refuse(out);
}

int32_t ControlObject::record(int position, std::vector<int64_t> arguments)
{
    const std::lock_guard<std::mutex> lock(mLog.callsLock);
    mLog.calls.push_back({mName, mVersion, position, std::move(arguments)});
    return mLog.result;
}
} // namespace vexla::aaxhost
