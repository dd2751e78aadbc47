/*
 * Binds an owner pointer to one of two member-function pointers, so the dispatcher can call back
 * into the owner when it fills a packet. Copies share the same raw owner, which must outlive every
 * copy.
 */
#pragma once

#include "AAX_IPacketHandler.h"
#include "AAX_Results.h"

// A handler that calls a member operation of its owner, preferring the one that also receives
// the identifier.
template <typename Owner>
class AAX_CPacketHandler : public AAX_IPacketHandler
{
public:
    using PacketCallback = int32_t (Owner::*)(AAX_CDispatchPacket& packet);
    using NamedPacketCallback = int32_t (Owner::*)(const char* identifier, AAX_CDispatchPacket& packet);

    AAX_CPacketHandler(Owner* owner, PacketCallback callback) : mOwner(owner), mPacketCallback(callback) {}
    AAX_CPacketHandler(Owner* owner, NamedPacketCallback callback) : mOwner(owner), mNamedPacketCallback(callback)
    {
    }

    AAX_CPacketHandler* Copy() const override { return new AAX_CPacketHandler(*this); }

    int32_t Invoke(const char* identifier, AAX_CDispatchPacket& packet) const override
    {
        // Each constructor sets exactly one of the two callbacks. If that callback was passed as
        // null, Invoke returns AAX_ERROR_NULL_OBJECT.
        if (mNamedPacketCallback != nullptr)
            return (mOwner->*mNamedPacketCallback)(identifier, packet);
        if (mPacketCallback != nullptr)
            return (mOwner->*mPacketCallback)(packet);
        return AAX_ERROR_NULL_OBJECT;
    }

private:
    Owner* mOwner;
    PacketCallback mPacketCallback = nullptr;
    NamedPacketCallback mNamedPacketCallback = nullptr;
};
