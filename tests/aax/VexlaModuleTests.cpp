// Our AAX host driving the built Vexla module: loaded with dlopen, started, registered, its
// description checked and its process procedure run on processors of the host's own, then shut
// down.
#include "AlgorithmInstance.h"
#include "ProcessorRuns.h"
#include "VexlaModuleFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using vexla::aaxhost::AlgorithmInstance;
using vexla::aaxhost::DescriptionOptions;
using vexla::aaxhost::DescriptionTestHost;
using vexla::aaxhost::FeatureAnswer;
using vexla::aaxhost::LoadedModule;
using vexla::aaxhost::TestHost;
using namespace vexla::aaxtest;

namespace
{
using FormatPairs = std::vector<std::pair<uint32_t, uint32_t>>;

// The input and output stem formats of the components attached to the effect, in order.
FormatPairs attachedFormats(DescriptionTestHost& host)
{
    // The pairs keep the order of the component numbers, so a test can compare them with an
    // expected list element by element.
    FormatPairs formats;
    const auto attached = host.calls().operationsOn("effect1");
    // The scan stops at the first missing component number, so the host must number components
    // from 1 with no gaps.
    for (int k = 1; host.has("component" + std::to_string(k)); ++k)
    {
        const std::string attachment = "effect1/v1.3(component" + std::to_string(k) + "/v1)";
        // A component the host described but the effect never attached is skipped; this is how a
        // refused stem format drops out of the result.
        if (std::find(attached.begin(), attached.end(), attachment) == attached.end())
            continue;
        const auto& properties = host.object("map" + std::to_string(k)).properties;
        // The first value is read from property 51 and the second from property 52. at() throws
        // std::out_of_range when the map lacks either property, and that fails the test.
        formats.emplace_back(static_cast<uint32_t>(properties.at(inputStemFormatProperty)), static_cast<uint32_t>(properties.at(52)));
    }
    return formats;
}

// A four-character code as the host's log writes the int32 property value.
std::string codeValue(const char* code)
{
    // Packs the four characters big-endian, first character in the top byte. For example, "ABCD"
    // gives 0x41424344, which is 1094861636. The code must have at least four characters.
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(code[i]);
    // The cast to int32_t matters: a code whose first byte is 0x80 or more is logged as a negative
    // number, and the unsigned value would never match it.
    return std::to_string(static_cast<int32_t>(value));
}
} // namespace

