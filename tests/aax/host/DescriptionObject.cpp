/*
 * Builds the description objects a plug-in fills in while it describes itself to the host. Each
 * DescriptionObject owns one DescriptionFacet per interface version, and every facet uses the
 * operation table of the owner's kind. A facet refuses a slot that belongs to a later version than
 * its own, recording a wrong slot instead. Each call a facet accepts is logged under the label
 * "name/vN" along with its formatted arguments. The answer comes from the owner's results map,
 * keyed by slot and 0 by default. Operations that add or remove something change the owner's
 * stored properties, proc pointers or process procs only when that answer is 0.
 */
#include "DescriptionObject.h"

#include "DescriptionIds.h"

#include <algorithm>

namespace vexla::aaxhost
{
namespace
{
// Joins with commas and no spaces, so {"a", "b"} gives "a,b" and an empty list gives "".
std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "" : ",") + part;
    return text;
}
} // namespace

// The tables, slot by slot; slots a version lacks check the facet's version when called.
const void* const DescriptionFacet::collectionTable[] = {
    slot<&queryInterface>(),
    slot<&addRef>(),
    slot<&release>(),
    slot<&wrongSlot>(),
    slot<&wrongSlot>(),
    slot<&wrongSlot>(),
    slot<&wrongSlot>(),
    slot<&recorded<7, const char*, const void*>>(),
    slot<&recorded<8, const char*>>(),
    slot<&recorded<9, const char*>>(),
    slot<&recorded<10, uint32_t>>(),
    slot<&recorded<11, const void*>>(),
};

// Slot 7 stores the proc pointer as well as recording it, and versionOfSlot makes slot 11
// reachable only from version 2.
const void* const DescriptionFacet::effectDescriptorTable[] = {
    slot<&queryInterface>(),
    slot<&addRef>(),
    slot<&release>(),
    slot<&recorded<3, const void*>>(),
    slot<&recorded<4, const char*>>(),
    slot<&recorded<5, uint32_t>>(),
    slot<&recorded<6, const void*>>(),
    slot<&addProcPointer>(),
    slot<&recorded<8, const void*>>(),
    slot<&recorded<9, const void*>>(),
    slot<&recorded<10, uint32_t, const char*, const void*>>(),
    slot<&recorded<11, const void*>>(),
};

// Slots 16, 17, 18 and 20 have their own handlers; versionOfSlot makes slot 19 need version 2 and
// slot 20 need version 3.
const void* const DescriptionFacet::componentDescriptorTable[] = {
    slot<&queryInterface>(),
    slot<&addRef>(),
    slot<&release>(),
    slot<&recorded<3, const void*>>(),
    slot<&recorded<4, const void*>>(),
    slot<&recorded<5, uint32_t>>(),
    slot<&recorded<6, uint32_t>>(),
    slot<&recorded<7, uint32_t>>(),
    slot<&recorded<8, const void*>>(),
    slot<&recorded<9, const void*>>(),
    slot<&recorded<10, uint32_t>>(),
    slot<&recorded<11, uint32_t, uint32_t, int32_t>>(),
    slot<&recorded<12, uint32_t, uint32_t, const char*>>(),
    slot<&recorded<13, uint32_t, uint32_t, int32_t>>(),
    slot<&recorded<14, const void*>>(),
    slot<&recorded<15, const void*>>(),
    slot<&addNativeProc>(),
    slot<&addTIProc>(),
    slot<&addMeters>(),
    slot<&recorded<19, const void*>>(),
    slot<&addProcessProcs>(),
};

// versionOfSlot makes slots 6 and 7 need version 2 and slots 8 and 9 need version 3.
const void* const DescriptionFacet::propertyMapTable[] = {
    slot<&queryInterface>(),
    slot<&addRef>(),
    slot<&release>(),
    slot<&getProperty>(),
    slot<&addProperty>(),
    slot<&removeProperty>(),
    slot<&recorded<6, const void*>>(),
    slot<&mapOperation7>(),
    slot<&getPointerProperty>(),
    slot<&addPointerProperty>(),
};

