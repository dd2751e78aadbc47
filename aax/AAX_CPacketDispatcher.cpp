/*
 * Keeps one packet per field index and any number of identifier registrations that point at those
 * packets. MarkDirty only sets flags. DispatchDirty has each dirty packet filled by a handler and
 * sends it through mController. PostSingleValue fills a packet by asking mEffect for the
 * parameter. The lock is created once, held by every operation and released last in the
 * destructor.
 */
#include "AAX_CPacketDispatcher.h"

#include "AAX_IController.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IParameter.h"
#include "AAX_Results.h"

AAX_CPacketDispatcher::AAX_CPacketDispatcher(MutexCreator createMutex)
{
    // When no mutex can be created, mLock stays null and every guard is handed null.
    if (AAX::Platform::Mutex* mutex = createMutex())
        mLock = std::make_unique<AAX_CDispatchLock>(mutex);
}

AAX_CPacketDispatcher::~AAX_CPacketDispatcher()
{
    {
        // Packets and handlers are destroyed while the lock is held; the lock itself goes only
        // after that, and then the emptied containers.
        DispatchLockGuard guard(mLock.get());
        for (auto& packet : mPackets)
            packet.second.reset();
        for (auto& registration : mRegistrations)
            registration.second.handler.reset();
    }
    mLock.reset();
    mRegistrations.clear();
    mPackets.clear();
}

int32_t AAX_CPacketDispatcher::RegisterPacket(const char* identifier, int32_t fieldIndex,
                                              const AAX_IPacketHandler& handler)
{
    if (fieldIndex < 0)
        return AAX_ERROR_INVALID_FIELD_INDEX;
    DispatchLockGuard guard(mLock.get());
    // The first registration for a field creates its packet; later registrations for the same
    // field share it.
    auto& packet = mPackets[fieldIndex];
    if (packet == nullptr)
        packet = std::make_unique<AAX_CDispatchPacket>(fieldIndex);
    std::unique_ptr<AAX_IPacketHandler> handlerCopy(handler.Copy());
    // The handler is copied, so the caller's handler may be temporary. Registering the same
    // identifier twice adds a second entry, not a replacement.
    mRegistrations.emplace(identifier, Registration{packet.get(), std::move(handlerCopy)});
    return AAX_SUCCESS;
}

int32_t AAX_CPacketDispatcher::MarkDirty(const char* identifier)
{
    DispatchLockGuard guard(mLock.get());
    // An identifier with no registration marks nothing and still succeeds.
    const auto [first, last] = mRegistrations.equal_range(identifier);
    for (auto registration = first; registration != last; ++registration)
        registration->second.packet->SetDirty(true);
    return AAX_SUCCESS;
}

int32_t AAX_CPacketDispatcher::DispatchDirty()
{
    DispatchLockGuard guard(mLock.get());
    int32_t result = AAX_SUCCESS;
    // Registrations are visited in identifier order. A packet shared by several identifiers is
    // filled by the first dirty one, and clearing its flag makes the later ones skip it. A failing
    // handler sends nothing and leaves the result as it was.
    for (auto& [identifier, registration] : mRegistrations)
    {
        AAX_CDispatchPacket& packet = *registration.packet;
        if (!packet.IsDirty())
            continue;
        if (registration.handler->Invoke(identifier.c_str(), packet) == AAX_SUCCESS)
            result = Send(packet);
        packet.SetDirty(false);
    }
    return result;
}

int32_t AAX_CPacketDispatcher::Send(const AAX_CDispatchPacket& packet)
{
    // Without a controller there is no host to send to; the packet is dropped like a failed send.
    if (mController == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    return mController->SendPacket(packet.FieldIndex(), packet.Data(), static_cast<uint32_t>(packet.DataSize()));
}

int32_t AAX_CPacketDispatcher::PostSingleValue(const char* identifier, AAX_CDispatchPacket& packet)
{
    AAX_IParameter* parameter = nullptr;
    // The parameter is found through the effect's virtual QueryParameterObject, so a subclass
    // override decides which object is read.
    if (mEffect == nullptr || mEffect->QueryParameterObject(identifier, &parameter) != AAX_SUCCESS
        || parameter == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    bool flag = false;
    float real = 0.0f;
    int32_t integer = 0;
    double number = 0.0;
    // A parameter that reads as none of bool, float, int32 or double fills nothing and yields
    // AAX_ERROR_NULL_OBJECT.
    if (parameter->ReadBool(flag))
        packet.PutInt32(flag ? 1 : 0);
    else if (parameter->ReadFloat(real))
        packet.PutFloat(real);
    else if (parameter->ReadInt32(integer))
        packet.PutInt32(integer);
    else if (parameter->ReadDouble(number))
        packet.PutDouble(number);
    else
        return AAX_ERROR_NULL_OBJECT;
    return AAX_SUCCESS;
}
