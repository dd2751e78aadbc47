#pragma once

#include "ControlObject.h"

#include <set>

namespace vexla::aaxhost
{
// A page table granting the versions it is given; one object answers for all of them.
class HostPageTable : public ControlObject
{
public:
    HostPageTable(std::set<int> grantedVersions, ControlLog& log);

private:
    static int32_t queryInterface(HostPageTable* self, const Guid* id, void** out);

    static const void* const table[];

    std::set<int> mGrantedVersions;
};
} // namespace vexla::aaxhost
