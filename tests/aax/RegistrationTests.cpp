/*
 * Drives the plug-in's registration entry, ACFRegisterPlugin, against a recording host from the
 * description fixture, with the fixture's testDescription hook standing in for the plug-in's
 * describe step. Each test builds a host with makeHost, installs a description, calls the entry
 * point and then reads back three things: the result code, the traces logged through
 * services.log(), and what the host's out pointer holds. The host names the objects it hands out
 * and records every call and release. That lets the tests also check the order of the describing
 * calls, and check that references balance once the definition has been given back through its
 * slot 2.
 */
#include "AAX_Exception.h"
#include "AAX_RegisterPlugin.h"
#include "DescriptionTestFixture.h"
#include "SlotCall.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;
using vexla::aaxhost::callSlot;
using vexla::aaxhost::DescriptionOptions;
using vexla::aaxhost::DescriptionTestHost;
using vexla::aaxhost::FactoryAnswer;
using vexla::aaxhost::HostOptions;
using vexla::aaxtest::DescriptionTest;
using vexla::aaxtest::testDescription;

namespace
{
// Trace priorities as the log records them: the first goes with the check that turns a rejected
// result into an exception, the second with the catch at the top of the registration.
constexpr int32_t checkedPriority = 0x4000000;
constexpr int32_t caughtPriority = 0x8000000;

using Traces = std::vector<std::pair<int32_t, std::string>>;

// The two traces of a result that the registration's check turns into an exception.
Traces checkedFailure(const std::string& description)
{
    // A description that returns a nonzero result is checked and thrown, then caught. The check's
    // trace therefore comes before the catch's, both with the same description text.
    return {{checkedPriority, "AAX_CheckedResult - throwing " + description},
            {caughtPriority, "AAXRegisterPlugin exception caught: " + description}};
}

// Exceptions thrown by the description itself never pass through the check, so only the catch is
// traced.
Traces caught(const std::string& description)
{
    return {{caughtPriority, "AAXRegisterPlugin exception caught: " + description}};
}

// Wraps a fixed result as a description, for cases that differ only in what the describe step
// returns.
std::function<int32_t(AAX_ICollection*)> returning(int32_t result)
{
    return [result](AAX_ICollection*) { return result; };
}
} // namespace

