/*
 * Tests of the packet dispatcher, its handler wrapper, the packet buffer and the dispatch lock.
 * Most tests build a ConnectedDispatcher and register packets, either through registerDefault,
 * which sends a registered parameter's value, or with a RecordingHandler, whose call log and
 * call-count payload show which handlers ran and in what order. They then call DispatchDirty and
 * read the packets the host logged. Packets start dirty, so the first pass sends every registered
 * one, and later passes send only packets marked by identifier. Each parameter subclass here
 * leaves one read form working, so a dispatch shows which form the dispatcher takes.
 */
#include "PacketDispatcherFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;
using vexla::aaxhost::PacketRecord;
using vexla::aaxtest::ConnectedDispatcher;
using vexla::aaxtest::makeFloatParameter;

namespace
{
// Notes each identifier it fills a packet for, puts the number of calls so far, and answers
// `result`; `during` runs inside the handler, with the dispatcher's lock held.
class RecordingHandler : public AAX_IPacketHandler
{
public:
    RecordingHandler(std::vector<std::string>& calls, int32_t result, std::function<void()> during = {})
        : mCalls(calls), mResult(result), mDuring(std::move(during))
    {
    }

    // mCalls is a reference, so any copy made here appends to the same vector as the test's
    // original, and that vector must outlive every copy.
    AAX_IPacketHandler* Copy() const override { return new RecordingHandler(*this); }

    int32_t Invoke(const char* identifier, AAX_CDispatchPacket& packet) const override
    {
        mCalls.push_back(identifier);
        if (mDuring)
            mDuring();
        // Puts the count of calls so far, so the tests' expected packet bytes tell which call
        // filled a packet: the first call puts 1, the next 2.
        packet.PutInt32(static_cast<int32_t>(mCalls.size()));
        return mResult;
    }

private:
    std::vector<std::string>& mCalls;
    int32_t mResult;
    std::function<void()> mDuring;
};

// Parameters that offer one value form each, as a dispatcher probes them.
class BoolParameter : public AAX_CParameter<float>
{
public:
    using AAX_CParameter::AAX_CParameter;
    // It still reads as a float too, yet its expected bytes differ from the plain float case, so
    // the dispatcher takes the bool form before the float one.
    bool ReadBool(bool& value) const override
    {
        value = true;
        return true;
    }
};

class Int32OnlyParameter : public AAX_CParameter<float>
{
public:
    using AAX_CParameter::AAX_CParameter;
    // Refusing the float read leaves int32 as the only form this parameter offers.
    bool ReadFloat(float&) const override { return false; }
    bool ReadInt32(int32_t& value) const override
    {
        value = -2;
        return true;
    }
};

class DoubleOnlyParameter : public AAX_CParameter<float>
{
public:
    using AAX_CParameter::AAX_CParameter;
    // Refusing the float read leaves double as the only form this parameter offers.
    bool ReadFloat(float&) const override { return false; }
    bool ReadDouble(double& value) const override
    {
        value = 0.5;
        return true;
    }
};

class UnreadableParameter : public AAX_CParameter<float>
{
public:
    using AAX_CParameter::AAX_CParameter;
    // The base refuses the bool, int32 and double forms, so with the float read refused as well
    // this parameter has no readable value.
    bool ReadFloat(float&) const override { return false; }
};

template <typename ParameterClass>
AAX_IParameter* newParameter(float value)
{
    // Released because the registry it goes to deletes what is still registered when it is
    // destroyed.
    return makeFloatParameter<ParameterClass>("MasterBypassID", value).release();
}

// A mutex creator that gives none, so the dispatcher runs without a lock.
AAX::Platform::Mutex* noMutex()
{
    return nullptr;
}

PacketRecord packet(int32_t fieldIndex, std::vector<uint8_t> bytes)
{
    return {fieldIndex, std::move(bytes)};
}
} // namespace

namespace vexla::aaxhost
{
// Declared in the record's own namespace so that argument-dependent lookup lets gmock's matchers
// compare records and PrintTo show them in failure messages.
bool operator==(const PacketRecord& a, const PacketRecord& b)
{
    return a.fieldIndex == b.fieldIndex && a.bytes == b.bytes;
}

void PrintTo(const PacketRecord& p, std::ostream* out)
{
    *out << "field " << p.fieldIndex << ":";
    for (const uint8_t byte : p.bytes)
        *out << " " << static_cast<int>(byte);
}
} // namespace vexla::aaxhost

