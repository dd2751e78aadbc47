#pragma once

#include "HostGuid.h"
#include "HostLog.h"
#include "HostObject.h"
#include "HostServicesObject.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace vexla::aaxhost
{
struct CreateCall
{
    bool hostServicesClass;
    bool nullOuterUnknown;
    int requestedVersion; // 0 for an interface that is no host-services version
};

// Thrown through the library from the create operation, to test its clean-up.
struct HostFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The host component factory: its create operation (slot 3) makes host-services objects of the
// versions it is told to grant, each handed out with one reference.
class ComponentFactory : public HostObject
{
public:
    ComponentFactory(HostLog& log, std::set<int> grantedVersions, int throwingVersion);

    const std::vector<std::unique_ptr<HostServicesObject>>& createdServices() const { return mServices; }
    const std::vector<CreateCall>& createCalls() const { return mCreateCalls; }

    // Makes objects of a further class: the maker answers the interface ID and the out pointer.
    using Maker = std::function<int32_t(const Guid& interfaceID, void** out)>;
    void addClass(const Guid& classID, Maker maker) { mMakers.emplace_back(classID, std::move(maker)); }
    // Services made from now on journal their releases there.
    void journalServiceReleases(std::vector<std::string>& journal) { mServiceJournal = &journal; }

private:
    static int32_t queryInterface(ComponentFactory* self, const Guid* id, void** out);
    static int32_t create(ComponentFactory* self, const Guid* classID, void* outerUnknown,
                          const Guid* interfaceID, void** out);

    static int requestedServicesVersion(const Guid& interfaceID);

    static const void* const table[];

    HostLog& mLog;
    std::set<int> mGrantedVersions;
    int mThrowingVersion;
    std::vector<std::unique_ptr<HostServicesObject>> mServices;
    std::vector<CreateCall> mCreateCalls;
    std::vector<std::pair<Guid, Maker>> mMakers;
    std::vector<std::string>* mServiceJournal = nullptr;
};
} // namespace vexla::aaxhost
