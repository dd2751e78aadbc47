#pragma once

#include "AlgorithmContext.h"
#include "DescriptionTestHost.h"
#include "LoadedModule.h"
#include "ModuleInstance.h"
#include "TestHost.h"

#include <juce_events/juce_events.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// Our host's side of the built Vexla module: the module started for each test and shut down
// after it, its registration, and the instances it makes through its registered procedures.
namespace vexla::aaxtest
{
// The component property that holds the input stem format.
constexpr int32_t inputStemFormatProperty = 51;
constexpr uint32_t effectParametersProcedure = 0;
constexpr uint32_t effectGUIProcedure = 1;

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

} // namespace vexla::aaxtest
