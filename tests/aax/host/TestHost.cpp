/*
 * Builds a test host whose factory and unknown each start with one reference held by the host,
 * then has the factory journal service releases into mReleases. referenceImbalances checks both
 * against that one held reference, and checks each created service against none.
 */
#include "TestHost.h"

#include "SlotCall.h"

#include <utility>

namespace vexla::aaxhost
{
TestHost::TestHost(HostOptions options)
    : mFactory(mLog, std::move(options.serviceVersions), options.throwingServiceVersion),
      mUnknown(mFactory, options.factoryAnswer)
{
    // Slot 1 is addRef. These two references are the ones the 1 passed to reportImbalances below
    // allows for.
    callSlot<uint32_t>(&mUnknown, 1);
    callSlot<uint32_t>(&mFactory, 1);
    mFactory.journalServiceReleases(mReleases);
}

TestHost::~TestHost() = default;

std::vector<std::string> TestHost::referenceImbalances() const
{
    std::vector<std::string> problems;
    mUnknown.reportImbalances(problems, "host unknown", 1);
    mFactory.reportImbalances(problems, "component factory", 1);
    for (const auto& services : mFactory.createdServices())
        services->reportImbalances(problems, "host services v" + std::to_string(services->version()));
    return problems;
}
} // namespace vexla::aaxhost
