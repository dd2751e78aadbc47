/*
 * Acts as the host component factory; create sits in slot 3 of its table. Each create call is
 * logged first. Makers for added classes then get a chance to answer, and only after that does
 * create throw, refuse, or make a host-services object that the factory keeps in mServices.
 */
#include "ComponentFactory.h"

#include <utility>

namespace vexla::aaxhost
{
const void* const ComponentFactory::table[] = {
    slot<&queryInterface>(),
    slot<&addRef>(),
    slot<&release>(),
    slot<&create>(),
};

ComponentFactory::ComponentFactory(HostLog& log, std::set<int> grantedVersions, int throwingVersion)
    : HostObject(table),
      mLog(log),
      mGrantedVersions(std::move(grantedVersions)),
      mThrowingVersion(throwingVersion)
{
}

int32_t ComponentFactory::queryInterface(ComponentFactory* self, const Guid* id, void** out)
{
    if (*id == ids::unknown || *id == ids::componentFactory)
        return grant(self, out);
    return refuse(out);
}

int ComponentFactory::requestedServicesVersion(const Guid& interfaceID)
{
    // Version n matches ids::hostServices[n - 1]; an ID matching none of the three gives 0.
    for (int version = 1; version <= 3; ++version)
        if (interfaceID == ids::hostServices[version - 1])
            return version;
    return 0;
}

int32_t ComponentFactory::create(ComponentFactory* self, const Guid* classID, void* outerUnknown,
                                 const Guid* interfaceID, void** out)
{
    const bool servicesClass = *classID == ids::hostServicesClass;
    const int version = requestedServicesVersion(*interfaceID);
    // Logged before any outcome, so refused, thrown and maker-handled calls are all recorded.
    self->mCreateCalls.push_back({servicesClass, outerUnknown == nullptr, version});

    // Makers are tried in the order they were added, and the first one whose class matches
    // answers. This skips the throwing and granting rules, even for the host-services class.
    for (auto& [otherClass, maker] : self->mMakers)
        if (*classID == otherClass)
            return maker(*interfaceID, out);
    // A version of 0 never throws, even when throwingVersion is 0.
    if (version != 0 && version == self->mThrowingVersion)
        throw HostFailure("the host failed to create its services");
    // For example, with granted {1, 3}, a request for version 2 of the services class is refused.
    if (!servicesClass || self->mGrantedVersions.count(version) == 0)
        return refuse(out);

    auto& services = self->mServices.emplace_back(std::make_unique<HostServicesObject>(version, self->mLog));
    // Only services made after journalServiceReleases journal their releases.
    if (self->mServiceJournal != nullptr)
        services->journalReleases(*self->mServiceJournal, "host services v" + std::to_string(version));
    return grant(services.get(), out);
}
} // namespace vexla::aaxhost
