#pragma once

#include "AAX_CDispatchLock.h"
#include "AAX_CDispatchPacket.h"
#include "AAX_CPacketHandler.h"
#include "AAX_PlatformMutex.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class AAX_IController;
class AAX_IEffectParameters;

// Sends parameter changes to the effect's algorithm as packets: the host's value changes mark the
// packets registered for an identifier dirty, and each dispatch has every dirty packet filled by
// its handler and sent through the controller. Every operation runs under one lock, which a
// thread already holding it (a handler calling back) passes through; when the system gives no
// mutex the dispatcher works without one.
class AAX_CPacketDispatcher
{
public:
    using MutexCreator = AAX::Platform::Mutex* (*)();

    explicit AAX_CPacketDispatcher(MutexCreator createMutex = AAX::Platform::CreateMutex);
    ~AAX_CPacketDispatcher();

    AAX_CPacketDispatcher(const AAX_CPacketDispatcher&) = delete;
    AAX_CPacketDispatcher& operator=(const AAX_CPacketDispatcher&) = delete;

    // Registers the identifier for the packet of the field (made, dirty, when it is the field's
    // first) with a copy of the handler. Several identifiers may share one packet and one
    // identifier may feed several. A negative field index registers nothing and gives
    // AAX_ERROR_INVALID_FIELD_INDEX.
    int32_t RegisterPacket(const char* identifier, int32_t fieldIndex, const AAX_IPacketHandler& handler);
    int32_t MarkDirty(const char* identifier);
    // Fills and sends each dirty packet once, through the first registration that feeds it, and
    // leaves it clean whether or not its handler succeeded. Returns the result of the last send
    // of the pass, 0 when nothing was sent.
    int32_t DispatchDirty();
    // The default handler: packs the current value of the identifier's parameter, probing it as a
    // bool, a float, an int32 and a double, in that order.
    int32_t PostSingleValue(const char* identifier, AAX_CDispatchPacket& packet);

    // Set when the effect connects, before any packet is registered.
    AAX_IController* mController = nullptr;
    AAX_IEffectParameters* mEffect = nullptr;

private:
    struct Registration
    {
        AAX_CDispatchPacket* packet;
        std::unique_ptr<AAX_IPacketHandler> handler;
    };

    int32_t Send(const AAX_CDispatchPacket& packet);

    std::map<int32_t, std::unique_ptr<AAX_CDispatchPacket>> mPackets;
    // Equal identifiers keep the order in which they were registered. Looked up by plain text,
    // without building a string.
    std::multimap<std::string, Registration, std::less<>> mRegistrations;
    std::unique_ptr<AAX_CDispatchLock> mLock;
};
