/*
 * Implements the host's root unknown with a three-slot table. Its query answers the unknown itself
 * first, then any offered interface, and then the component factory as the configured answer says.
 * It counts only the factory queries.
 */
#include "HostUnknown.h"

#include "ComponentFactory.h"

namespace vexla::aaxhost
{
const void* const HostUnknown::table[] = {
    slot<&queryInterface>(),
    slot<&addRef>(),
    slot<&release>(),
};

HostUnknown::HostUnknown(ComponentFactory& factory, FactoryAnswer answer)
    : HostObject(table), mFactory(factory), mAnswer(answer)
{
}

int32_t HostUnknown::queryInterface(HostUnknown* self, const Guid* id, void** out)
{
    if (*id == ids::unknown)
        return grant(self, out);
    // Offers are searched in the order they were added, so when IDs repeat, the first offer wins.
    for (auto& [offeredID, object] : self->mOffers)
        if (*id == offeredID)
            return grant(object, out);
    if (!(*id == ids::componentFactory))
        return refuse(out);

    ++self->mFactoryQueries;
    switch (self->mAnswer)
    {
        case FactoryAnswer::grant:
            return grant(&self->mFactory, out);
        // Reports success with a null object, so no reference is added to anything.
        case FactoryAnswer::grantNull:
            *out = nullptr;
            return 0;
        case FactoryAnswer::refuse:
            break;
    }
    return refuse(out);
}
} // namespace vexla::aaxhost
