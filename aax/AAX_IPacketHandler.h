#pragma once

#include <cstdint>

class AAX_CDispatchPacket;

// Fills one packet for one identifier when the dispatcher is about to send it; 0 lets the packet
// go, anything else holds it back.
class AAX_IPacketHandler
{
public:
    virtual ~AAX_IPacketHandler() = default;

    // A new handler with the same target, owned by the caller.
    virtual AAX_IPacketHandler* Copy() const = 0;
    virtual int32_t Invoke(const char* identifier, AAX_CDispatchPacket& packet) const = 0;
};
