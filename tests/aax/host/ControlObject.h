#pragma once

#include "ControlLog.h"
#include "HostGuid.h"
#include "HostObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vexla::aaxhost
{
// A host control object (controller, transport, automation delegate, page table or their
// factory) standing for one interface version. Every call is written to the shared log with the
// object's name and version, and so is every release, in order.
class ControlObject : public HostObject
{
public:
    const std::string& name() const { return mName; }
    int version() const { return mVersion; }

protected:
    ControlObject(Table table, std::string name, int version, ControlLog& log);
    ~ControlObject() = default;

    static uint32_t recordedRelease(ControlObject* self);
    static int32_t queryUnknownOnly(ControlObject* self, const Guid* id, void** out);

    static int64_t address(const void* pointer) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(pointer)); }

    // Notes a call and gives the log's answer.
    int32_t record(int position, std::vector<int64_t> arguments = {});

    // An operation the library only passes on: one pointer of host data.
    template <int Position>
    static int32_t passThrough(ControlObject* self, void* hostData)
    {
        return self->record(Position, {address(hostData)});
    }

    // A query: writes its own position into every out value, so the caller sees which
    // position answered.
    template <int Position, typename... Out>
    static int32_t answer(ControlObject* self, Out*... outs)
    {
        ((*outs = static_cast<Out>(Position)), ...);
        return self->record(Position);
    }

    ControlLog& mLog;

private:
    std::string mName;
    int mVersion;
};
} // namespace vexla::aaxhost
