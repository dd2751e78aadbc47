#pragma once

#include "EffectSlots.h"
#include "HostGuid.h"
#include "SlotCall.h"
#include "TestController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// A Vexla instance as our host holds it, whether the host loaded the module or links the
// plug-in layer itself.
namespace vexla::aaxtest
{
constexpr uint32_t mono = 0x00000001;
constexpr uint32_t stereo = 0x00010002;
constexpr uint32_t controlsChunkID = 0x656C636Bu; // "elck"
constexpr uint32_t stateChunkID = 0x56785374u;    // "VxSt"
constexpr float hostSampleRate = 48000.0f;

// The head of a chunk record as the host lays it out; the chunk's data follows it.
struct ChunkHead
{
    int32_t dataSize;
    int32_t version;
    uint32_t hostFields[3];
    uint32_t chunkID;
    char name[32];
};
static_assert(sizeof(ChunkHead) == 56);

// Makes an object through a create procedure and asks it for the interface, as a host does: the
// object comes with a count of 0, and the granted interface is the host's first reference.
inline void* createAndQuery(void* procedure, const aaxhost::Guid& interfaceID)
{
    void* unknown = reinterpret_cast<void* (*)()>(procedure)();
    if (unknown == nullptr)
        return nullptr;
    void* object = nullptr;
    return hostCall(unknown, 0, &interfaceID, &object) == 0 ? object : nullptr;
}

// One Vexla instance as our host holds it: its effect-parameters object made through the
// registered procedure and connected to a controller that reports the component's stem format
// and the session's sample rate. The host confirms the values the instance asks it to set, as a
// host's automation does.
class ModuleInstance
{
public:
    ModuleInstance(void* createProcedure, uint32_t stemFormat)
        : object(createAndQuery(createProcedure, aaxhost::ids::effectParameters[0]))
    {
        controller.log().sampleRate = hostSampleRate;
        controller.log().stemFormat = stemFormat;
    }

    ~ModuleInstance()
    {
        if (object == nullptr)
            return;
        call(effectSlot::Disconnect);
        EXPECT_EQ(aaxhost::callSlot<uint32_t>(object, effectSlot::Release), 0u);
        EXPECT_THAT(controller.referenceImbalances(), testing::IsEmpty());
    }

    ModuleInstance(const ModuleInstance&) = delete;
    ModuleInstance& operator=(const ModuleInstance&) = delete;

    template <typename... Arguments>
    int32_t call(int slot, Arguments... arguments)
    {
        return hostCall(object, slot, arguments...);
    }

    int32_t connect() { return call(effectSlot::Connect, controller.unknown()); }

    double normalized(const char* identifier)
    {
        double value = -1.0;
        EXPECT_EQ(call(effectSlot::QueryNormalized, identifier, &value), 0) << identifier;
        return value;
    }

    // The host applies every value the instance requested since the last call.
    void confirmRequestedValues()
    {
        auto& automation = controller.log().automation;
        for (; confirmed < automation.size(); ++confirmed)
            if (automation[confirmed].request == aaxhost::AutomationRequest::setValue)
                call(effectSlot::ApplyHostNormalized, automation[confirmed].identifier.c_str(),
                     automation[confirmed].value, 0);
    }

    // The chunk as the host saves it: sized, then filled into a record of that size.
    std::vector<unsigned char> chunk(uint32_t chunkID)
    {
        uint32_t size = 0;
        EXPECT_EQ(call(effectSlot::QueryChunkSize, chunkID, &size), 0);
        std::vector<unsigned char> record(sizeof(ChunkHead) + size);
        auto* head = reinterpret_cast<ChunkHead*>(record.data());
        head->dataSize = static_cast<int32_t>(size);
        head->chunkID = chunkID;
        EXPECT_EQ(call(effectSlot::FillChunk, chunkID, head), 0);
        EXPECT_EQ(head->dataSize, static_cast<int32_t>(size));
        return record;
    }

    int32_t restore(std::vector<unsigned char>& record)
    {
        auto* head = reinterpret_cast<ChunkHead*>(record.data());
        return call(effectSlot::RestoreChunk, head->chunkID, head);
    }

    aaxhost::TestController controller;
    void* object;

private:
    size_t confirmed = 0;
};

inline std::vector<unsigned char> chunkData(const std::vector<unsigned char>& record)
{
    return {record.begin() + sizeof(ChunkHead), record.end()};
}
} // namespace vexla::aaxtest