TEST(PacketDispatcher, ANewPacketIsSentAtTheFirstDispatchWithTheParametersBytes)
{
    struct Case
    {
        const char* name;
        AAX_IParameter* (*create)(float);
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"float 1.0", &newParameter<AAX_CParameter<float>>, {0x00, 0x00, 0x80, 0x3F}},
        {"bool true", &newParameter<BoolParameter>, {0x01, 0x00, 0x00, 0x00}},
        {"int32 -2", &newParameter<Int32OnlyParameter>, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"double 0.5", &newParameter<DoubleOnlyParameter>, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F}},
    };
    // Each case gets a fresh dispatcher and host, so the packet log holds only that case's sends.
    for (const auto& c : cases)
    {
        ConnectedDispatcher connected;
        connected.effect->registry.Register(c.create(1.0f));
        connected.registerDefault("MasterBypassID", 3);

        // The packet starts dirty, so the first pass sends it with the bytes of whichever form the
        // parameter offers, and the second pass finds it clean.
        EXPECT_EQ(connected.dispatcher.DispatchDirty(), 0) << c.name;
        EXPECT_THAT(connected.host.log().packets, ElementsAre(packet(3, c.bytes))) << c.name;

        EXPECT_EQ(connected.dispatcher.DispatchDirty(), 0) << c.name;
        EXPECT_EQ(connected.host.log().packets.size(), 1u) << c.name << ": a clean packet is not sent again";
    }
}

TEST(PacketDispatcher, ThePacketCarriesTheValueAtTheTimeOfTheDispatch)
{
    ConnectedDispatcher connected;
    AAX_IParameter* bypass = makeFloatParameter("MasterBypassID", 0.0f).release();
    connected.effect->registry.Register(bypass);
    connected.registerDefault("MasterBypassID", 3);
    // Sends the value 0 and leaves the packet clean.
    connected.dispatcher.DispatchDirty();

    // Changing the value alone sends nothing; the packet goes again only after MarkDirty, and then
    // carries the value read at dispatch time, not at marking.
    bypass->SetNormalized(1.0);
    EXPECT_EQ(connected.dispatcher.MarkDirty("MasterBypassID"), 0);
    // An identifier with no registered packet is not an error.
    EXPECT_EQ(connected.dispatcher.MarkDirty("unknown"), 0);
    connected.dispatcher.DispatchDirty();
    EXPECT_THAT(connected.host.log().packets,
                ElementsAre(packet(3, {0, 0, 0, 0}), packet(3, {0x00, 0x00, 0x80, 0x3F})));
}

TEST(PacketDispatcher, APacketWithoutAReadableValueIsNotSent)
{
    ConnectedDispatcher connected;
    connected.effect->registry.Register(newParameter<UnreadableParameter>(1.0f));
    connected.registerDefault("MasterBypassID", 3);
    // unknownID has no parameter in the registry, so its lookup fails too; the pass still returns
    // 0 with nothing sent.
    connected.registerDefault("unknownID", 4);

    EXPECT_EQ(connected.dispatcher.DispatchDirty(), 0);
    EXPECT_THAT(connected.host.log().packets, IsEmpty());
}

TEST(PacketDispatcher, ASharedPacketIsFilledOnceByItsFirstRegistration)
{
    ConnectedDispatcher connected;
    std::vector<std::string> calls;
    // Two identifiers share field index 3; registrations are ordered by identifier, as the later
    // tests show, so A comes first although it is registered second.
    connected.dispatcher.RegisterPacket("B", 3, RecordingHandler(calls, 0));
    connected.dispatcher.RegisterPacket("A", 3, RecordingHandler(calls, 0));
    connected.dispatcher.DispatchDirty();
    calls.clear();
    connected.host.log().packets.clear();

    // Marking B dirties the shared packet, but only A's handler fills it: calls was cleared, so
    // A's is call 1 and the packet holds that count.
    connected.dispatcher.MarkDirty("B");
    EXPECT_EQ(connected.dispatcher.DispatchDirty(), 0);
    EXPECT_THAT(calls, ElementsAre("A"));
    EXPECT_THAT(connected.host.log().packets, ElementsAre(packet(3, {1, 0, 0, 0})));
}

TEST(PacketDispatcher, OneIdentifierMayFeedSeveralPackets)
{
    ConnectedDispatcher connected;
    std::vector<std::string> calls;
    connected.dispatcher.RegisterPacket("gain", 5, RecordingHandler(calls, 0));
    // Equal identifiers keep registration order: field 5 is filled by call 1 and field 2 by call
    // 2.
    connected.dispatcher.RegisterPacket("gain", 2, RecordingHandler(calls, 0));
    connected.dispatcher.DispatchDirty();
    EXPECT_THAT(connected.host.log().packets, ElementsAre(packet(5, {1, 0, 0, 0}), packet(2, {2, 0, 0, 0})))
        << "equal identifiers keep their registration order";
}

