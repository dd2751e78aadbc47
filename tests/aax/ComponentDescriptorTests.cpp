/*
 * Checks how AAX_VComponentDescriptor forwards its calls to the versioned interfaces of a fake
 * description host. The host logs each call as text such as "component1/v1.5(0)", naming the
 * object, the interface version and the slot. Each test builds a host with makeHost and wraps its
 * unknown in a descriptor. It then checks the returned result, the call log filtered by object
 * prefix, and the fallback results when the host offers fewer component versions. Maps the
 * descriptor creates appear on the host as "map1", "map2" and so on, and tests seed their
 * properties on those host objects before the descriptor reads them.
 */
#include "AAX_VComponentDescriptor.h"
#include "DescriptionTestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;
using vexla::aaxhost::DescriptionOptions;
using vexla::aaxhost::DescriptionTestHost;
using vexla::aaxtest::DescriptionTest;
using vexla::aaxtest::Sentinels;

namespace
{
// Builds options that change only the set of component descriptor versions the host offers; an
// empty set gives the fallbackWithoutVersions results below.
DescriptionOptions componentVersions(std::set<int> versions)
{
    DescriptionOptions options;
    options.componentDescriptorVersions = std::move(versions);
    return options;
}

// These are the result codes the tests expect when the descriptor lacks a component interface,
// lacks the version a slot needs, or is given too small an ID array; tracePriority is the priority
// every missing-procedure trace must carry.
constexpr int32_t nullObject = -20004;
constexpr int32_t unimplemented = -20009;
constexpr int32_t bufferOverflow = -20046;
constexpr int32_t tracePriority = 0x08000000;

// The three messages of a manual registration whose procedure properties are missing.
const std::string missingNativeProc =
    "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_NativeProcessProc";
const std::string missingDllFileName =
    "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_TIDLLFileName";
const std::string missingTIProc =
    "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_TIProcessProc";

// A map of another kind, which hands out whatever host interface it is given.
class ForeignMap : public AAX_IPropertyMap
{
public:
    // Keeps the given pointer only to hand it back; the host then logs a call taking this map
    // under that interface's name, for example "featureMap/v2".
    explicit ForeignMap(void* hostInterface) : mHostInterface(static_cast<IACFUnknown*>(hostInterface)) {}

    // Every property operation is a stub that reports false or zero, so a test using this map sees
    // only what the descriptor does with GetHostInterface.
    bool ReadProperty(int32_t, int32_t*) const override { return false; }
    bool ReadPointerProperty(int32_t, const void**) const override { return false; }
    int32_t WriteProperty(int32_t, int32_t) override { return 0; }
    int32_t WritePointerProperty(int32_t, const void*, uint32_t) override { return 0; }
    int32_t WritePointerProperty(int32_t, const void*) override { return 0; }
    int32_t EraseProperty(int32_t) override { return 0; }
    int32_t HostOperation6(const void*) override { return 0; }
    bool HostOperation7(const void*) override { return false; }
    IACFUnknown* GetHostInterface() const override { return mHostInterface; }

private:
    IACFUnknown* mHostInterface;
};
} // namespace