const void* const DescriptionFacet::descriptionHostTable[] = {
    slot<&queryInterface>(),
    slot<&addRef>(),
    slot<&release>(),
    slot<&featureProperties>(),
};

const void* const DescriptionFacet::featureInformationTable[] = {
    slot<&queryInterface>(),
    slot<&addRef>(),
    slot<&release>(),
    slot<&supportLevel>(),
    slot<&acquireProperties>(),
};

// Used for the plain kind, which answers only the three unknown operations.
const void* const DescriptionFacet::plainTable[] = {
    slot<&queryInterface>(),
    slot<&addRef>(),
    slot<&release>(),
};

// Every facet of an owner gets the same table; its version decides which of the table's slots it
// reaches.
DescriptionFacet::DescriptionFacet(DescriptionObject& owner, int version)
    : HostObject(tableOf(owner.kind())), mOwner(owner), mVersion(version)
{
}

HostObject::Table DescriptionFacet::tableOf(DescriptionKind kind)
{
    switch (kind)
    {
        case DescriptionKind::collection:
            return collectionTable;
        case DescriptionKind::effectDescriptor:
            return effectDescriptorTable;
        case DescriptionKind::componentDescriptor:
            return componentDescriptorTable;
        case DescriptionKind::propertyMap:
            return propertyMapTable;
        case DescriptionKind::descriptionHost:
            return descriptionHostTable;
        case DescriptionKind::featureInformation:
            return featureInformationTable;
        case DescriptionKind::plain:
            break;
    }
    // Reached by plain through the break, and by any value that is not in the enum.
    return plainTable;
}

void* DescriptionFacet::handOut()
{
    // Adds a reference before handing out the pointer.
    addRef(this);
    return this;
}

bool DescriptionFacet::reaches(int slot)
{
    // For example, a version 2 property-map facet calling slot 8 gets 3 from versionOfSlot, which
    // is greater than 2, so it records a wrong slot and returns false.
    if (mOwner.versionOfSlot(slot) <= mVersion)
        return true;
    recordWrongSlot();
    return false;
}

void DescriptionFacet::record(int slot, const std::vector<std::string>& arguments) const
{
    // Labels the entry like the facet's log name, for example "collection/v2", followed by the
    // comma-joined arguments.
    mOwner.log().record(mOwner.name() + "/v" + std::to_string(mVersion), slot, joined(arguments));
}

std::string DescriptionFacet::format(const char* text) const
{
    // Text is quoted; a null pointer is written as null rather than read.
    return text != nullptr ? "\"" + std::string(text) + "\"" : "null";
}

std::string DescriptionFacet::format(const void* pointer) const
{
    return mOwner.log().nameOf(pointer);
}

template <int Slot, typename... Arguments>
int32_t DescriptionFacet::recorded(DescriptionFacet* self, Arguments... arguments)
{
    // A slot that is out of reach records only the wrong slot, not the call itself.
    if (!self->reaches(Slot))
        return hostNoInterface;
    // Formats the arguments in order, each with the overload that fits its type.
    self->record(Slot, {self->format(arguments)...});
    const auto found = self->mOwner.results.find(Slot);
    // The answer depends only on the slot, so every facet of the owner gets the same answer for
    // that slot.
    return found != self->mOwner.results.end() ? found->second : 0;
}

int32_t DescriptionFacet::queryInterface(DescriptionFacet* self, const Guid* id, void** out)
{
    // Recorded before the failing hook runs, so a throwing hook still leaves the query in the log.
    self->record(0, {ids::descriptionIdName(*id)});
    if (self->mOwner.failingQuery)
        self->mOwner.failingQuery(ids::descriptionIdName(*id));
    HostObject* answer = self->mOwner.interfaceFor(*id);
    return answer != nullptr ? grant(answer, out) : refuse(out);
}

