/*
 * Tests AAX_VCollection and the descriptors and property maps it creates against
 * DescriptionTestHost. The host logs each call it receives as text such as "effect1/v1.7(...)",
 * giving object, interface version and slot. It returns results the test sets per slot, and the
 * fixture can withhold interfaces, versions or factories. Where no host interface is available,
 * operations return nullObject; where the offered interface version lacks the slot, they return
 * unimplemented. effectCases pairs each effect-descriptor operation with its slot, expected log
 * text and fallback, and several tests share it. Other tests check ID bytes, feature information,
 * release order, reference balance and a factory that grants null.
 */
#include "AAX_IDs.h"
#include "AAX_VCollection.h"
#include "AAX_VFeatureInfo.h"
#include "DescriptionIds.h"
#include "DescriptionTestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;
using vexla::aaxhost::DescriptionOptions;
using vexla::aaxhost::DescriptionTestHost;
using vexla::aaxhost::FeatureAnswer;
using vexla::aaxtest::DescriptionTest;
using vexla::aaxtest::Sentinels;

namespace
{
// Result when no host object backs the call.
constexpr int32_t nullObject = -20004;
// Result when the host object lacks the slot; slot 11 is on effect descriptor version 2, so a host
// offering only version 1 gives this.
constexpr int32_t unimplemented = -20009;

// The library and host GUID types differ, so they are compared byte for byte over the library
// GUID's size.
bool sameBytes(const AAX_GUID& library, const vexla::aaxhost::Guid& host)
{
    return std::memcmp(&library, &host, sizeof(library)) == 0;
}

using EffectCall = std::function<int32_t(AAX_IEffectDescriptor&, AAX_IComponentDescriptor*, AAX_IPropertyMap*,
                                         Sentinels&)>;

// hostSlot keys the host object's results map. hostCall is the single log entry the call must
// produce. fallback is the result when no host backs the call.
struct EffectCase
{
    int hostSlot;
    EffectCall call;
    std::string hostCall;
    int32_t fallback;
};

const std::vector<EffectCase>& effectCases()
{
    // Built once and shared. The generic lambdas ignore the arguments they do not need. Arguments
    // passed by address come from Sentinels, whose addresses the host logs by name ("argument",
    // "processProc").
    static const std::vector<EffectCase> cases{
        {3, [](auto& e, auto* c, auto*, auto&) { return e.AttachComponent(c); }, "effect1/v1.3(component1/v1)",
         nullObject},
        {4, [](auto& e, auto*, auto*, auto&) { return e.AppendName("Vexla"); }, "effect1/v1.4(\"Vexla\")",
         nullObject},
        {5, [](auto& e, auto*, auto*, auto&) { return e.AppendCategory(64); }, "effect1/v1.5(64)", nullObject},
        {6, [](auto& e, auto*, auto*, auto& s) { return e.HostOperation6(&s.argument); },
         "effect1/v1.6(argument)", nullObject},
        {7, [](auto& e, auto*, auto*, auto& s) { return e.RegisterProcPointer(&s.processProc, 1); },
         "effect1/v1.7(processProc,1)", nullObject},
        {8, [](auto& e, auto*, auto* m, auto&) { return e.ApplyProperties(m); }, "effect1/v1.8(map1/v3)",
         nullObject},
        {9, [](auto& e, auto*, auto*, auto& s) { return e.HostOperation9(&s.argument); },
         "effect1/v1.9(argument)", nullObject},
        {10, [](auto& e, auto*, auto* m, auto&) { return e.DescribeMeter(0x4D657472u, "Input", m); },
         "effect1/v1.10(1298494578,\"Input\",map1/v3)", nullObject},
        {11, [](auto& e, auto*, auto*, auto& s) { return e.HostOperation11(&s.argument); },
         "effect1/v2.11(argument)", unimplemented},
    };
    return cases;
}
} // namespace

