#pragma once

#include "ComponentFactory.h"
#include "HostLog.h"
#include "HostUnknown.h"

#include <set>
#include <string>
#include <vector>

namespace vexla::aaxhost
{
struct HostOptions
{
    FactoryAnswer factoryAnswer = FactoryAnswer::grant;
    std::set<int> serviceVersions{1, 2, 3};
    int throwingServiceVersion = 0;
};

// One AAX host: its unknown, its component factory and the services it creates. The host keeps
// one reference of its own on the unknown and the factory; every reference the module takes must
// be given back by the time the module has shut down.
class TestHost
{
public:
    explicit TestHost(HostOptions options = {});
    ~TestHost();

    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    // The pointer the host hands to the module's entry points.
    void* unknown() { return &mUnknown; }

    HostLog& log() { return mLog; }
    const ComponentFactory& factory() const { return mFactory; }
    const HostUnknown& hostUnknown() const { return mUnknown; }
    ComponentFactory& factory() { return mFactory; }
    HostUnknown& hostUnknown() { return mUnknown; }

    // Names of the journalled objects in the order of their releases; the services journal
    // theirs from the start.
    std::vector<std::string>& releases() { return mReleases; }

    // One line per object whose count differs from what the host itself holds, or whose table
    // was called in a slot that object does not offer; empty when everything is balanced.
    std::vector<std::string> referenceImbalances() const;

private:
    std::vector<std::string> mReleases;
    HostLog mLog;
    ComponentFactory mFactory;
    HostUnknown mUnknown;
};
} // namespace vexla::aaxhost
