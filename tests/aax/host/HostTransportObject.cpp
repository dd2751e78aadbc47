/*
 * Builds the host's transport object from one 17-slot operation table that both versions share.
 * Instances differ only in their version number and name. All instances write to the same control
 * log.
 */
#include "HostTransportObject.h"

#include <string>

namespace vexla::aaxhost
{
// Callers reach each entry only by its position, through callSlot, so the number given to each
// answer and passThrough entry equals its own index. Inserting or moving an entry shifts every
// later slot.
const void* const HostTransportObject::table[] = {
    slot<&queryUnknownOnly>(), slot<&addRef>(), slot<&recordedRelease>(),
    slot<&answer<3, double>>(), slot<&answer<4, int32_t, int32_t>>(), slot<&answer<5, bool>>(),
    slot<&answer<6, int64_t>>(), slot<&answer<7, bool, int64_t, int64_t>>(), slot<&answer<8, int64_t>>(),
    slot<&passThrough<9>>(), slot<&passThrough<10>>(), slot<&passThrough<11>>(), slot<&passThrough<12>>(),
    slot<&answer<13, int64_t>>(), slot<&answer<14, int32_t, int32_t>>(), slot<&passThrough<15>>(),
    slot<&passThrough<16>>(),
};

// The name becomes, for example, "transport v2" for version 2, and that is the label its imbalance
// lines carry.
HostTransportObject::HostTransportObject(int version, ControlLog& log)
    : ControlObject(table, "transport v" + std::to_string(version), version, log)
{
}
} // namespace vexla::aaxhost