// Returns a bool rather than a status, and leaves *value untouched when the ID is absent. It skips
// reaches because slot 3 belongs to version 1.
bool DescriptionFacet::getProperty(DescriptionFacet* self, int32_t id, int32_t* value)
{
    self->record(3, {self->format(id)});
    const auto found = self->mOwner.properties.find(id);
    if (found == self->mOwner.properties.end())
        return false;
    *value = found->second;
    return true;
}

int32_t DescriptionFacet::addProperty(DescriptionFacet* self, int32_t id, int32_t value)
{
    const int32_t result = recorded<4>(self, id, value);
    // A nonzero results[4] makes the add get recorded while the map stays unchanged.
    if (result == 0)
        self->mOwner.properties[id] = value;
    return result;
}

int32_t DescriptionFacet::removeProperty(DescriptionFacet* self, int32_t id)
{
    const int32_t result = recorded<5>(self, id);
    if (result == 0)
        self->mOwner.properties.erase(id);
    return result;
}

bool DescriptionFacet::mapOperation7(DescriptionFacet* self, const void* argument)
{
    if (!self->reaches(7))
        return false;
    self->record(7, {self->format(argument)});
    return self->mOwner.operation7Answer;
}

bool DescriptionFacet::getPointerProperty(DescriptionFacet* self, int32_t id, const void** value)
{
    // Only version 3 reaches this slot; any other version returns false without writing *value.
    if (!self->reaches(8))
        return false;
    self->record(8, {self->format(id)});
    const auto found = self->mOwner.pointerProperties.find(id);
    if (found == self->mOwner.pointerProperties.end())
        return false;
    *value = found->second;
    return true;
}

int32_t DescriptionFacet::addPointerProperty(DescriptionFacet* self, int32_t id, const void* value)
{
    const int32_t result = recorded<9>(self, id, value);
    if (result == 0)
        self->mOwner.pointerProperties[id] = value;
    return result;
}

int32_t DescriptionFacet::addProcPointer(DescriptionFacet* self, const void* procPointer, uint32_t procID)
{
    const int32_t result = recorded<7>(self, procPointer, procID);
    if (result == 0)
        self->mOwner.procPointers.emplace_back(procPointer, procID);
    return result;
}

int32_t DescriptionFacet::addNativeProc(DescriptionFacet* self, const void* processProc, const void* properties,
                                        const void* instanceInit, const void* background, uint32_t* procID)
{
    // The process proc is stored even when procID is null; only the ID assignment needs the
    // pointer.
    const int32_t result = recorded<16>(self, processProc, properties, instanceInit, background);
    if (result == 0)
        self->mOwner.nativeProcessProcs.push_back(processProc);
    if (result == 0 && procID != nullptr)
        *procID = self->mOwner.nextProcID++;
    return result;
}

int32_t DescriptionFacet::addTIProc(DescriptionFacet* self, const void* dllFileName, const void* processProc,
                                    const void* properties, const void* instanceInit, const void* background,
                                    uint32_t* procID)
{
    const int32_t result = recorded<17>(self, dllFileName, processProc, properties, instanceInit, background);
    if (result == 0 && procID != nullptr)
        *procID = self->mOwner.nextProcID++;
    return result;
}

int32_t DescriptionFacet::addMeters(DescriptionFacet* self, uint32_t fieldIndex, const uint32_t* meterIDs,
                                    uint32_t meterCount)
{
    // Reads meterCount entries, so IDs {3, 5} give "[3,5]" and a count of 0 gives "[]" without
    // reading meterIDs.
    std::vector<std::string> meters;
    for (uint32_t i = 0; i < meterCount; ++i)
        meters.push_back(std::to_string(meterIDs[i]));
    return recorded<18>(self, fieldIndex, "[" + joined(meters) + "]", meterCount);
}

