/*
 * Declares the component factory, which owns every page table it creates and shows them to tests
 * through pageTables.
 */
#pragma once

#include "ControlObject.h"
#include "HostPageTable.h"

#include <memory>
#include <set>
#include <vector>

namespace vexla::aaxhost
{
// The component factory a controller offers: its create operation makes page tables.
class HostPageTableFactory : public ControlObject
{
public:
    HostPageTableFactory(bool creates, std::set<int> pageTableVersions, ControlLog& log);

    const std::vector<std::unique_ptr<HostPageTable>>& pageTables() const { return mPageTables; }

private:
    static int32_t create(HostPageTableFactory* self, const Guid* classID, void* outerUnknown,
                          const Guid* interfaceID, void** out);

    static const void* const table[];

    // When false, every create is refused after being logged.
    bool mCreates;
    // Copied into each new page table as its granted versions.
    std::set<int> mPageTableVersions;
    std::vector<std::unique_ptr<HostPageTable>> mPageTables;
};
} // namespace vexla::aaxhost