TEST(PacketDispatcher, AFailingHandlerLeavesItsPacketCleanAndUnsent)
{
    ConnectedDispatcher connected;
    std::vector<std::string> calls;
    // The handler fails, so the packet is cleaned without being sent; the second pass does not
    // call the handler again, and neither pass reports the handler's error.
    connected.dispatcher.RegisterPacket("gain", 1, RecordingHandler(calls, AAX_ERROR_NULL_OBJECT));

    EXPECT_EQ(connected.dispatcher.DispatchDirty(), 0);
    EXPECT_EQ(connected.dispatcher.DispatchDirty(), 0);
    EXPECT_THAT(calls, ElementsAre("gain")) << "the packet stays clean until it is marked";
    EXPECT_THAT(connected.host.log().packets, IsEmpty());
}

TEST(PacketDispatcher, TheResultIsThatOfTheLastSend)
{
    struct Case
    {
        std::deque<int32_t> sendResults;
        int32_t result;
    };
    // sendResults gives the host's answers to successive sends; handlers run a then b, so in the
    // first case a's send fails and b's succeeds, giving 0, while in the second the failure comes
    // last and is returned.
    const Case cases[] = {{{AAX_ERROR_NULL_OBJECT, 0}, 0}, {{0, AAX_ERROR_NULL_OBJECT}, AAX_ERROR_NULL_OBJECT}};
    for (const auto& c : cases)
    {
        ConnectedDispatcher connected;
        std::vector<std::string> calls;
        connected.dispatcher.RegisterPacket("b", 1, RecordingHandler(calls, 0));
        connected.dispatcher.RegisterPacket("a", 2, RecordingHandler(calls, 0));
        connected.host.log().packetResults = c.sendResults;
        EXPECT_EQ(connected.dispatcher.DispatchDirty(), c.result);
        EXPECT_THAT(calls, ElementsAre("a", "b"));
    }
}

