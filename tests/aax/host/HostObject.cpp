#include "HostObject.h"

namespace vexla::aaxhost
{
uint32_t HostObject::addRef(HostObject* self)
{
    return static_cast<uint32_t>(++self->mRefCount);
}

uint32_t HostObject::release(HostObject* self)
{
    if (self->mReleaseJournal != nullptr)
        self->mReleaseJournal->push_back(self->mJournalName);
    return static_cast<uint32_t>(--self->mRefCount);
}

int32_t HostObject::wrongSlot(HostObject* self)
{
    self->recordWrongSlot();
    return hostNoInterface;
}

int32_t HostObject::grant(HostObject* self, void** out)
{
    addRef(self);
    *out = self;
    return 0;
}

int32_t HostObject::refuse(void** out)
{
    *out = nullptr;
    return hostNoInterface;
}
} // namespace vexla::aaxhost
