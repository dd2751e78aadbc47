/*
 * Implements controller versions 4 and 5, whose four fill operations only record their arguments
 * under positions 3 to 6 and return what record gives. Pointer arguments are recorded as
 * addresses, so a test compares which objects were passed, not what they hold. The page table
 * pointer is always the last value recorded.
 */
#include "HostPageTableController.h"

#include <string>

namespace vexla::aaxhost
{
// Seven entries: after the three shared ones, only positions 3-6 exist.
const void* const HostPageTableController::table[] = {
    slot<&queryUnknownOnly>(), slot<&addRef>(), slot<&recordedRelease>(),
    slot<&fill3>(), slot<&fill4>(), slot<&fill5>(), slot<&fill6>(),
};

// Named "controller v4" or "controller v5", the same form the version 1-3 controller uses.
HostPageTableController::HostPageTableController(int version, ControlLog& log)
    : ControlObject(table, "controller v" + std::to_string(version), version, log)
{
}

int32_t HostPageTableController::fill3(HostPageTableController* self, int32_t a, int32_t b, int32_t c, int32_t d,
                                       int32_t e, void* pageTable)
{
    // Arguments keep their call order in the record, so a test can match each one by index.
    return self->record(3, {a, b, c, d, e, address(pageTable)});
}

int32_t HostPageTableController::fill4(HostPageTableController* self, const void* a, const void* b, int32_t c,
                                       int32_t d, void* pageTable)
{
    return self->record(4, {address(a), address(b), c, d, address(pageTable)});
}

int32_t HostPageTableController::fill5(HostPageTableController* self, const void* a, int32_t b, int32_t c, int32_t d,
                                       int32_t e, int32_t f, int32_t g, void* pageTable)
{
    // Eight values are recorded here, the most of any fill.
    return self->record(5, {address(a), b, c, d, e, f, g, address(pageTable)});
}

int32_t HostPageTableController::fill6(HostPageTableController* self, const void* a, int32_t b, const void* c,
                                       int32_t d, int32_t e, void* pageTable)
{
    return self->record(6, {address(a), b, address(c), d, e, address(pageTable)});
}
} // namespace vexla::aaxhost
