/*
 * Declares the controller for versions 4 and 5, which offers only the four page table fills after
 * the three shared entries.
 */
#pragma once

#include "ControlObject.h"

namespace vexla::aaxhost
{
// Controller versions 4 and 5, which fill page tables at positions 3-6.
class HostPageTableController : public ControlObject
{
public:
    // The version only names the object and is passed to ControlObject.
    HostPageTableController(int version, ControlLog& log);

private:
    static int32_t fill3(HostPageTableController* self, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e,
                         void* pageTable);
    static int32_t fill4(HostPageTableController* self, const void* a, const void* b, int32_t c, int32_t d,
                         void* pageTable);
    static int32_t fill5(HostPageTableController* self, const void* a, int32_t b, int32_t c, int32_t d, int32_t e,
                         int32_t f, int32_t g, void* pageTable);
    static int32_t fill6(HostPageTableController* self, const void* a, int32_t b, const void* c, int32_t d,
                         int32_t e, void* pageTable);

    // Has seven entries, ending at position 6.
    static const void* const table[];
};
} // namespace vexla::aaxhost
