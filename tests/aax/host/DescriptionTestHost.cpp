/*
 * Builds the description test host. The constructor makes the fixed objects, wires which of them
 * lend or offer which others according to the options, and registers factory classes that make
 * collections, descriptors and property maps on demand. Every object lives in one deque, whose
 * references stay valid as more are added, and all of them record into one call log. Tests find
 * objects by name, can prepare an object through whenMade before the factory hands it out, and at
 * the end gather reference imbalances from the host and from every object.
 */
#include "DescriptionTestHost.h"

#include "DescriptionIds.h"

#include <iterator>
#include <stdexcept>
#include <utility>

namespace vexla::aaxhost
{
DescriptionTestHost::DescriptionTestHost(DescriptionOptions options, HostOptions hostOptions)
    : mHost(std::move(hostOptions))
{
    // Each fixed object grants version 1 only, except the feature, which grants nothing unless the
    // answer is withInformation, so that a lent feature then refuses its own interface.
    auto& definition = make(DescriptionKind::plain, "definition", {ids::plugInDefinition}, {1});
    auto& hostDefinition = make(DescriptionKind::plain, "hostDefinition", {ids::hostDefinition}, {1});
    auto& descriptionHost = make(DescriptionKind::descriptionHost, "descriptionHost", {ids::descriptionHost}, {1});
    auto& feature = make(DescriptionKind::featureInformation, "feature", {ids::featureInformation},
                         options.stemFormatFeature == FeatureAnswer::withInformation ? std::set<int>{1}
                                                                                      : std::set<int>{});
    // The feature's map uses the same IDs and granted versions as the maps the factory makes.
    auto& featureMap = make(DescriptionKind::propertyMap, "featureMap",
                            {std::begin(ids::propertyMap), std::end(ids::propertyMap)}, options.propertyMapVersions);

    // Both withoutInformation and withInformation lend the feature; only its granted set above
    // tells them apart.
    if (options.stemFormatFeature != FeatureAnswer::none)
        descriptionHost.lentObject = &feature;
    if (options.featureProperties)
        feature.lentObject = &featureMap;
    if (options.descriptionHost)
    {
        // The host's unknown and the feature's property map both answer with version 1 of the same
        // description host.
        mHost.hostUnknown().offer(ids::descriptionHost, descriptionHost.facet(1));
        featureMap.offer(ids::descriptionHost, descriptionHost.facet(1));
    }
    if (options.hostDefinition)
        mHost.hostUnknown().offer(ids::hostDefinition, hostDefinition.facet(1));

    // An empty granted set makes the factory refuse the class, as the lambda below checks version
    // 1.
    addFactoryClass(ids::collectionClass, DescriptionKind::collection, "collection", {ids::collection},
                    options.collection ? std::set<int>{1} : std::set<int>{});
    addFactoryClass(ids::effectDescriptorClass, DescriptionKind::effectDescriptor, "effect",
                    {std::begin(ids::effectDescriptor), std::end(ids::effectDescriptor)},
                    options.effectDescriptorVersions);
    addFactoryClass(ids::componentDescriptorClass, DescriptionKind::componentDescriptor, "component",
                    {std::begin(ids::componentDescriptor), std::end(ids::componentDescriptor)},
                    options.componentDescriptorVersions);
    addFactoryClass(ids::propertyMapClass, DescriptionKind::propertyMap, "map",
                    {std::begin(ids::propertyMap), std::end(ids::propertyMap)}, options.propertyMapVersions);

    // Read only when the factory makes a collection, so setting it after the classes are
    // registered is early enough.
    if (options.plugInDefinition)
        mPlugInDefinition = &definition.facet(1);
}

DescriptionObject& DescriptionTestHost::make(DescriptionKind kind, const std::string& name,
                                             std::vector<Guid> versionIDs, std::set<int> grantedVersions)
{
    // Appending to the deque keeps earlier references valid, so offers, lent objects and
    // mPlugInDefinition may hold them.
    return mObjects.emplace_back(kind, name, std::move(versionIDs), std::move(grantedVersions), mCalls,
                                 mHost.releases());
}

// Objects of the class are numbered per class; the collection alone goes without a number.
void DescriptionTestHost::addFactoryClass(const Guid& classID, DescriptionKind kind, const std::string& prefix,
                                          std::vector<Guid> versionIDs, std::set<int> grantedVersions)
{
    // The lambda keeps its own copies and its own counter, so numbering is per class: effects and
    // maps each count from 1.
    mHost.factory().addClass(classID, [this, kind, prefix, versionIDs, grantedVersions,
                                       made = 0](const Guid& interfaceID, void** out) mutable -> int32_t {
        // Logged before the request is judged, so refused requests also appear as factory slot 3.
        mCalls.record("factory", 3, ids::descriptionIdName(interfaceID));
        // Only version 1's ID is accepted, and only while version 1 is granted; a direct request
        // for a later version yields null and uses up no number.
        if (!(interfaceID == versionIDs.front()) || grantedVersions.count(1) == 0)
        {
            *out = nullptr;
            return hostNoInterface;
        }
        // Example: the first two accepted effect requests make "effect1" and "effect2"; every
        // collection is named "collection", so object() finds the first.
        const std::string name = kind == DescriptionKind::collection ? prefix : prefix + std::to_string(++made);
        auto& object = make(kind, name, versionIDs, grantedVersions);
        // Without a plug-in definition a collection offers none, and queries for it are refused.
        if (kind == DescriptionKind::collection && mPlugInDefinition != nullptr)
            object.offer(ids::plugInDefinition, *mPlugInDefinition);
        // The preparation runs after the offers and before the first reference is handed out, so
        // the module meets whatever it sets on its first call; it stays registered and runs for
        // every later object of that name.
        if (const auto preparation = mPreparations.find(name); preparation != mPreparations.end())
            preparation->second(object);
        *out = object.facet(1).handOut();
        return 0;
    });
}

DescriptionObject& DescriptionTestHost::object(const std::string& name)
{
    // The first object with the name, in the order made.
    for (auto& candidate : mObjects)
        if (candidate.name() == name)
            return candidate;
    throw std::out_of_range("no host object " + name);
}

bool DescriptionTestHost::has(const std::string& name) const
{
    for (const auto& candidate : mObjects)
        if (candidate.name() == name)
            return true;
    return false;
}

std::vector<std::string> DescriptionTestHost::referenceImbalances() const
{
    // Host-side lines first, then each description object's lines in the order made.
    auto problems = mHost.referenceImbalances();
    for (const auto& candidate : mObjects)
    {
        const auto more = candidate.imbalances();
        problems.insert(problems.end(), more.begin(), more.end());
    }
    return problems;
}
} // namespace vexla::aaxhost