TEST_F(DescriptionTest, RegistrationEndsEveryFailureAsAResultAndATrace)
{
    // One registration: the host's options, how its factory answers, the description to run, and
    // the result, traces and out-pointer contents expected.
    struct Case
    {
        std::string name;
        DescriptionOptions options;
        FactoryAnswer factory;
        std::function<int32_t(AAX_ICollection*)> description;
        int32_t result;
        Traces traces;
        std::string definition; // what the host's out pointer holds afterwards
    };
    DescriptionOptions refusingDefinition;
    refusingDefinition.plugInDefinition = false;
    DescriptionOptions withoutCollection;
    withoutCollection.collection = false;
    const auto grant = FactoryAnswer::grant;
    const std::string untouched = "untouched";

    // The out pointer ends in one of three states: "definition/v1" on success, "null" when the
    // host could not supply the definition or the collection, and "untouched" when the failure
    // comes from the description or the factory. A ResultError passes its own code through as the
    // result, here -20035. Other throws, like the null factory, end as -20042, traced with their
    // description or "unknown".
    const Case cases[] = {
        {"description succeeds", {}, grant, returning(0), 0, {}, "definition/v1"},
        {"description returns 1", {}, grant, returning(1), 1, checkedFailure("<unknown error code> (1)"), untouched},
        {"description returns -20004", {}, grant, returning(-20004), -20004,
         checkedFailure("AAX_ERROR_NULL_OBJECT (-20004)"), untouched},
        {"host refuses the definition", refusingDefinition, grant, returning(0), -20004,
         checkedFailure("AAX_ERROR_NULL_OBJECT (-20004)"), "null"},
        {"host has no collection", withoutCollection, grant, returning(0), -20004,
         checkedFailure("AAX_ERROR_NULL_OBJECT (-20004)"), "null"},
        {"factory granted as null", {}, FactoryAnswer::grantNull, returning(0), -20042, caught("unknown"), untouched},
        {"standard exception", {}, grant, [](AAX_ICollection*) -> int32_t { throw std::bad_alloc(); }, -20042,
         caught("std::bad_alloc"), untouched},
        {"library exception", {}, grant,
         [](AAX_ICollection*) -> int32_t { throw AAX::Exception::Any("no effect", "DescribeEffects", "12"); },
         -20042, caught("no effect func:DescribeEffects line:12"), untouched},
        {"result error", {}, grant,
         [](AAX_ICollection*) -> int32_t { throw AAX::Exception::ResultError(-20035); }, -20035,
         caught("AAX_ERROR_DUPLICATE_EFFECT_ID (-20035)"), untouched},
        {"bare code", {}, grant, [](AAX_ICollection*) -> int32_t { throw 17L; }, -20042, caught("unknown"),
         untouched},
    };
    for (const auto& c : cases)
    {
        HostOptions hostOptions;
        hostOptions.factoryAnswer = c.factory;
        DescriptionTestHost& host = makeHost(c.options, hostOptions);
        // Names the out pointer's starting value, &host, "untouched", so nameOf can tell
        // afterwards whether the registration wrote to it.
        host.calls().name(&host, untouched);
        testDescription = c.description;
        // Drops any trace made while building the host, so only this registration's traces are
        // compared.
        services.log().traces.clear();
        void* definition = &host;

        // The out pointer is passed as an IACFUnknown** over a void*, which lets it start out
        // pointing at the host.
        EXPECT_EQ(ACFRegisterPlugin(unknownOf(host), reinterpret_cast<IACFUnknown**>(&definition)), c.result)
            << c.name;

        Traces traces;
        for (const auto& trace : services.log().traces)
            traces.emplace_back(trace.priority, trace.text);
        EXPECT_EQ(traces, c.traces) << c.name;
        EXPECT_EQ(host.calls().nameOf(definition), c.definition) << c.name;
        // Only a real definition is given back through slot 2; the untouched &host and a null
        // pointer are left alone.
        if (definition == host.interfaceOf("definition"))
            callSlot<uint32_t>(definition, 2);
    }
}

TEST_F(DescriptionTest, ANullDefinitionPointerFailsAfterTheDescription)
{
    DescriptionTestHost& host = makeHost();
    int descriptions = 0;
    // The comma expression counts the call and still returns 0, so the description itself
    // succeeds.
    testDescription = [&descriptions](AAX_ICollection*) { return ++descriptions, 0; };

    // The null out pointer is only found after describing. The description has run once, and the
    // failure comes back as -20044 with two traces, the second from the catch.
    EXPECT_EQ(ACFRegisterPlugin(unknownOf(host), nullptr), -20044);
    EXPECT_EQ(descriptions, 1);
    ASSERT_EQ(services.log().traces.size(), 2u);
    EXPECT_EQ(services.log().traces[1].text, "AAXRegisterPlugin exception caught: AAX_ERROR_NULL_ARGUMENT (-20044)");
}

TEST_F(DescriptionTest, RegistrationWithoutAHostUnknownDescribesIntoAnEmptyCollection)
{
    bool described = false;
    testDescription = [&described](AAX_ICollection* collection) {
        // Without a host unknown the registration still builds a collection, but one with no
        // description host. The lambda records that so it can be checked after the call.
        described = collection != nullptr && collection->GetDescriptionHost() == nullptr;
        return 0;
    };
    IACFUnknown* definition = nullptr;
    // -20004 is the same result as when a host has no collection, and the out pointer stays null.
    EXPECT_EQ(ACFRegisterPlugin(nullptr, &definition), -20004);
    EXPECT_TRUE(described);
    EXPECT_EQ(definition, nullptr);
}

