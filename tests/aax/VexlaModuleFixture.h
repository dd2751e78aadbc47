#pragma once

#include "AlgorithmContext.h"
#include "DescriptionTestHost.h"
#include "EffectSlots.h"
#include "HostGuid.h"
#include "LoadedModule.h"
#include "SlotCall.h"
#include "TestController.h"
#include "TestHost.h"

#include <juce_events/juce_events.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Our host's side of the built Vexla module: the module started for each test and shut down
// after it, its registration, and the instances it makes through its registered procedures.
namespace vexla::aaxtest
{
constexpr uint32_t mono = 0x00000001;
constexpr uint32_t stereo = 0x00010002;
// The component property that holds the input stem format.
constexpr int32_t inputStemFormatProperty = 51;
constexpr uint32_t controlsChunkID = 0x656C636Bu; // "elck"
constexpr uint32_t stateChunkID = 0x56785374u;    // "VxSt"
constexpr float hostSampleRate = 48000.0f;
constexpr uint32_t effectParametersProcedure = 0;
constexpr uint32_t effectGUIProcedure = 1;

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

// Every test starts the module with a services host of its own and leaves it shut down, with
// nothing live in the module and every services reference back.
class VexlaModule : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(module.startup(services.unknown()), 0); }

    void TearDown() override
    {
        EXPECT_EQ(module.canUnloadNow(nullptr), 0);
        EXPECT_EQ(module.shutdown(nullptr), 0);
        EXPECT_EQ(module.canUnloadNow(nullptr), 0);
        EXPECT_THAT(services.referenceImbalances(), testing::IsEmpty());
    }

    // Registers the module with the host, as a host gives back the definition it received.
    void registerWith(aaxhost::DescriptionTestHost& host)
    {
        void* definition = nullptr;
        ASSERT_EQ(module.registerPlugin(host.unknown(), &definition), 0);
        ASSERT_EQ(host.calls().nameOf(definition), "definition/v1");
        aaxhost::callSlot<uint32_t>(definition, 2);
        EXPECT_THAT(host.referenceImbalances(), testing::IsEmpty());
        EXPECT_THAT(services.log().traces, testing::IsEmpty());
    }

    // The description the module gave when registered with a host that accepts every format.
    aaxhost::DescriptionTestHost& registered()
    {
        if (description == nullptr)
        {
            description = std::make_unique<aaxhost::DescriptionTestHost>();
            registerWith(*description);
        }
        return *description;
    }

    // The create procedure the module registered under the ID.
    void* createProcedure(uint32_t procedureID)
    {
        for (const auto& [procedure, id] : registered().object("effect1").procPointers)
            if (id == procedureID)
                return const_cast<void*>(procedure);
        return nullptr;
    }

    // The process procedure of the component whose input and output have the stem format, as a
    // host runs the instances it made of that component.
    aax::ProcessProcedure processProcedure(uint32_t stemFormat)
    {
        auto& host = registered();
        for (int k = 1; host.has("component" + std::to_string(k)); ++k)
            if (static_cast<uint32_t>(host.object("map" + std::to_string(k)).properties.at(inputStemFormatProperty))
                == stemFormat)
                return reinterpret_cast<aax::ProcessProcedure>(
                    host.object("component" + std::to_string(k)).nativeProcessProcs.at(0));
        return nullptr;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    aaxhost::TestHost services;
    aaxhost::LoadedModule module{VEXLA_AAX_MODULE_PATH};
    std::unique_ptr<aaxhost::DescriptionTestHost> description;
};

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