// Each case calls one descriptor method on three hosts: a full host whose component slot answers
// 100 plus the slot number, a host offering no component versions, and a host offering version 1
// only. The expected call text also names the interface version holding the slot, so slot 19 lives
// in v2 and slot 20 in v3.
TEST_F(DescriptionTest, ComponentOperationsReachTheirHostSlotsOrFallBack)
{
    struct Case
    {
        int hostSlot;
        std::function<int32_t(AAX_IComponentDescriptor&, AAX_IPropertyMap*, Sentinels&)> call;
        std::string hostCall;
        int32_t fallbackWithoutVersions;
        int32_t fallbackWithVersionOneOnly;
    };
    // These are static so that the captureless lambdas below can reach them; the host renders the
    // meter IDs in decimal in its call text.
    static const uint32_t meters[] = {0x4D657472u, 0x4D657473u};
    static uint32_t procID = 0;
    static uint32_t procIDs[4] = {};
    // The cases are not in slot order, but each iteration makes fresh hosts, so no case depends on
    // another.
    const Case cases[] = {
        {3, [](auto& c, auto*, auto& s) { return c.HostOperation3(&s.argument); }, "component1/v1.3(argument)",
         nullObject, 0},
        {5, [](auto& c, auto*, auto&) { return c.DeclareAudioInput(0); }, "component1/v1.5(0)", nullObject, 0},
        {6, [](auto& c, auto*, auto&) { return c.DeclareAudioOutput(1); }, "component1/v1.6(1)", nullObject, 0},
        {7, [](auto& c, auto*, auto&) { return c.DeclareBufferLength(2); }, "component1/v1.7(2)", nullObject, 0},
        {8, [](auto& c, auto*, auto& s) { return c.HostOperation8(&s.argument); }, "component1/v1.8(argument)",
         nullObject, 0},
        {9, [](auto& c, auto*, auto& s) { return c.HostOperation9(&s.argument); }, "component1/v1.9(argument)",
         nullObject, 0},
        {10, [](auto& c, auto*, auto&) { return c.DeclareSideChainInput(7); }, "component1/v1.10(7)", nullObject, 0},
        {11, [](auto& c, auto*, auto&) { return c.DeclareDataInput(3, 4, 1); }, "component1/v1.11(3,4,1)",
         nullObject, 0},
        {12, [](auto& c, auto*, auto&) { return c.DeclareAuxiliaryOutput(0, 0x00010002, "Tuner"); },
         "component1/v1.12(0,65538,\"Tuner\")", nullObject, 0},
        {13, [](auto& c, auto*, auto&) { return c.DeclareDataField(5, 4, 0); }, "component1/v1.13(5,4,0)",
         nullObject, 0},
        {19, [](auto& c, auto*, auto& s) { return c.HostOperation19(&s.argument); }, "component1/v2.19(argument)",
         unimplemented, unimplemented},
        {14, [](auto& c, auto*, auto& s) { return c.HostOperation14(&s.argument); }, "component1/v1.14(argument)",
         nullObject, 0},
        {18, [](auto& c, auto*, auto&) { return c.DeclareMeters(6, meters, 2); },
         "component1/v1.18(6,[1298494578,1298494579],2)", nullObject, 0},
        {15, [](auto& c, auto*, auto& s) { return c.HostOperation15(&s.argument); }, "component1/v1.15(argument)",
         nullObject, 0},
        {4, [](auto& c, auto*, auto& s) { return c.HostOperation4(&s.argument); }, "component1/v1.4(argument)",
         nullObject, 0},
        {16,
         [](auto& c, auto* map, auto& s) {
             // The map created by the component appears in the call text as "map1/v3", the map
             // interface version the descriptor hands over.
             return c.RegisterNativeProcessProc(&s.processProc, map, &s.instanceInit, &s.background, &procID);
         },
         "component1/v1.16(processProc,map1/v3,instanceInit,background)", nullObject, 0},
        {17,
         [](auto& c, auto* map, auto& s) {
             return c.RegisterTIProcessProc(&s.dllFileName, &s.tiProcessProc, map, &s.tiInstanceInit,
                                            &s.tiBackground, &procID);
         },
         "component1/v1.17(dllFileName,tiProcessProc,map1/v3,tiInstanceInit,tiBackground)", nullObject, 0},
        {20, [](auto& c, auto* map, auto&) { return c.RegisterProcessProcs(map, procIDs, 4); },
         "component1/v3.20(map1/v3,4)", nullObject, 0},
    };

    for (const auto& c : cases)
    {
        // Slot 16, for example, must return 116, which no fallback code can match, so a pass shows
        // the host's own answer came back.
        const int32_t hostResult = 100 + c.hostSlot;
        DescriptionTestHost& host = makeHost();
        Sentinels sentinels(host.calls());
        AAX_VComponentDescriptor component(unknownOf(host));
        AAX_IPropertyMap* map = component.CreatePropertyMap();
        host.object("component1").results[c.hostSlot] = hostResult;

        EXPECT_EQ(c.call(component, map, sentinels), hostResult) << c.hostCall;
        // Exactly one call reaches the component, so a single descriptor method touches no other
        // slot or version.
        EXPECT_THAT(host.calls().operationsOn("component1/"), ElementsAre(c.hostCall));

        DescriptionTestHost& bare = makeHost(componentVersions({}));
        Sentinels bareSentinels(bare.calls());
        AAX_VComponentDescriptor bareComponent(unknownOf(bare));
        // With no versions every method returns nullObject, except slot 19, which returns
        // unimplemented.
        EXPECT_EQ(c.call(bareComponent, bareComponent.CreatePropertyMap(), bareSentinels), c.fallbackWithoutVersions)
            << c.hostCall;

        DescriptionTestHost& first = makeHost(componentVersions({1}));
        Sentinels firstSentinels(first.calls());
        AAX_VComponentDescriptor firstComponent(unknownOf(first));
        // The v1-only check skips slot 20 because RegisterProcessProcs falls back to manual
        // registration there; RegisteringProcessProceduresDependsOnVersionThree covers that path.
        if (c.hostSlot != 20)
        {
            EXPECT_EQ(c.call(firstComponent, firstComponent.CreatePropertyMap(), firstSentinels),
                      c.fallbackWithVersionOneOnly)
                << c.hostCall;
        }
    }
}

