/*
 * Builds the operation tables of the careless unknown and its stray object. The stray's table has
 * only reference counting in slots 1 and 2 and wrongSlot everywhere else, so any other call on it
 * is recorded as wrong. queryInterface ignores the requested ID and answers according to the mode
 * it was given.
 */
#include "CarelessUnknown.h"

namespace vexla::aaxhost
{
// More operations than the longest host interface the library calls has, each of them a wrong call
// apart from the reference counting.
const void* const CarelessUnknown::Stray::table[] = {
    slot<&wrongSlot>(), slot<&addRef>(),    slot<&release>(),   slot<&wrongSlot>(), slot<&wrongSlot>(), slot<&wrongSlot>(),
    slot<&wrongSlot>(), slot<&wrongSlot>(), slot<&wrongSlot>(), slot<&wrongSlot>(), slot<&wrongSlot>(), slot<&wrongSlot>(),
    slot<&wrongSlot>(), slot<&wrongSlot>(), slot<&wrongSlot>(), slot<&wrongSlot>(), slot<&wrongSlot>(), slot<&wrongSlot>(),
    slot<&wrongSlot>(), slot<&wrongSlot>(), slot<&wrongSlot>(), slot<&wrongSlot>(), slot<&wrongSlot>(), slot<&wrongSlot>(),
    slot<&wrongSlot>(), slot<&wrongSlot>(), slot<&wrongSlot>(), slot<&wrongSlot>(), slot<&wrongSlot>(), slot<&wrongSlot>(),
};

CarelessUnknown::Stray::Stray() : HostObject(table)
{
}

const void* const CarelessUnknown::table[] = {
    slot<&queryInterface>(),
    slot<&addRef>(),
    slot<&release>(),
};

CarelessUnknown::CarelessUnknown(Answer answer) : HostObject(table), mAnswer(answer)
{
}

int32_t CarelessUnknown::queryInterface(CarelessUnknown* self, const Guid*, void** out)
{
    // grantNull reports success (0) but writes a null pointer.
    if (self->mAnswer == Answer::grantNull)
    {
        *out = nullptr;
        return 0;
    }
    *out = &self->mStray;
    return hostNoInterface;
}
} // namespace vexla::aaxhost