TEST(DescriptionIDs, MatchWhatTheHostExpects)
{
    namespace host = vexla::aaxhost::ids;
    const std::pair<const AAX_GUID*, const vexla::aaxhost::Guid*> pairs[] = {
        {&AAX::IDs::DescriptionCollectionClass, &host::collectionClass},
        {&AAX::IDs::DescriptionCollection, &host::collection},
        {&AAX::IDs::DescriptionHost, &host::descriptionHost},
        {&AAX::IDs::HostDefinition, &host::hostDefinition},
        {&AAX::IDs::FeatureInformation, &host::featureInformation},
        {&AAX::IDs::PlugInDefinition, &host::plugInDefinition},
        {&AAX::IDs::EffectDescriptorClass, &host::effectDescriptorClass},
        {&AAX::IDs::EffectDescriptorV1, &host::effectDescriptor[0]},
        {&AAX::IDs::EffectDescriptorV2, &host::effectDescriptor[1]},
        {&AAX::IDs::ComponentDescriptorClass, &host::componentDescriptorClass},
        {&AAX::IDs::ComponentDescriptorV1, &host::componentDescriptor[0]},
        {&AAX::IDs::ComponentDescriptorV2, &host::componentDescriptor[1]},
        {&AAX::IDs::ComponentDescriptorV3, &host::componentDescriptor[2]},
        {&AAX::IDs::PropertyMapClass, &host::propertyMapClass},
        {&AAX::IDs::PropertyMapV1, &host::propertyMap[0]},
        {&AAX::IDs::PropertyMapV2, &host::propertyMap[1]},
        {&AAX::IDs::PropertyMapV3, &host::propertyMap[2]},
    };
    // The ID's host name is streamed only when a pair differs.
    for (const auto& [library, expected] : pairs)
        EXPECT_TRUE(sameBytes(*library, *expected)) << host::descriptionIdName(*expected);
}

// Even without a host, the collection and the effect descriptor still create descriptor objects,
// but every operation falls back. Sentinels needs a call log, so it takes one from a separate host
// that the collection never sees.
TEST_F(DescriptionTest, ACollectionWithoutAHostFallsBackEverywhere)
{
    AAX_VCollection collection(nullptr);
    const AAX_VCollection& constCollection = collection;
    int map = 0;

    EXPECT_EQ(collection.SetManufacturer("Orvane"), nullObject);
    EXPECT_EQ(collection.AppendPackageName("Vexla"), nullObject);
    EXPECT_EQ(collection.StorePackageVersion(0x00010001), nullObject);
    EXPECT_EQ(collection.ApplyProperties(nullptr), nullObject);
    EXPECT_EQ(collection.GetDescriptionHost(), nullptr);
    EXPECT_EQ(constCollection.GetDescriptionHost(), nullptr);
    EXPECT_EQ(collection.GetHostDefinition(), nullptr);
    EXPECT_EQ(collection.GetCollectionInterface(), nullptr);
    EXPECT_EQ(collection.CreatePropertyMap(), nullptr);

    AAX_IEffectDescriptor* effect = collection.CreateEffectDescriptor();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(collection.RegisterEffect("com.orvane.vexla", effect), nullObject);
    EXPECT_EQ(effect->CreatePropertyMap(), nullptr);
    AAX_IComponentDescriptor* component = effect->CreateComponentDescriptor();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(static_cast<AAX_VComponentDescriptor*>(component)->HostInterface(), nullptr);
    EXPECT_EQ(component->DeclareAudioInput(0), nullObject);
    EXPECT_EQ(component->HostOperation19(&map), unimplemented);

    Sentinels sentinels(makeHost().calls());
    for (const auto& c : effectCases())
        EXPECT_EQ(c.call(*effect, component, nullptr, sentinels), c.fallback) << c.hostCall;
}