TEST_F(DescriptionTest, AFailedRegistrationGivesBackEverythingItMade)
{
    DescriptionTestHost& host = makeHost();
    testDescription = [&](AAX_ICollection* collection) {
        // Makes an effect, its component and that component's property map, plus a map from the
        // collection. None of them is registered, and then the description fails.
        collection->CreateEffectDescriptor()->CreateComponentDescriptor()->CreatePropertyMap();
        collection->CreatePropertyMap();
        return 1;
    };
    // The description's result 1 is what comes back, not -20044, because the failure is reported
    // before the null out pointer would be checked.
    EXPECT_EQ(ACFRegisterPlugin(unknownOf(host), nullptr), 1);
    ASSERT_EQ(services.log().traces.size(), 2u);
    // The collection is released last, and no object is left with more references taken than given
    // back.
    EXPECT_EQ(host.releases().back(), "collection/v1");
    EXPECT_THAT(host.referenceImbalances(), IsEmpty());
}

// A description of one effect as the plug-in layer makes it, reaching the host in its order.
TEST_F(DescriptionTest, TheHostReceivesTheDescribedEffectAndThenTheDefinition)
{
    DescriptionTestHost& host = makeHost();
    // Naming the two addresses makes the recorded calls show them as createEditor and
    // createParameters instead of raw pointers.
    int createParameters = 0;
    int createEditor = 0;
    host.calls().name(&createParameters, "createParameters");
    host.calls().name(&createEditor, "createEditor");
    testDescription = [&](AAX_ICollection* collection) {
        static const AAX_GUID stemFormats = guidFromText("{729DD3E6-D3DC-484C-9169-F064A012601D}");
        // The feature info is held by a unique_ptr, so it is deleted before the description
        // returns.
        std::unique_ptr<AAX_IFeatureInfo> feature(collection->GetDescriptionHost()->GetFeatureInfo(&stemFormats));
        AAX_IEffectDescriptor* effect = collection->CreateEffectDescriptor();
        effect->AppendName("Test Effect");
        effect->AppendCategory(64);
        effect->RegisterProcPointer(&createEditor, 1);
        effect->RegisterProcPointer(&createParameters, 0);
        AAX_IComponentDescriptor* component = effect->CreateComponentDescriptor();
        component->DeclareAudioInput(0);
        AAX_IPropertyMap* properties = component->CreatePropertyMap();
        properties->WriteProperty(51, 0x00010002);
        component->RegisterNativeProcessProc(&createParameters, properties, nullptr, nullptr, nullptr);
        effect->AttachComponent(component);
        collection->RegisterEffect("com.test.effect", effect);
        collection->SetManufacturer("Tester");
        collection->AppendPackageName("Test Effect");
        collection->StorePackageVersion(0x00010001);
        return 0;
    };
    IACFUnknown* definition = nullptr;

    EXPECT_EQ(ACFRegisterPlugin(unknownOf(host), &definition), 0);
    EXPECT_EQ(host.calls().nameOf(definition), "definition/v1");
    std::vector<std::string> described;
    // Slots 0 to 2 and the factory's calls are left out. That keeps only the describing calls, in
    // the order the host received them.
    for (const auto& call : host.calls().calls())
        if (call.slot >= 3 && call.object != "factory")
            described.push_back(call.text());
    // Each entry reads object/version.slot(arguments). The property value 0x00010002 shows as
    // 65538 and the package version 0x00010001 as 65537.
    EXPECT_THAT(described,
                ElementsAre("descriptionHost/v1.3(stem format feature)", "effect1/v1.4(\"Test Effect\")",
                            "effect1/v1.5(64)", "effect1/v1.7(createEditor,1)", "effect1/v1.7(createParameters,0)",
                            "component1/v1.5(0)", "map1/v1.4(51,65538)",
                            "component1/v1.16(createParameters,map1/v3,null,null)",
                            "effect1/v1.3(component1/v1)", "collection/v1.7(\"com.test.effect\",effect1/v1)",
                            "collection/v1.8(\"Tester\")", "collection/v1.9(\"Test Effect\")",
                            "collection/v1.10(65537)"));
    EXPECT_EQ(host.calls().calls().back().text(), "collection/v1.0(plug-in definition)")
        << "the definition is asked for after the description";

    // Gives the definition back so that the balance check sees every reference returned.
    callSlot<uint32_t>(definition, 2);
    EXPECT_THAT(host.referenceImbalances(), IsEmpty());
}
