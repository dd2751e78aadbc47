#pragma once

#include "HostGuid.h"
#include "HostLog.h"
#include "HostObject.h"

namespace vexla::aaxhost
{
// A host-services object of version 1, 2 or 3: trace at slot 4, operation 5 from version 2 on,
// assertion at slot 6 from version 3 on. Slots the version lacks, and slot 3, count as wrong.
class HostServicesObject : public HostObject
{
public:
    HostServicesObject(int version, HostLog& log);

    int version() const { return mVersion; }

private:
    static int32_t queryInterface(HostServicesObject* self, const Guid* id, void** out);
    static uint32_t failingRelease(HostServicesObject* self);
    static int32_t trace(HostServicesObject* self, int32_t priority, const char* text);
    static int32_t operation5(HostServicesObject* self, int32_t priority, int32_t secondPriority,
                              const char* text);
    static int32_t handleAssert(HostServicesObject* self, const char* sourceFile, int32_t line,
                                const char* condition, int32_t flag);

    static const void* const table[];

    int mVersion;
    HostLog& mLog;
};
} // namespace vexla::aaxhost
