/*
 * Implements the controller for versions 1-3: most positions pass through to ControlObject, while
 * a few answer from the ControlLog or capture their arguments. Sample rate and stem format return
 * the log's value when a test has set one, and otherwise fall back to answer. sendPacket copies
 * the bytes of each packet into the log, and can return a result the test has queued in place of
 * the recorded one.
 */
#include "HostControllerObject.h"

#include <string>

namespace vexla::aaxhost
{
// Entries 0-2 are query, AddRef and release, and 3-25 follow in order, so moving one entry shifts
// every later position the module calls.
const void* const HostControllerObject::table[] = {
    slot<&queryUnknownOnly>(), slot<&addRef>(), slot<&recordedRelease>(),
    slot<&passThrough<3>>(), slot<&sampleRate>(), slot<&stemFormat<5>>(), slot<&stemFormat<6>>(),
    slot<&passThrough<7>>(), slot<&passThrough<8>>(), slot<&passThrough<9>>(), slot<&reportLatency>(),
    slot<&passThrough<11>>(), slot<&sendPacket>(), slot<&passThrough<13>>(), slot<&passThrough<14>>(),
    slot<&passThrough<15>>(), slot<&passThrough<16>>(), slot<&passThrough<17>>(), slot<&passThrough<18>>(),
    slot<&passThrough<19>>(), slot<&operation20>(), slot<&passThrough<21>>(), slot<&operation22>(),
    slot<&passThrough<23>>(), slot<&passThrough<24>>(), slot<&answer<25, bool>>(),
};

HostControllerObject::HostControllerObject(int version, ControlLog& log)
    : ControlObject(table, "controller v" + std::to_string(version), version, log)
{
}

int32_t HostControllerObject::sampleRate(HostControllerObject* self, float* out)
{
    // With no sample rate set in the log, the generic answer for position 4 is used instead.
    if (!self->mLog.sampleRate)
        return answer<4>(self, out);
    *out = *self->mLog.sampleRate;
    return self->record(4);
}

// One body serves positions 5 and 6, which differ only in the position they record and fall back
// to.
template <int Position>
int32_t HostControllerObject::stemFormat(HostControllerObject* self, uint32_t* out)
{
    if (!self->mLog.stemFormat)
        return answer<Position>(self, out);
    *out = *self->mLog.stemFormat;
    return self->record(Position);
}

int32_t HostControllerObject::reportLatency(HostControllerObject* self, int32_t samples)
{
    return self->record(10, {samples});
}

int32_t HostControllerObject::sendPacket(HostControllerObject* self, int32_t fieldIndex, const void* data,
                                         uint32_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Copies size bytes now, so the log keeps the packet after the caller's buffer is gone; size 0
    // stores an empty packet.
    self->mLog.packets.push_back({fieldIndex, std::vector<uint8_t>(bytes, bytes + size)});
    const int32_t recorded = self->record(12, {fieldIndex, address(data), size});
    // Queued results are used first to last, one per packet; e.g. a queue {5, 7} gives 5, then 7,
    // then the recorded value from then on.
    if (self->mLog.packetResults.empty())
        return recorded;
    const int32_t result = self->mLog.packetResults.front();
    self->mLog.packetResults.pop_front();
    return result;
}

int32_t HostControllerObject::operation20(HostControllerObject* self, int32_t a, const void* data, uint32_t size)
{
    return self->record(20, {a, address(data), size});
}

int32_t HostControllerObject::operation22(HostControllerObject* self, int64_t* value, void* hostData)
{
    *value = 22;
    return self->record(22, {address(hostData)});
}
} // namespace vexla::aaxhost