TEST_F(DescriptionTest, CollectionOperationsReachTheHostCollection)
{
    DescriptionTestHost& host = makeHost();
    AAX_VCollection collection(unknownOf(host));
    AAX_IEffectDescriptor* effect = collection.CreateEffectDescriptor();
    AAX_IPropertyMap* map = collection.CreatePropertyMap();
    // Each slot gets a distinct result, so every assertion shows which slot was reached.
    host.object("collection").results = {{7, 71}, {8, 81}, {9, 91}, {10, 101}, {11, 111}};

    EXPECT_EQ(collection.RegisterEffect("com.orvane.vexla", effect), 71);
    EXPECT_EQ(collection.SetManufacturer("Orvane"), 81);
    EXPECT_EQ(collection.AppendPackageName("Vexla"), 91);
    EXPECT_EQ(collection.StorePackageVersion(0x00010001), 101);
    EXPECT_EQ(collection.ApplyProperties(map), 111);
    EXPECT_EQ(collection.ApplyProperties(nullptr), 111);
    // A null effect is refused with nullObject before reaching the host: the log below has six
    // entries, not seven, while a null map for ApplyProperties is passed on as "null".
    EXPECT_EQ(collection.RegisterEffect("com.orvane.vexla", nullptr), nullObject);

    EXPECT_THAT(host.calls().operationsOn("collection/"),
                ElementsAre("collection/v1.7(\"com.orvane.vexla\",effect1/v1)", "collection/v1.8(\"Orvane\")",
                            "collection/v1.9(\"Vexla\")", "collection/v1.10(65537)", "collection/v1.11(map1/v3)",
                            "collection/v1.11(null)"));
    EXPECT_EQ(host.calls().nameOf(collection.GetCollectionInterface()), "collection/v1");
    EXPECT_EQ(host.calls().nameOf(collection.GetHostDefinition()), "hostDefinition/v1");
}

TEST_F(DescriptionTest, EffectOperationsReachTheirHostSlotsOrFallBack)
{
    // Each case uses a new host, so the log holds exactly that one operation.
    for (const auto& c : effectCases())
    {
        DescriptionTestHost& host = makeHost();
        Sentinels sentinels(host.calls());
        AAX_VCollection collection(unknownOf(host));
        AAX_IEffectDescriptor* effect = collection.CreateEffectDescriptor();
        AAX_IComponentDescriptor* component = effect->CreateComponentDescriptor();
        AAX_IPropertyMap* map = effect->CreatePropertyMap();
        // 200 + slot makes each case's expected result unique, such as 203 for AttachComponent.
        host.object("effect1").results[c.hostSlot] = 200 + c.hostSlot;

        EXPECT_EQ(c.call(*effect, component, map, sentinels), 200 + c.hostSlot) << c.hostCall;
        EXPECT_THAT(host.calls().operationsOn("effect1/"), ElementsAre(c.hostCall));

        // A host offering only effect descriptor version 1 answers slots 3 to 10 with its default
        // of 0; slot 11 is on version 2 and falls back to unimplemented.
        DescriptionOptions firstOnly;
        firstOnly.effectDescriptorVersions = {1};
        DescriptionTestHost& older = makeHost(firstOnly);
        Sentinels olderSentinels(older.calls());
        AAX_VCollection olderCollection(unknownOf(older));
        AAX_IEffectDescriptor* olderEffect = olderCollection.CreateEffectDescriptor();
        EXPECT_EQ(c.call(*olderEffect, olderEffect->CreateComponentDescriptor(), nullptr, olderSentinels),
                  c.hostSlot == 11 ? unimplemented : 0)
            << c.hostCall;
    }
}

TEST_F(DescriptionTest, AttachingNoComponentPassesNullToTheHost)
{
    DescriptionTestHost& host = makeHost();
    AAX_VCollection collection(unknownOf(host));
    collection.CreateEffectDescriptor()->AttachComponent(nullptr);
    EXPECT_THAT(host.calls().operationsOn("effect1/"), ElementsAre("effect1/v1.3(null)"));
}