TEST_F(VexlaModule, DescribesOneEffectWithAComponentPerChannelConfiguration)
{
    DescriptionTestHost host;
    registerWith(host);

    // ElementsAre checks both the content and the order of every call the module made on the
    // collection, so an extra or reordered call fails the test.
    EXPECT_THAT(host.calls().operationsOn("collection"),
                ElementsAre("collection/v1.7(\"com.orvane.vexla\",effect1/v1)", "collection/v1.8(\"Orvane\")",
                            "collection/v1.9(\"Vexla\")", "collection/v1.9(\"Vexla\")", "collection/v1.10(65537)"));
    // The components are expected to be attached in numbering order, component1 before component2.
    EXPECT_THAT(host.calls().operationsOn("effect"),
                ElementsAre("effect1/v1.4(\"Vexla\")", "effect1/v1.5(64)", "effect1/v1.7(unnamed,1)",
                            "effect1/v1.7(unnamed,0)", "effect1/v1.3(component1/v1)", "effect1/v1.3(component2/v1)"));

    struct Component
    {
        std::string name;
        uint32_t format;
        const char* firstTypeID;
        const char* secondTypeID;
    };
    // Component 1 is expected to be the mono one and component 2 the stereo one, because
    // attachment follows the module's order.
    for (const auto& c : {Component{"1", mono, "Vx11", "vx11"}, Component{"2", stereo, "Vx22", "vx22"}})
    {
        const std::string component = "component" + c.name + "/v1.";
        const std::string map = "map" + c.name + "/v1.4(";
        EXPECT_THAT(host.calls().operationsOn("component" + c.name),
                    ElementsAre(component + "5(0)", component + "6(1)", component + "7(2)", component + "11(3,4,1)",
                                component + "13(4,8,0)", component + "13(5,4,0)", component + "13(6,8,0)",
                                component + "13(7,8,0)",
                                component + "16(unnamed,map" + c.name + "/v3,null,null)"));
        // Properties 51 and 52 are both expected to carry the component's format, so each
        // component keeps its channel layout from input to output.
        EXPECT_THAT(host.calls().operationsOn("map" + c.name),
                    ElementsAre(map + "11," + codeValue("Manu") + ")", map + "12," + codeValue("Vxla") + ")",
                                map + "60,1)", map + "51," + std::to_string(c.format) + ")",
                                map + "52," + std::to_string(c.format) + ")",
                                map + "13," + codeValue(c.firstTypeID) + ")",
                                map + "14," + codeValue(c.secondTypeID) + ")", map + "304,1)"));
    }

    const auto& procedures = host.object("effect1").procPointers;
    // Exactly two procedures are registered. The first has ID 1 (effectGUIProcedure) and the
    // second has ID 0 (effectParametersProcedure); createProcedure looks them up by ID, not by
    // position.
    ASSERT_EQ(procedures.size(), 2u);
    EXPECT_EQ(procedures[0].second, 1u);
    EXPECT_EQ(procedures[1].second, 0u);
    EXPECT_NE(procedures[0].first, nullptr);
    EXPECT_NE(procedures[1].first, nullptr);
    EXPECT_NE(procedures[0].first, procedures[1].first);
    // The mono and the stereo component each run the procedure of their own channel count.
    const auto& monoProcess = host.object("component1").nativeProcessProcs;
    const auto& stereoProcess = host.object("component2").nativeProcessProcs;
    ASSERT_EQ(monoProcess.size(), 1u);
    ASSERT_EQ(stereoProcess.size(), 1u);
    // Each process procedure must differ from both create procedures, so a host cannot mistake one
    // for the other.
    for (const void* process : {monoProcess[0], stereoProcess[0]})
    {
        EXPECT_NE(process, nullptr);
        EXPECT_NE(process, procedures[0].first);
        EXPECT_NE(process, procedures[1].first);
    }
    EXPECT_NE(monoProcess[0], stereoProcess[0]);
}

TEST_F(VexlaModule, LeavesOutTheStemFormatsTheHostDoesNotAccept)
{
    struct Case
    {
        const char* name;
        FeatureAnswer feature;
        int32_t level;
        std::map<int32_t, int32_t> answers;
        FormatPairs components;
    };
    // Answers count only at support level 4 with feature information. With them, 2 or no answer
    // keeps a format, while 0, 1 and 3 drop it. Any other level, or a host without the information
    // or the feature, keeps both formats whatever it answers.
    const Case cases[] = {
        {"no answer for either format", FeatureAnswer::withInformation, 4, {}, {{mono, mono}, {stereo, stereo}}},
        {"both accepted", FeatureAnswer::withInformation, 4, {{mono, 2}, {stereo, 2}}, {{mono, mono}, {stereo, stereo}}},
        {"stereo refused", FeatureAnswer::withInformation, 4, {{mono, 2}, {stereo, 0}}, {{mono, mono}}},
        {"mono refused", FeatureAnswer::withInformation, 4, {{mono, 1}, {stereo, 2}}, {{stereo, stereo}}},
        {"both refused", FeatureAnswer::withInformation, 4, {{mono, 0}, {stereo, 3}}, {}},
        {"answers of another support level", FeatureAnswer::withInformation, 3, {{mono, 0}, {stereo, 0}},
         {{mono, mono}, {stereo, stereo}}},
        {"no feature information", FeatureAnswer::withoutInformation, 4, {{mono, 0}, {stereo, 0}},
         {{mono, mono}, {stereo, stereo}}},
        {"feature unknown", FeatureAnswer::none, 4, {{mono, 0}, {stereo, 0}}, {{mono, mono}, {stereo, stereo}}},
    };
    for (const auto& c : cases)
    {
        // Each case gets a fresh host, while the module started in SetUp serves every
        // registration.
        DescriptionOptions options;
        options.stemFormatFeature = c.feature;
        DescriptionTestHost host(options);
        host.object("feature").level = c.level;
        host.object("featureMap").properties = c.answers;

        registerWith(host);

        EXPECT_EQ(attachedFormats(host), c.components) << c.name;
    }
}

