#pragma once

#include "DescriptionObject.h"
#include "HostCallLog.h"
#include "TestHost.h"

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vexla::aaxhost
{
enum class FeatureAnswer
{
    none,                // the description host knows no such feature
    withoutInformation,  // it lends an object that refuses the feature-information interface
    withInformation
};

// What the host offers for plug-in description; each interface version can be granted or not.
struct DescriptionOptions
{
    bool collection = true;
    bool plugInDefinition = true;
    bool descriptionHost = true;
    bool hostDefinition = true;
    std::set<int> effectDescriptorVersions{1, 2};
    std::set<int> componentDescriptorVersions{1, 2, 3};
    std::set<int> propertyMapVersions{1, 2, 3};
    FeatureAnswer stemFormatFeature = FeatureAnswer::withInformation;
    bool featureProperties = true;
};

// A test host that the module can describe a plug-in to: a TestHost whose factory also makes
// collections, effect and component descriptors and property maps, and whose unknown also answers
// the description host and the host definition. Objects are named by kind and number in the
// order made ("collection", "effect1", "component1", "map1"); the fixed ones are
// "descriptionHost", "hostDefinition", "definition" (the plug-in definition), "feature" and
// "featureMap" (the feature's properties).
class DescriptionTestHost
{
public:
    explicit DescriptionTestHost(DescriptionOptions options = {}, HostOptions hostOptions = {});

    DescriptionTestHost(const DescriptionTestHost&) = delete;
    DescriptionTestHost& operator=(const DescriptionTestHost&) = delete;

    void* unknown() { return mHost.unknown(); }
    TestHost& host() { return mHost; }
    HostCallLog& calls() { return mCalls; }
    std::vector<std::string>& releases() { return mHost.releases(); }

    // Throws std::out_of_range when no object has the name.
    DescriptionObject& object(const std::string& name);
    bool has(const std::string& name) const;
    // The interface a module receives for the object's version.
    void* interfaceOf(const std::string& name, int version = 1) { return &object(name).facet(version); }

    // Prepares the object of that name as soon as the factory makes it.
    void whenMade(const std::string& name, std::function<void(DescriptionObject&)> prepare)
    {
        mPreparations[name] = std::move(prepare);
    }

    // Every object, host-side and description, whose references are not all back, or that was
    // called in a slot it does not offer; empty when balanced.
    std::vector<std::string> referenceImbalances() const;

private:
    DescriptionObject& make(DescriptionKind kind, const std::string& name, std::vector<Guid> versionIDs,
                            std::set<int> grantedVersions);
    void addFactoryClass(const Guid& classID, DescriptionKind kind, const std::string& prefix,
                         std::vector<Guid> versionIDs, std::set<int> grantedVersions);

    TestHost mHost;
    HostCallLog mCalls;
    std::deque<DescriptionObject> mObjects;
    std::map<std::string, std::function<void(DescriptionObject&)>> mPreparations;
    // What collections answer for the plug-in definition; null when the host refuses it.
    DescriptionFacet* mPlugInDefinition = nullptr;
};
} // namespace vexla::aaxhost
