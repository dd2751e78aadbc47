/*
 * Implements the factory: create logs every request and, when the factory may create and the class
 * ID is ids::pageTableClass, makes a new page table it keeps.
 */
#include "HostPageTableFactory.h"

#include "HostGuid.h"

#include <utility>

namespace vexla::aaxhost
{
const void* const HostPageTableFactory::table[] = {
    slot<&queryUnknownOnly>(), slot<&addRef>(), slot<&recordedRelease>(), slot<&create>(),
};

HostPageTableFactory::HostPageTableFactory(bool creates, std::set<int> pageTableVersions, ControlLog& log)
    : ControlObject(table, "component factory", 0, log),
      mCreates(creates),
      mPageTableVersions(std::move(pageTableVersions))
{
}

int32_t HostPageTableFactory::create(HostPageTableFactory* self, const Guid* classID, void* outerUnknown,
                                     const Guid* interfaceID, void** out)
{
    const bool pageTableClass = *classID == ids::pageTableClass;
    // Logged before the decision, so refused creates appear too; the third flag compares
    // interfaceID with version 2 only.
    self->mLog.pageTableCreates.push_back({pageTableClass, outerUnknown == nullptr, *interfaceID == ids::pageTable[1]});
    // A refusal sets out to null and makes no page table.
    if (!self->mCreates || !pageTableClass)
        return refuse(out);
    auto& created = self->mPageTables.emplace_back(std::make_unique<HostPageTable>(self->mPageTableVersions, self->mLog));
    // grant adds the module's one reference, while the unique_ptr keeps the object alive however
    // far the count falls.
    return grant(created.get(), out);
}
} // namespace vexla::aaxhost