// The descriptor passes each map to the host as that map's GetHostInterface, so a foreign map
// shows under its own interface name; a null map and null init or background procedures show as
// null.
TEST_F(DescriptionTest, MapArgumentsReachTheHostAsTheirHostInterface)
{
    DescriptionTestHost& host = makeHost();
    Sentinels sentinels(host.calls());
    AAX_VComponentDescriptor component(unknownOf(host));
    ForeignMap foreign(host.interfaceOf("featureMap", 2));
    uint32_t procID = 0;

    component.RegisterNativeProcessProc(&sentinels.processProc, &foreign, nullptr, nullptr, &procID);
    component.RegisterNativeProcessProc(&sentinels.processProc, nullptr, nullptr, nullptr, &procID);
    EXPECT_THAT(host.calls().operationsOn("component1/"),
                ElementsAre("component1/v1.16(processProc,featureMap/v2,null,null)",
                            "component1/v1.16(processProc,null,null,null)"));
    // The host hands out registration IDs from 1001, so after two registrations the last one
    // written is 1002.
    EXPECT_EQ(procID, 1002u) << "the host's procedure ID comes back";
}

// With the description host turned off, duplicating creates "map2" and copies map1 into it
// property by property. In the expected copy, IDs 9 and 402 fall outside 10 to 401 and are
// dropped. ID 20 carries both an int32 and a pointer, and only the int32 arrives. The stem format
// under ID 51 is skipped while 52 arrives, and pointer 36 is the only pointer copied.
TEST_F(DescriptionTest, DuplicatingAMapCopiesItsPropertiesFromTenTo401)
{
    DescriptionOptions options;
    options.descriptionHost = false;
    DescriptionTestHost& host = makeHost(options);
    Sentinels sentinels(host.calls());
    AAX_VComponentDescriptor component(unknownOf(host));
    AAX_IPropertyMap* source = component.CreatePropertyMap();
    auto& hostSource = host.object("map1");
    hostSource.properties = {{9, 1}, {10, 2}, {20, 3}, {51, 0x000D000A}, {52, 0x00010002}, {401, 4}, {402, 5}};
    hostSource.pointerProperties = {{20, &sentinels.processProc}, {36, &sentinels.background},
                                    {402, &sentinels.argument}};

    AAX_IPropertyMap* copy = component.DuplicatePropertyMap(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    const auto& hostCopy = host.object("map2");
    EXPECT_EQ(hostCopy.properties, (std::map<int32_t, int32_t>{{10, 2}, {20, 3}, {52, 0x00010002}, {401, 4}}))
        << "an int32 wins over a pointer under the same ID; a stem format the host cannot know is skipped";
    EXPECT_EQ(hostCopy.pointerProperties, (std::map<int32_t, const void*>{{36, &sentinels.background}}));

    // A null source yields null.
    EXPECT_EQ(component.DuplicatePropertyMap(nullptr), nullptr);
}

// When the host offers v3, the descriptor forwards to slot 20 with the map or null and the
// capacity. With versions 1 and 2, a given map leads to manual registration, which returns 0 here
// because the map names no procedures, while a null map gives nullObject. With no versions the
// result is nullObject even with a map.
TEST_F(DescriptionTest, RegisteringProcessProceduresDependsOnVersionThree)
{
    struct Case
    {
        std::set<int> versions;
        bool withMap;
        int32_t result;
        std::vector<std::string> hostCalls;
    };
    const Case cases[] = {
        {{1, 2, 3}, false, 31, {"component1/v3.20(null,2)"}},
        {{1, 2, 3}, true, 31, {"component1/v3.20(map1/v3,2)"}},
        {{1, 2}, false, nullObject, {}},
        {{1, 2}, true, 0, {}},
        {{}, true, nullObject, {}},
    };
    for (const auto& c : cases)
    {
        DescriptionTestHost& host = makeHost(componentVersions(c.versions));
        AAX_VComponentDescriptor component(unknownOf(host));
        AAX_IPropertyMap* map = c.withMap ? component.CreatePropertyMap() : nullptr;
        // With an empty version set the host may have no component object, so the slot result is
        // set only when one exists.
        if (host.has("component1"))
            host.object("component1").results[20] = 31;
        uint32_t procIDs[2] = {7, 7};

        EXPECT_EQ(component.RegisterProcessProcs(map, procIDs, 2), c.result);
        EXPECT_EQ(host.calls().operationsOn("component1/"), c.hostCalls);
    }
}

namespace
{
// Describes one manual registration. properties and withPointers seed map1, capacity is the count
// passed with the three-element array, and componentResults overrides component1's slot answers.
struct ManualCase
{
    std::string name;
    std::map<int32_t, int32_t> properties;
    bool withPointers;
    int32_t capacity;
    std::map<int, int32_t> componentResults;
    int32_t result;
    std::vector<uint32_t> procIDs; // the array after the call; starts as 0xAA in every place
    std::vector<std::string> registrations;
    std::vector<std::string> traces;
};

// Properties 13 and 15 ask for a native and a TI registration; the cases below show property 14
// alone also asks for a native one.
const std::map<int32_t, int32_t> nativeAndTI{{13, 0x56786E31}, {15, 0x56787431}};
const std::string nativeCall = "component1/v1.16(processProc,map1/v3,instanceInit,background)";
const std::string tiCall = "component1/v1.17(dllFileName,tiProcessProc,map1/v3,tiInstanceInit,tiBackground)";

// Picks out, in call order, the calls to slots 16 and 17 on any component1 interface; rfind with
// position 0 acts as a prefix test.
std::vector<std::string> registrationsOf(DescriptionTestHost& host)
{
    std::vector<std::string> registrations;
    for (const auto& call : host.calls().calls())
        if (call.object.rfind("component1/", 0) == 0 && (call.slot == 16 || call.slot == 17))
            registrations.push_back(call.text());
    return registrations;
}
} // namespace

// Each successful registration writes the host's ID into the array, and a 0 end mark follows the
// last. When capacity cannot hold the IDs plus the mark, as with two IDs in 2, the result is
// bufferOverflow and the array stays untouched, though the registrations were already made. A
// failing native registration stops before TI, and a failing TI one still follows the native one.
// In both cases the failure code comes back and the array stays untouched. Missing pointers are
// registered as null, and each missing required one is traced.
TEST_F(DescriptionTest, ManualRegistrationRegistersWhatTheMapNames)
{
    // Marks array elements the descriptor never wrote.
    constexpr uint32_t untouched = 0xAAAAAAAAu;
    const ManualCase cases[] = {
        {"native and TI, room for both", nativeAndTI, true, 3, {}, 0, {1001, 1002, 0}, {nativeCall, tiCall}, {}},
        {"native and TI, no room for the end mark", nativeAndTI, true, 2, {}, bufferOverflow,
         {untouched, untouched, untouched}, {nativeCall, tiCall}, {}},
        {"native type 14 alone", {{14, 1}}, true, 2, {}, 0, {1001, 0, untouched}, {nativeCall}, {}},
        {"TI alone", {{15, 1}}, true, 2, {}, 0, {1001, 0, untouched}, {tiCall}, {}},
        {"nothing to register", {}, true, 1, {}, 0, {0, untouched, untouched}, {}, {}},
        {"nothing, no room", {}, true, 0, {}, bufferOverflow, {untouched, untouched, untouched}, {}, {}},
        {"native fails", nativeAndTI, true, 3, {{16, -5}}, -5, {untouched, untouched, untouched}, {nativeCall}, {}},
        {"TI fails", nativeAndTI, true, 3, {{17, -6}}, -6, {untouched, untouched, untouched}, {nativeCall, tiCall},
         {}},
        {"procedures missing", nativeAndTI, false, 3, {}, 0, {1001, 1002, 0},
         {"component1/v1.16(null,map1/v3,null,null)", "component1/v1.17(null,null,map1/v3,null,null)"},
         {missingNativeProc, missingDllFileName, missingTIProc}},
    };
    for (const auto& c : cases)
    {
        DescriptionTestHost& host = makeHost(componentVersions({1, 2}));
        Sentinels sentinels(host.calls());
        AAX_VComponentDescriptor component(unknownOf(host));
        AAX_IPropertyMap* map = component.CreatePropertyMap();
        auto& hostMap = host.object("map1");
        hostMap.properties = c.properties;
        // Pointer IDs 36 to 42 hold, in order, the native process, init and background procedures,
        // then the DLL file name and the TI process, init and background procedures, as the
        // expected call texts show.
        if (c.withPointers)
            hostMap.pointerProperties = {{36, &sentinels.processProc},   {37, &sentinels.instanceInit},
                                         {38, &sentinels.background},    {39, &sentinels.dllFileName},
                                         {40, &sentinels.tiProcessProc}, {41, &sentinels.tiInstanceInit},
                                         {42, &sentinels.tiBackground}};
        // Replacing the whole results map keeps one case's failures out of the next.
        host.object("component1").results = c.componentResults;
        // Clears traces from setup so only this registration's traces are compared.
        services.log().traces.clear();
        uint32_t procIDs[3] = {untouched, untouched, untouched};

        EXPECT_EQ(component.RegisterProcessProcs(map, procIDs, c.capacity), c.result) << c.name;
        EXPECT_EQ(std::vector<uint32_t>(procIDs, procIDs + 3), c.procIDs) << c.name;
        EXPECT_EQ(registrationsOf(host), c.registrations) << c.name;
        std::vector<std::string> traces;
        for (const auto& trace : services.log().traces)
        {
            EXPECT_EQ(trace.priority, tracePriority);
            traces.push_back(trace.text);
        }
        EXPECT_EQ(traces, c.traces) << c.name;
    }
}

// Properties 13, 14 and 15 are read before anything else on map1. A null array with zero capacity
// succeeds and both registrations are still made, unlike a real array with zero capacity, which
// overflows.
TEST_F(DescriptionTest, ManualRegistrationReadsTheTypesFirstAndWritesNoArrayWhenGivenNone)
{
    DescriptionTestHost& host = makeHost(componentVersions({1, 2}));
    AAX_VComponentDescriptor component(unknownOf(host));
    AAX_IPropertyMap* map = component.CreatePropertyMap();
    host.object("map1").properties = nativeAndTI;

    EXPECT_EQ(component.ManuallyAddProcessProcs(*map, nullptr, 0), 0);
    const auto operations = host.calls().operationsOn("map1/");
    // Guards the slice of the first three operations.
    ASSERT_GE(operations.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(operations.begin(), operations.begin() + 3),
                ElementsAre("map1/v1.3(13)", "map1/v1.3(14)", "map1/v1.3(15)"));
    EXPECT_EQ(registrationsOf(host).size(), 2u);
}

// When map1 carries property 54, the native registration receives a duplicate, "map2", without it,
// while TI always gets map1. If the copy answers -1 from slot 4, the native registration falls
// back to map1 and an assertion is logged. If the copy answers -2 from slot 5, the copy is still
// used and a different assertion is logged.
TEST_F(DescriptionTest, TheNativeRegistrationGetsACopyWithoutTheBufferLength)
{
    struct Case
    {
        std::string name;
        bool bufferLength;
        std::map<int, int32_t> copyResults; // what the copy's host map answers
        std::string registeredMap;
        std::vector<std::pair<int32_t, std::string>> assertions;
    };
    const Case cases[] = {
        {"no buffer length", false, {}, "map1/v3", {}},
        {"buffer length", true, {}, "map2/v3", {}},
        {"the copy did not take it", true, {{4, -1}}, "map1/v3", {{89, "0 != gotPropertySuccess"}}},
        {"the copy cannot lose it", true, {{5, -2}}, "map2/v3",
         {{93, "AAX_SUCCESS == removeNativeAudioBufferLengthResult"}}},
    };
    for (const auto& c : cases)
    {
        DescriptionTestHost& host = makeHost(componentVersions({1, 2}));
        Sentinels sentinels(host.calls());
        // whenMade seeds the copy's answers as soon as "map2" is created, before the descriptor
        // uses it.
        host.whenMade("map2", [&c](vexla::aaxhost::DescriptionObject& copy) { copy.results = c.copyResults; });
        AAX_VComponentDescriptor component(unknownOf(host));
        AAX_IPropertyMap* map = component.CreatePropertyMap();
        host.object("map1").properties = {{13, 1}, {15, 2}, {60, 1}};
        if (c.bufferLength)
            host.object("map1").properties[54] = 512;
        host.object("map1").pointerProperties = {{36, &sentinels.processProc}, {39, &sentinels.dllFileName}};
        services.log().asserts.clear();

        EXPECT_EQ(component.RegisterProcessProcs(map, nullptr, 0), 0) << c.name;
        const auto registrations = registrationsOf(host);
        ASSERT_EQ(registrations.size(), 2u) << c.name;
        EXPECT_EQ(registrations[0], "component1/v1.16(processProc," + c.registeredMap + ",null,null)") << c.name;
        EXPECT_EQ(registrations[1], "component1/v1.17(dllFileName,null,map1/v3,null,null)")
            << c.name << ": the TI registration always gets the given map";
        // When the copy is used unhindered, it holds every original property except 54.
        if (c.registeredMap == "map2/v3" && c.copyResults.empty())
        {
            EXPECT_EQ(host.object("map2").properties, (std::map<int32_t, int32_t>{{13, 1}, {15, 2}, {60, 1}}));
        }

        std::vector<std::pair<int32_t, std::string>> assertions;
        for (const auto& assertion : services.log().asserts)
        {
            // Every logged assertion must come from the descriptor's own source file.
            EXPECT_EQ(assertion.sourceFile, "libs\\aaxlibrary\\source\\aax_vcomponentdescriptor");
            assertions.emplace_back(assertion.line, assertion.condition);
        }
        EXPECT_EQ(assertions, c.assertions) << c.name;
    }
}

// Destroying the descriptor releases the description host first, then the map's interfaces from v3
// down, then the component's from v3 down.
TEST_F(DescriptionTest, AComponentReleasesItsMapsThenItsVersionsNewestFirst)
{
    DescriptionTestHost& host = makeHost();
    {
        AAX_VComponentDescriptor component(unknownOf(host));
        component.CreatePropertyMap();
        // Clearing here leaves only the releases made by the destructor.
        host.releases().clear();
    }
    EXPECT_THAT(host.releases(), ElementsAre("descriptionHost/v1", "map1/v3", "map1/v2", "map1/v1", "component1/v3",
                                             "component1/v2", "component1/v1"));
}

// A refusing factory leaves the descriptor with a null host interface, no maps and nullObject
// results. A factory granting null makes the constructor throw an int32_t code.
TEST_F(DescriptionTest, AComponentWithoutAFactoryHasNoHostInterfaces)
{
    DescriptionTestHost& refusing = makeHost({}, {vexla::aaxhost::FactoryAnswer::refuse, {1, 2, 3}, 0});
    AAX_VComponentDescriptor component(unknownOf(refusing));
    EXPECT_EQ(component.HostInterface(), nullptr);
    EXPECT_EQ(component.CreatePropertyMap(), nullptr);
    EXPECT_EQ(component.DeclareAudioInput(0), nullObject);

    DescriptionTestHost& nullFactory = makeHost({}, {vexla::aaxhost::FactoryAnswer::grantNull, {1, 2, 3}, 0});
    try
    {
        AAX_VComponentDescriptor throwing(unknownOf(nullFactory));
        // Reached only if construction did not throw.
        ADD_FAILURE() << "a factory granted as null must throw";
    }
    catch (int32_t code)
    {
        EXPECT_EQ(code, static_cast<int32_t>(0x80000005u));
    }
}
