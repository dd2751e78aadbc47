/*
 * Defines the page table object: positions 3-19 pass through to ControlObject, and its query
 * grants the page table versions in the set given at construction.
 */
#include "HostPageTable.h"

#include "HostGuid.h"

#include <utility>

namespace vexla::aaxhost
{
const void* const HostPageTable::table[] = {
    slot<&queryInterface>(), slot<&addRef>(), slot<&recordedRelease>(),
    slot<&passThrough<3>>(), slot<&passThrough<4>>(), slot<&passThrough<5>>(), slot<&passThrough<6>>(),
    slot<&passThrough<7>>(), slot<&passThrough<8>>(), slot<&passThrough<9>>(), slot<&passThrough<10>>(),
    slot<&passThrough<11>>(), slot<&passThrough<12>>(), slot<&passThrough<13>>(), slot<&passThrough<14>>(),
    slot<&passThrough<15>>(), slot<&passThrough<16>>(), slot<&passThrough<17>>(), slot<&passThrough<18>>(),
    slot<&passThrough<19>>(),
};

// Passes version 0 because one object answers for both page table versions.
HostPageTable::HostPageTable(std::set<int> grantedVersions, ControlLog& log)
    : ControlObject(table, "page table", 0, log), mGrantedVersions(std::move(grantedVersions))
{
}

int32_t HostPageTable::queryInterface(HostPageTable* self, const Guid* id, void** out)
{
    // Reported before any ID is compared, so refused queries reach the log too.
    self->mLog.meet(self->name(), 0);
    // Checks versions 1 and 2 only; e.g. the set {2} grants ids::pageTable[1] but sends
    // ids::pageTable[0] on to queryUnknownOnly.
    for (int version = 1; version <= 2; ++version)
        if (*id == ids::pageTable[version - 1] && self->mGrantedVersions.count(version) != 0)
            return grant(self, out);
    return queryUnknownOnly(self, id, out);
}
} // namespace vexla::aaxhost