TEST_F(DescriptionTest, TheDescriptionHostAndTheHostDefinitionAreOfferedSeparately)
{
    struct Case
    {
        bool descriptionHost;
        bool hostDefinition;
    };
    // All four combinations, to show that each interface is looked up on its own and that the
    // const overload returns the same pointer.
    for (const auto& c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}})
    {
        DescriptionOptions options;
        options.descriptionHost = c.descriptionHost;
        options.hostDefinition = c.hostDefinition;
        DescriptionTestHost& host = makeHost(options);
        AAX_VCollection collection(unknownOf(host));
        const AAX_VCollection& constCollection = collection;

        EXPECT_EQ(collection.GetDescriptionHost() != nullptr, c.descriptionHost);
        EXPECT_EQ(constCollection.GetDescriptionHost(), collection.GetDescriptionHost());
        EXPECT_EQ(host.calls().nameOf(collection.GetHostDefinition()), c.hostDefinition ? "hostDefinition/v1" : "null");
    }
}

TEST_F(DescriptionTest, FeatureInformationComesFromTheDescriptionHost)
{
    struct Case
    {
        FeatureAnswer answer;
        bool featureProperties;
        bool info;
        int32_t supportResult;
        bool properties;
    };
    // withInformation gives an info object whose support level is the host feature's level (4),
    // with a property map only when featureProperties is set. withoutInformation gives an info
    // whose GetSupportLevel returns nullObject and leaves level at -1. none gives no info at all.
    const Case cases[] = {
        {FeatureAnswer::withInformation, true, true, 0, true},
        {FeatureAnswer::withInformation, false, true, 0, false},
        {FeatureAnswer::withoutInformation, true, true, nullObject, false},
        {FeatureAnswer::none, true, false, 0, false},
    };
    const AAX_GUID stemFormats = guidFromText("{729DD3E6-D3DC-484C-9169-F064A012601D}");
    for (const auto& c : cases)
    {
        DescriptionOptions options;
        options.stemFormatFeature = c.answer;
        options.featureProperties = c.featureProperties;
        DescriptionTestHost& host = makeHost(options);
        // level and the property value 2 are set on the host objects so the checks can tell that
        // the info and its map read them from the host.
        host.object("feature").level = 4;
        host.object("featureMap").properties[0x00010002] = 2;
        AAX_VCollection collection(unknownOf(host));

        std::unique_ptr<AAX_IFeatureInfo> info(collection.GetDescriptionHost()->GetFeatureInfo(&stemFormats));
        EXPECT_THAT(host.calls().operationsOn("descriptionHost/"),
                    ElementsAre("descriptionHost/v1.3(stem format feature)"));
        ASSERT_EQ(info != nullptr, c.info);
        if (!info)
            continue;
        EXPECT_EQ(*info->GetFeatureId(), stemFormats);
        EXPECT_NE(info->GetFeatureId(), &stemFormats) << "the ID is copied";

        int32_t level = -1;
        EXPECT_EQ(info->GetSupportLevel(&level), c.supportResult);
        EXPECT_EQ(level, c.supportResult == 0 ? 4 : -1);

        std::unique_ptr<AAX_IPropertyMap> properties(info->CreateFeatureProperties());
        ASSERT_EQ(properties != nullptr, c.properties);
        if (!properties)
            continue;
        int32_t support = 0;
        EXPECT_TRUE(properties->ReadProperty(0x00010002, &support));
        EXPECT_EQ(support, 2);
        // A property the host map does not hold reads as false.
        EXPECT_FALSE(properties->ReadProperty(0x000D000A, &support));
        EXPECT_EQ(host.calls().nameOf(properties->GetHostInterface()), "featureMap/v3");
        EXPECT_EQ(properties->WriteProperty(51, 0x000D000A), 0) << "the feature's map knows the description host";
    }
}

