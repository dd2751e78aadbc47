#pragma once

#include "HostCallLog.h"
#include "HostGuid.h"
#include "HostObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vexla::aaxhost
{
enum class DescriptionKind
{
    collection,
    effectDescriptor,
    componentDescriptor,
    propertyMap,
    descriptionHost,
    featureInformation,
    plain // only QueryInterface, AddRef and Release
};

class DescriptionObject;

// One interface version of a description object, with a reference count of its own, so that the
// releases of the versions can be told apart. Each slot records its call in the host's log;
// slots beyond the version count as wrong.
class DescriptionFacet : public HostObject
{
public:
    DescriptionFacet(DescriptionObject& owner, int version);

    DescriptionObject& owner() const { return mOwner; }
    int version() const { return mVersion; }
    // This version with one reference for the caller, as a factory hands out what it makes.
    void* handOut();

private:
    static Table tableOf(DescriptionKind kind);

    bool reaches(int slot);
    void record(int slot, const std::vector<std::string>& arguments) const;
    std::string format(int32_t value) const { return std::to_string(value); }
    std::string format(uint32_t value) const { return std::to_string(value); }
    std::string format(const std::string& text) const { return text; }
    std::string format(const char* text) const;
    std::string format(const void* pointer) const;

    template <int Slot, typename... Arguments>
    static int32_t recorded(DescriptionFacet* self, Arguments... arguments);

    static int32_t queryInterface(DescriptionFacet* self, const Guid* id, void** out);
    static bool getProperty(DescriptionFacet* self, int32_t id, int32_t* value);
    static int32_t addProperty(DescriptionFacet* self, int32_t id, int32_t value);
    static int32_t removeProperty(DescriptionFacet* self, int32_t id);
    static bool mapOperation7(DescriptionFacet* self, const void* argument);
    static bool getPointerProperty(DescriptionFacet* self, int32_t id, const void** value);
    static int32_t addPointerProperty(DescriptionFacet* self, int32_t id, const void* value);
    static int32_t addProcPointer(DescriptionFacet* self, const void* procPointer, uint32_t procID);
    static int32_t addNativeProc(DescriptionFacet* self, const void* processProc, const void* properties,
                                 const void* instanceInit, const void* background, uint32_t* procID);
    static int32_t addTIProc(DescriptionFacet* self, const void* dllFileName, const void* processProc,
                             const void* properties, const void* instanceInit, const void* background,
                             uint32_t* procID);
    static int32_t addMeters(DescriptionFacet* self, uint32_t fieldIndex, const uint32_t* meterIDs,
                             uint32_t meterCount);
    static int32_t addProcessProcs(DescriptionFacet* self, const void* properties, uint32_t* procIDs,
                                   int32_t capacity);
    static int32_t featureProperties(DescriptionFacet* self, const Guid* featureID, void** out);
    static int32_t supportLevel(DescriptionFacet* self, int32_t* level);
    static int32_t acquireProperties(DescriptionFacet* self, void** out);

    static const void* const collectionTable[];
    static const void* const effectDescriptorTable[];
    static const void* const componentDescriptorTable[];
    static const void* const propertyMapTable[];
    static const void* const descriptionHostTable[];
    static const void* const featureInformationTable[];
    static const void* const plainTable[];

    DescriptionObject& mOwner;
    int mVersion;
};

// A host object of plug-in description in all its interface versions, of which the host grants
// those it is told to. What its operations answer is set through its public state.
class DescriptionObject
{
public:
    // versionIDs[n] is the interface ID of version n + 1.
    DescriptionObject(DescriptionKind kind, std::string name, std::vector<Guid> versionIDs,
                      std::set<int> grantedVersions, HostCallLog& log, std::vector<std::string>& releases);

    DescriptionKind kind() const { return mKind; }
    const std::string& name() const { return mName; }
    HostCallLog& log() const { return mLog; }
    // The lowest interface version that has the slot.
    int versionOfSlot(int slot) const;

    DescriptionFacet& facet(int version) { return *mFacets.at(static_cast<size_t>(version - 1)); }
    // The object that answers a query for the ID, null when refused.
    HostObject* interfaceFor(const Guid& id);
    // A further interface this object answers with (one reference each time).
    void offer(const Guid& id, HostObject& object) { mOffers.emplace_back(id, &object); }

    // Lines for every version that still holds references or was called in a wrong slot.
    std::vector<std::string> imbalances() const;

    // What a slot answers; 0 unless set.
    std::map<int, int32_t> results;
    // Property maps: their values.
    std::map<int32_t, int32_t> properties;
    std::map<int32_t, const void*> pointerProperties;
    bool operation7Answer = true;
    // Component descriptors: the next procedure ID handed out.
    uint32_t nextProcID = 1001;
    // Effect descriptors: the procedures registered with their IDs; component descriptors: the
    // native process procedures registered. In the order registered, for a host to call them.
    std::vector<std::pair<const void*, uint32_t>> procPointers;
    std::vector<const void*> nativeProcessProcs;
    // Description host and feature information: the object lent to the caller, and the level.
    DescriptionObject* lentObject = nullptr;
    int32_t level = 4;
    // Called with the name of each interface this object is asked for, once the query is
    // recorded and before it is answered: a test makes the host fail by throwing from it.
    std::function<void(const std::string& interfaceName)> failingQuery;

private:
    DescriptionKind mKind;
    std::string mName;
    std::vector<Guid> mVersionIDs;
    std::set<int> mGrantedVersions;
    HostCallLog& mLog;
    std::vector<std::unique_ptr<DescriptionFacet>> mFacets;
    std::vector<std::pair<Guid, HostObject*>> mOffers;
};
} // namespace vexla::aaxhost