int32_t DescriptionFacet::addProcessProcs(DescriptionFacet* self, const void* properties, uint32_t* procIDs,
                                          int32_t capacity)
{
    // Records the capacity but not the procIDs pointer, and writes 0 into the first entry only
    // when the capacity is positive.
    const int32_t result = recorded<20>(self, properties, capacity);
    if (result == 0 && procIDs != nullptr && capacity > 0)
        procIDs[0] = 0;
    return result;
}

int32_t DescriptionFacet::featureProperties(DescriptionFacet* self, const Guid* featureID, void** out)
{
    // Records the feature by its readable name. The out value is the lent object's version 1 facet
    // on success when one is lent, and null otherwise.
    const int32_t result = recorded<3>(self, ids::descriptionIdName(*featureID));
    DescriptionObject* lent = self->mOwner.lentObject;
    *out = result == 0 && lent != nullptr ? &lent->facet(1) : nullptr;
    return result;
}

int32_t DescriptionFacet::supportLevel(DescriptionFacet* self, int32_t* level)
{
    const int32_t result = recorded<3>(self);
    // The level is written only when the answer is 0.
    if (result == 0)
        *level = self->mOwner.level;
    return result;
}

int32_t DescriptionFacet::acquireProperties(DescriptionFacet* self, void** out)
{
    const int32_t result = recorded<4>(self);
    DescriptionObject* lent = self->mOwner.lentObject;
    *out = result == 0 && lent != nullptr ? &lent->facet(1) : nullptr;
    return result;
}

DescriptionObject::DescriptionObject(DescriptionKind kind, std::string name, std::vector<Guid> versionIDs,
                                     std::set<int> grantedVersions, HostCallLog& log,
                                     std::vector<std::string>& releases)
    : mKind(kind),
      mName(std::move(name)),
      mVersionIDs(std::move(versionIDs)),
      mGrantedVersions(std::move(grantedVersions)),
      mLog(log)
{
    // Makes at least one facet: three version IDs give v1 to v3, while no IDs, as for a plain
    // object, still give v1.
    const int versions = std::max<int>(1, static_cast<int>(mVersionIDs.size()));
    for (int version = 1; version <= versions; ++version)
    {
        // Facets live behind unique_ptr, so their addresses, which the log uses as names, stay
        // fixed as the vector grows.
        auto& facet = *mFacets.emplace_back(std::make_unique<DescriptionFacet>(*this, version));
        const std::string facetName = mName + "/v" + std::to_string(version);
        mLog.name(&facet, facetName);
        facet.journalReleases(releases, facetName);
    }
}

int DescriptionObject::versionOfSlot(int slot) const
{
    switch (mKind)
    {
        case DescriptionKind::effectDescriptor:
            // Slots below 11 belong to version 1 and slots from 11 on need version 2.
            return slot >= 11 ? 2 : 1;
        case DescriptionKind::componentDescriptor:
            return slot >= 20 ? 3 : slot >= 19 ? 2 : 1;
        case DescriptionKind::propertyMap:
            return slot >= 8 ? 3 : slot >= 6 ? 2 : 1;
        default:
            return 1;
    }
}

HostObject* DescriptionObject::interfaceFor(const Guid& id)
{
    // The unknown ID is always answered by the v1 facet, whichever versions are granted.
    if (id == ids::unknown)
        return &facet(1);
    for (size_t i = 0; i < mVersionIDs.size(); ++i)
        if (id == mVersionIDs[i])
            return mGrantedVersions.count(static_cast<int>(i + 1)) != 0 ? mFacets[i].get() : nullptr;
    // Offered interfaces are checked only after the version IDs.
    for (auto& [offeredID, object] : mOffers)
        if (id == offeredID)
            return object;
    return nullptr;
}

std::vector<std::string> DescriptionObject::imbalances() const
{
    std::vector<std::string> problems;
    // Each facet's report is labelled with its "name/vN" label.
    for (const auto& facet : mFacets)
        facet->reportImbalances(problems, mName + "/v" + std::to_string(facet->version()));
    return problems;
}
} // namespace vexla::aaxhost