TEST(PacketDispatcher, AHostWithoutControllerFailsTheSend)
{
    // No effect is set on this dispatcher; the recording handler does not need one.
    vexla::aaxhost::TestController host{{{}, {}, false, false, false, {}}};
    AAX_VController controller(static_cast<IACFUnknown*>(host.unknown()));
    AAX_CPacketDispatcher dispatcher;
    dispatcher.mController = &controller;
    std::vector<std::string> calls;
    dispatcher.RegisterPacket("gain", 1, RecordingHandler(calls, 0));
    // The send fails with the null-object error, yet the packet is cleaned, so the next pass has
    // nothing to send and returns 0.
    EXPECT_EQ(dispatcher.DispatchDirty(), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(dispatcher.DispatchDirty(), 0) << "the failed packet is clean";
}

TEST(PacketDispatcher, ANegativeFieldIndexRegistersNothing)
{
    ConnectedDispatcher connected;
    std::vector<std::string> calls;
    // A negative field index is refused, so the later MarkDirty finds no packet and no handler
    // runs.
    EXPECT_EQ(connected.dispatcher.RegisterPacket("gain", -1, RecordingHandler(calls, 0)),
              AAX_ERROR_INVALID_FIELD_INDEX);
    connected.dispatcher.MarkDirty("gain");
    EXPECT_EQ(connected.dispatcher.DispatchDirty(), 0);
    EXPECT_THAT(calls, IsEmpty());
}

TEST(PacketDispatcher, AHandlerMayCallBackIntoTheDispatcherWithOrWithoutAMutex)
{
    // The same checks run with the platform's mutex and with none.
    for (const auto createMutex : {&AAX::Platform::CreateMutex, &noMutex})
    {
        ConnectedDispatcher connected(createMutex);
        std::vector<std::string> calls;
        // While a's handler runs, with the lock held when there is one, it marks b dirty; a nested
        // guard on the same thread neither waits nor releases, so this does not block.
        connected.dispatcher.RegisterPacket("a", 1, RecordingHandler(calls, 0, [&] {
            connected.dispatcher.MarkDirty("b");
        }));
        connected.dispatcher.RegisterPacket("b", 2, RecordingHandler(calls, 0));
        connected.dispatcher.DispatchDirty();
        connected.dispatcher.MarkDirty("a");
        // b comes after a in identifier order, so marking it during a's fill is seen later in the
        // same pass: four sends in all.
        connected.dispatcher.DispatchDirty();
        EXPECT_THAT(calls, ElementsAre("a", "b", "a", "b")) << "b, marked from inside a's handler, goes in the same pass";
        EXPECT_EQ(connected.host.log().packets.size(), 4u);
    }
}

TEST(PacketDispatcher, WithoutAMutexEveryOperationStillWorks)
{
    ConnectedDispatcher connected(&noMutex);
    connected.effect->registry.Register(makeFloatParameter("MasterBypassID", 1.0f));
    connected.registerDefault("MasterBypassID", 3);
    EXPECT_EQ(connected.dispatcher.DispatchDirty(), 0);
    EXPECT_EQ(connected.dispatcher.MarkDirty("MasterBypassID"), 0);
    EXPECT_EQ(connected.dispatcher.DispatchDirty(), 0);
    EXPECT_THAT(connected.host.log().packets,
                ElementsAre(packet(3, {0x00, 0x00, 0x80, 0x3F}), packet(3, {0x00, 0x00, 0x80, 0x3F})));
}

TEST(PacketDispatcher, APassWithNothingDirtySendsNothing)
{
    ConnectedDispatcher connected;
    EXPECT_EQ(connected.dispatcher.DispatchDirty(), 0);
    EXPECT_THAT(connected.host.log().packets, IsEmpty());
}

namespace
{
// Fill belongs to a derived class; the test casts it to the base's callback type, which holds
// because the handler's owner really is a FillingDispatcher.
class FillingDispatcher : public AAX_CPacketDispatcher
{
public:
    int32_t Fill(AAX_CDispatchPacket& packet)
    {
        packet.PutInt32(9);
        return AAX_SUCCESS;
    }
};
} // namespace

TEST(PacketHandler, CallsTheCallbackItWasGivenOrFails)
{
    using Handler = AAX_CPacketHandler<AAX_CPacketDispatcher>;
    FillingDispatcher owner;
    AAX_CDispatchPacket packet(1);

    const Handler unnamed(&owner, static_cast<Handler::PacketCallback>(&FillingDispatcher::Fill));
    // Invoking a copy shows that Copy keeps both the owner and the callback.
    const std::unique_ptr<AAX_IPacketHandler> copy(unnamed.Copy());
    EXPECT_EQ(copy->Invoke("x", packet), AAX_SUCCESS);
    // PutInt32 leaves four bytes of data.
    EXPECT_EQ(packet.DataSize(), 4);
    EXPECT_EQ(packet.Data()[0], 9);

    // A null callback makes Invoke answer the null-object error instead of calling through it.
    const Handler empty(&owner, static_cast<Handler::PacketCallback>(nullptr));
    EXPECT_EQ(empty.Invoke("x", packet), AAX_ERROR_NULL_OBJECT);
}

TEST(DispatchPacket, StartsDirtyWithRoomForTheWidestValueAndTakesEachValuesWidth)
{
    AAX_CDispatchPacket packet(7);
    EXPECT_EQ(packet.FieldIndex(), 7);
    EXPECT_TRUE(packet.IsDirty());
    EXPECT_EQ(packet.DataSize(), 0);
    // Kept to show that later puts reuse the same storage.
    const uint8_t* block = packet.Data();

    // Each put replaces the data and sets its size to the value's width: eight for a double, then
    // four for a float.
    packet.PutDouble(0.5);
    EXPECT_EQ(packet.DataSize(), 8);
    EXPECT_EQ(packet.Data()[7], 0x3F);
    packet.PutFloat(1.0f);
    EXPECT_EQ(packet.DataSize(), 4);
    EXPECT_EQ(packet.Data()[3], 0x3F);
    packet.PutDouble(0.5);
    // The block stays where it was through a narrower and then a wider put, so it is sized for the
    // widest value from the start.
    EXPECT_EQ(packet.Data(), block) << "puts never move the block";
}

TEST(DispatchLock, ANestedGuardNeitherWaitsNorReleases)
{
    AAX_CDispatchLock lock(AAX::Platform::CreateMutex());
    // CurrentThreadID is nonzero, which lets OwnerThread use 0 for a free lock.
    const uint32_t self = AAX::Platform::CurrentThreadID();
    EXPECT_NE(self, 0u);
    {
        DispatchLockGuard outer(&lock);
        EXPECT_EQ(lock.OwnerThread(), self);
        {
            DispatchLockGuard nested(&lock);
            EXPECT_EQ(lock.OwnerThread(), self);
        }
        EXPECT_EQ(lock.OwnerThread(), self) << "only the outermost guard releases";
    }
    EXPECT_EQ(lock.OwnerThread(), 0u);

    uint32_t otherThread = 0;
    uint32_t ownerSeenByOther = 0;
    // Another thread takes the lock after the outer guard freed it, sees itself as the owner, and
    // frees the lock on leaving its scope.
    std::thread([&] {
        otherThread = AAX::Platform::CurrentThreadID();
        DispatchLockGuard guard(&lock);
        ownerSeenByOther = lock.OwnerThread();
    }).join();
    EXPECT_NE(otherThread, 0u);
    EXPECT_NE(otherThread, self);
    EXPECT_EQ(ownerSeenByOther, otherThread);
    EXPECT_EQ(lock.OwnerThread(), 0u);
}
