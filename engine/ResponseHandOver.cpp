/*
 * Fills the poster's own slot, then swaps it in as the fresh middle.
 */
#include "ResponseHandOver.h"

void ResponseHandOver::post (Prepared prepared)
{
    slots[static_cast<size_t> (back)] = std::move (prepared);
    back = middle.exchange (back | fresh, std::memory_order_acq_rel) & slotMask;
}