TEST_F(VexlaModule, ItsProcessProcedureRunsTheProcessorOnTheHostsBuffers)
{
    for (const ProcessorSettings& settings : {ProcessorSettings{1, 0, 8.0f, 1}, ProcessorSettings{2, 2, 4.0f, 0}})
    {
        // The procedure is picked by stem format; settings with one channel run the mono
        // component.
        const auto procedure = processProcedure(settings.channels == 1 ? mono : stereo);
        auto processor = preparedProcessor(settings);
        // A second processor, prepared with the same settings, processes the same blocks directly.
        // It gives the expected output without sharing state with the one the procedure drives.
        auto reference = preparedProcessor(settings);
        AlgorithmInstance instance(settings.channels, settings.channels, maxBlockSize);
        instance.setProcessor(processor.get());

        // The seeds run in sequence on both processors, so any state carried between blocks stays
        // in step on both sides.
        for (unsigned seed = 1; seed <= 3; ++seed)
        {
            fillInputsWithNoise(instance, settings.channels, seed);
            const auto expected = processedDirectly(*reference, instance, settings.channels, maxBlockSize);
            vexla::aaxhost::runInstances(procedure, {&instance}, maxBlockSize);
            EXPECT_LE(largestDifference(instance, expected), 1.0e-6f) << settings.channels << " channels";
            // The output must not be near silence; otherwise a match within 1e-6 would prove
            // nothing.
            EXPECT_GT(expected.getMagnitude(0, maxBlockSize), 1.0e-3f);
        }

        // With bypass set, the output must equal the input exactly, sample for sample.
        instance.setBypass(1.0f);
        fillInputsWithNoise(instance, settings.channels, 4);
        vexla::aaxhost::runInstances(procedure, {&instance}, maxBlockSize);
        for (int channel = 0; channel < settings.channels; ++channel)
            EXPECT_EQ(instance.output(channel), instance.input(channel)) << "bypassed, channel " << channel;
    }
}

TEST_F(VexlaModule, ItsCreateProceduresHandOverObjectsThatTheHostsLastReleaseDeletes)
{
    struct Case
    {
        const char* name;
        uint32_t procedure;
    };
    for (const auto& c : {Case{"effect parameters", effectParametersProcedure}, Case{"effect GUI", effectGUIProcedure}})
    {
        // The create procedure takes no arguments and returns the new object.
        void* object = reinterpret_cast<void* (*)()>(createProcedure(c.procedure))();
        ASSERT_NE(object, nullptr) << c.name;
        // canUnloadNow already reports 1 for the object, even before anyone holds a reference to
        // it.
        EXPECT_EQ(module.canUnloadNow(nullptr), 1) << c.name;

        // The object comes with a count of 0: the host's first AddRef takes the first reference.
        EXPECT_EQ(vexla::aaxhost::callSlot<uint32_t>(object, effectSlot::AddRef), 1u) << c.name;
        EXPECT_EQ(vexla::aaxhost::callSlot<uint32_t>(object, effectSlot::AddRef), 2u) << c.name;
        EXPECT_EQ(vexla::aaxhost::callSlot<uint32_t>(object, effectSlot::Release), 1u) << c.name;
        EXPECT_EQ(module.canUnloadNow(nullptr), 1) << c.name;
        // One release per reference taken: the last one deletes the object.
        EXPECT_EQ(vexla::aaxhost::callSlot<uint32_t>(object, effectSlot::Release), 0u) << c.name;
        // Back at 0 once the object is deleted, the state TearDown requires before shutdown.
        EXPECT_EQ(module.canUnloadNow(nullptr), 0) << c.name;
    }
}