TEST_F(DescriptionTest, AHostRefusingEverythingLeavesEveryOperationToItsFallback)
{
    // With every interface, version list and the collection withheld, the log may only hold calls
    // below slot 3 or calls to the factory, so no operation reaches a host slot.
    DescriptionOptions options;
    options.collection = false;
    options.descriptionHost = false;
    options.hostDefinition = false;
    options.effectDescriptorVersions = {};
    options.componentDescriptorVersions = {};
    options.propertyMapVersions = {};
    DescriptionTestHost& host = makeHost(options);
    AAX_VCollection collection(unknownOf(host));

    EXPECT_EQ(collection.GetCollectionInterface(), nullptr);
    EXPECT_EQ(collection.SetManufacturer("Orvane"), nullObject);
    AAX_IEffectDescriptor* effect = collection.CreateEffectDescriptor();
    EXPECT_EQ(effect->AppendName("Vexla"), nullObject);
    EXPECT_EQ(effect->HostOperation11(nullptr), unimplemented);
    AAX_IPropertyMap* map = collection.CreatePropertyMap();
    ASSERT_NE(map, nullptr) << "the host has a factory, so an empty map is made";
    EXPECT_EQ(map->GetHostInterface(), nullptr);
    for (const auto& call : host.calls().calls())
        EXPECT_TRUE(call.slot < 3 || call.object == "factory") << call.text();
}

TEST_F(DescriptionTest, ACollectionDeletesWhatItMadeAndReleasesNewestFirstOnce)
{
    // Creates an effect with a component and its map, plus a collection map. Releases from
    // construction are cleared, so the checked list holds only what the collection's destruction
    // releases.
    DescriptionTestHost& host = makeHost();
    {
        AAX_VCollection collection(unknownOf(host));
        AAX_IEffectDescriptor* effect = collection.CreateEffectDescriptor();
        effect->CreateComponentDescriptor()->CreatePropertyMap();
        collection.CreatePropertyMap();
        host.releases().clear();
    }
    // Each map and descriptor is released newest version first, and later-made objects before
    // earlier ones, with the collection last. An empty imbalance list shows that every reference
    // taken was given back.
    EXPECT_THAT(host.releases(),
                ElementsAre("descriptionHost/v1", "map1/v3", "map1/v2", "map1/v1", "component1/v3", "component1/v2",
                            "component1/v1", "effect1/v2", "effect1/v1", "descriptionHost/v1", "map2/v3", "map2/v2",
                            "map2/v1", "hostDefinition/v1", "descriptionHost/v1", "collection/v1"));
    EXPECT_THAT(host.referenceImbalances(), IsEmpty());
}

TEST_F(DescriptionTest, UnregisteredDescriptorsAndTheirMapsAreDeletedToo)
{
    DescriptionTestHost& host = makeHost();
    {
        AAX_VCollection collection(unknownOf(host));
        // Two effects, each with its own map and two components that each duplicate a new
        // collection map. That makes 1 + 2 + 2 = 5 maps per effect, so host names reach effect2,
        // component4 and map10, and none of these objects is registered.
        for (int e = 0; e < 2; ++e)
        {
            AAX_IEffectDescriptor* effect = collection.CreateEffectDescriptor();
            effect->CreatePropertyMap();
            for (int c = 0; c < 2; ++c)
                effect->CreateComponentDescriptor()->DuplicatePropertyMap(collection.CreatePropertyMap());
        }
        EXPECT_TRUE(host.has("effect2") && host.has("component4") && host.has("map10"));
    }
    EXPECT_THAT(host.referenceImbalances(), IsEmpty());
}

TEST_F(DescriptionTest, AFactoryGrantedAsNullMakesConstructionThrowWithoutLeaks)
{
    // The factory grants the request but returns null. Constructing either a collection or a lone
    // effect descriptor must throw an int32_t code; a construction that returns normally is a
    // failure.
    DescriptionTestHost& host = makeHost({}, {vexla::aaxhost::FactoryAnswer::grantNull, {1, 2, 3}, 0});
    for (const auto& construct : std::vector<std::function<void()>>{
             [&] { AAX_VCollection collection(unknownOf(host)); },
             [&] { AAX_VEffectDescriptor effect(unknownOf(host)); }})
    {
        try
        {
            construct();
            ADD_FAILURE() << "a factory granted as null must throw";
        }
        catch (int32_t code)
        {
            EXPECT_EQ(code, static_cast<int32_t>(0x80000005u));
        }
    }
}
