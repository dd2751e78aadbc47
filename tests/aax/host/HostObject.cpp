/*
 * Implements what every host object shares: reference counting, tracking of calls in slots it does
 * not offer, and the grant and refuse answers to a query.
 */
#include "HostObject.h"

namespace vexla::aaxhost
{
uint32_t HostObject::addRef(HostObject* self)
{
    return static_cast<uint32_t>(++self->mRefCount);
}

uint32_t HostObject::release(HostObject* self)
{
    // The journal entry is written before the count drops, on every release including those past
    // zero.
    if (self->mReleaseJournal != nullptr)
        self->mReleaseJournal->push_back(self->mJournalName);
    return static_cast<uint32_t>(--self->mRefCount);
}

// Either check can add its own line, so one object may report two problems.
void HostObject::reportImbalances(std::vector<std::string>& problems, const std::string& name,
                                  int32_t expectedCount) const
{
    if (refCount() != expectedCount)
        problems.push_back(name + " holds " + std::to_string(refCount()) + " references, expected "
                           + std::to_string(expectedCount));
    if (wrongSlotCalls() != 0)
        problems.push_back(name + " was called " + std::to_string(wrongSlotCalls())
                           + " times in a slot it does not offer");
}

int32_t HostObject::wrongSlot(HostObject* self)
{
    self->recordWrongSlot();
    return hostNoInterface;
}

// Each granted query adds one reference, which the module must release.
int32_t HostObject::grant(HostObject* self, void** out)
{
    addRef(self);
    *out = self;
    return 0;
}

// Clears out so that a caller never keeps a stale pointer after a refusal.
int32_t HostObject::refuse(void** out)
{
    *out = nullptr;
    return hostNoInterface;
}
} // namespace vexla::aaxhost
