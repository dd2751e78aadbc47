#include "TestHost.h"

#include "SlotCall.h"

#include <utility>

namespace vexla::aaxhost
{
namespace
{
void checkObject(std::vector<std::string>& problems, const std::string& name, const HostObject& object,
                 int32_t expectedCount)
{
    if (object.refCount() != expectedCount)
        problems.push_back(name + " holds " + std::to_string(object.refCount()) + " references, expected "
                           + std::to_string(expectedCount));
    if (object.wrongSlotCalls() != 0)
        problems.push_back(name + " was called " + std::to_string(object.wrongSlotCalls())
                           + " times in a slot it does not offer");
}
} // namespace

TestHost::TestHost(HostOptions options)
    : mFactory(mLog, std::move(options.serviceVersions), options.throwingServiceVersion),
      mUnknown(mFactory, options.factoryAnswer)
{
    callSlot<uint32_t>(&mUnknown, 1);
    callSlot<uint32_t>(&mFactory, 1);
    mFactory.journalServiceReleases(mReleases);
}

TestHost::~TestHost() = default;

std::vector<std::string> TestHost::referenceImbalances() const
{
    std::vector<std::string> problems;
    checkObject(problems, "host unknown", mUnknown, 1);
    checkObject(problems, "component factory", mFactory, 1);
    for (const auto& services : mFactory.createdServices())
        checkObject(problems, "host services v" + std::to_string(services->version()), *services, 0);
    return problems;
}
} // namespace vexla::aaxhost
