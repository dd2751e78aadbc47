/*
 * Checks the property-map wrapper against a test host that records each call it gets. Each test
 * builds a host through the fixture's makeHost, with options for which map versions it offers and
 * whether it has a description host, wraps it with CreateFromHost, then compares return values and
 * the operations recorded on map1. A recorded operation reads object/version.slot(arguments), and
 * the host object's results table is keyed by that slot number, which is how tests set what the
 * host answers. Covered are version fallbacks, pointer properties kept in the wrapper when version
 * 3 is missing, writes refused before the host, and release order.
 */
#include "AAX_VPropertyMap.h"
#include "DescriptionTestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;
using vexla::aaxhost::DescriptionOptions;
using vexla::aaxhost::DescriptionTestHost;
using vexla::aaxhost::FactoryAnswer;
using vexla::aaxhost::HostOptions;
using vexla::aaxtest::DescriptionTest;
using vexla::aaxtest::Sentinels;

namespace
{
DescriptionOptions mapVersions(std::set<int> versions, bool descriptionHost = true)
{
    DescriptionOptions options;
    options.propertyMapVersions = std::move(versions);
    options.descriptionHost = descriptionHost;
    return options;
}

// Prints the bits as a signed number, as the host records them: 0xFF9C0000 gives -6553600.
std::string asText(uint32_t value)
{
    return std::to_string(static_cast<int32_t>(value));
}
} // namespace

TEST_F(DescriptionTest, StemFormatsNewerThanTheHostKnowsAreRefusedBeforeReachingIt)
{
    struct Case
    {
        bool descriptionHost;
        int32_t id;
        uint32_t value;
        int32_t result;
    };
    // Only ids 51 and 52 are ever refused, and only without a description host; the same values
    // pass under ids 50 and 53, and every row with the description host passes.
    const Case cases[] = {
        {false, 51, 0x00020003u, 0},
        {false, 51, 0x000C0008u, 0},
        {false, 51, 0x000D000Au, -20039},
        {false, 52, 0x000D000Au, -20039},
        {false, 52, 0x00100001u, -20039},
        {false, 51, 0xFF9C0000u, 0},
        {false, 52, 0xFFFF0000u, 0},
        {false, 51, 0xFF9B0000u, -20039},
        {false, 53, 0x000D000Au, 0},
        {false, 50, 0x000D000Au, 0},
        {true, 51, 0x00020003u, 0},
        {true, 51, 0x000D000Au, 0},
        {true, 52, 0xFF9C0000u, 0},
        {true, 52, 0xFFFF0000u, 0},
    };
    for (const auto& c : cases)
    {
        // A new host for each case keeps one case's recorded operations out of the next.
        DescriptionTestHost& host = makeHost(mapVersions({1, 2, 3}, c.descriptionHost));
        auto map = AAX_VPropertyMap::CreateFromHost(unknownOf(host));
        ASSERT_NE(map, nullptr);
        const auto value = static_cast<int32_t>(c.value);
        const std::string where = std::to_string(c.id) + " = " + asText(c.value) + (c.descriptionHost ? " with" : " without")
                                  + " the description host";

        EXPECT_EQ(map->WriteProperty(c.id, value), c.result) << where;
        const std::vector<std::string> expected{"map1/v1.4(" + std::to_string(c.id) + "," + asText(c.value) + ")"};
        // A refused write must leave no operation on the map at all.
        EXPECT_EQ(host.calls().operationsOn("map1/"), c.result == 0 ? expected : std::vector<std::string>{})
            << where;
    }
}

TEST_F(DescriptionTest, WritesAndErasesReachVersionOneWithTheHostsResult)
{
    DescriptionTestHost& host = makeHost();
    auto map = AAX_VPropertyMap::CreateFromHost(unknownOf(host));
    // Slot 4 answers -7 and slot 5 answers 9; the wrapper hands these results back unchanged.
    host.object("map1").results = {{4, -7}, {5, 9}};

    EXPECT_EQ(map->WriteProperty(11, 0x4D616E75), -7);
    EXPECT_EQ(map->EraseProperty(11), 9);
    // Set on the host side, so the read below must go to the host; the missing id 61 still makes a
    // call and returns false.
    host.object("map1").properties[60] = 1;
    int32_t value = 0;
    EXPECT_TRUE(map->ReadProperty(60, &value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(map->ReadProperty(61, &value));
    EXPECT_THAT(host.calls().operationsOn("map1/"),
                ElementsAre("map1/v1.4(11,1298230901)", "map1/v1.5(11)", "map1/v1.3(60)", "map1/v1.3(61)"));
}

TEST_F(DescriptionTest, WithoutVersionThreeTheMapKeepsTheSevenPointerPropertiesItself)
{
    DescriptionTestHost& host = makeHost(mapVersions({1, 2}));
    auto map = AAX_VPropertyMap::CreateFromHost(unknownOf(host));
    int first = 0;
    int second = 0;

    // Seven ids, 36 to 42, are kept; any id outside gets -20009, and nothing reaches the host, as
    // the final check shows.
    for (int32_t id = 36; id <= 42; ++id)
        EXPECT_EQ(map->WritePointerProperty(id, &first), 0) << id;
    for (int32_t id : {35, 43, 0, 200})
        EXPECT_EQ(map->WritePointerProperty(id, &first), -20009) << id;
    EXPECT_EQ(map->WritePointerProperty(36, &second), 0) << "a later write replaces the pointer";

    const void* read = nullptr;
    EXPECT_TRUE(map->ReadPointerProperty(36, &read));
    EXPECT_EQ(read, &second);
    EXPECT_TRUE(map->ReadPointerProperty(42, &read));
    EXPECT_EQ(read, &first);
    // A null out pointer reads as false even for an id that is held.
    EXPECT_FALSE(map->ReadPointerProperty(36, nullptr));
    read = &host;
    EXPECT_FALSE(map->ReadPointerProperty(35, &read));
    EXPECT_EQ(read, &host) << "a missing property leaves the out pointer alone";
    EXPECT_THAT(host.calls().operationsOn("map1/"), IsEmpty());
}

TEST_F(DescriptionTest, WithVersionThreePointerPropertiesGoToTheHost)
{
    DescriptionTestHost& host = makeHost();
    Sentinels sentinels(host.calls());
    auto map = AAX_VPropertyMap::CreateFromHost(unknownOf(host));
    // Slot 9 is the pointer write on version 3; its answer 5 is returned as is.
    host.object("map1").results[9] = 5;

    EXPECT_EQ(map->WritePointerProperty(35, &sentinels.processProc), 5);
    // Placed on the host, so a true read can only come from asking version 3.
    host.object("map1").pointerProperties[36] = &sentinels.background;
    const void* read = nullptr;
    EXPECT_TRUE(map->ReadPointerProperty(36, &read));
    EXPECT_EQ(read, &sentinels.background);
    EXPECT_THAT(host.calls().operationsOn("map1/"), ElementsAre("map1/v3.9(35,processProc)", "map1/v3.8(36)"));
}

TEST_F(DescriptionTest, TheSizedPointerWriteBehavesAsTheUnsizedOne)
{
    // Two version sets times three sizes: six pairs of hosts, one driven through the sized write
    // and one through the plain one; the size, even 0 or the largest value, must make no
    // difference.
    for (const auto& versions : {std::set<int>{1, 2}, std::set<int>{1, 2, 3}})
        for (uint32_t size : {0u, 8u, 0xFFFFFFFFu})
        {
            DescriptionTestHost& sizedHost = makeHost(mapVersions(versions));
            DescriptionTestHost& plainHost = makeHost(mapVersions(versions));
            Sentinels sized(sizedHost.calls());
            Sentinels plain(plainHost.calls());
            auto sizedMap = AAX_VPropertyMap::CreateFromHost(unknownOf(sizedHost));
            auto plainMap = AAX_VPropertyMap::CreateFromHost(unknownOf(plainHost));

            // 36 is one of the ids the wrapper keeps without version 3, 43 is not, so both paths
            // are compared.
            for (int32_t id : {36, 43})
            {
                EXPECT_EQ(sizedMap->WritePointerProperty(id, &sized.processProc, size),
                          plainMap->WritePointerProperty(id, &plain.processProc))
                    << "size " << size << ", id " << id;
                const void* sizedRead = nullptr;
                const void* plainRead = nullptr;
                EXPECT_EQ(sizedMap->ReadPointerProperty(id, &sizedRead), plainMap->ReadPointerProperty(id, &plainRead));
                EXPECT_EQ(sizedRead == &sized.processProc, plainRead == &plain.processProc);
            }
            // The sequence of host calls must be the same too, not only the results.
            EXPECT_EQ(sizedHost.calls().operationsOn("map1/"), plainHost.calls().operationsOn("map1/"));
        }
}

TEST_F(DescriptionTest, MissingMapVersionsGiveTheirFallbacksWithoutCallingTheHost)
{
    struct Case
    {
        std::set<int> versions;
        bool read;
        int32_t write;
        int32_t erase;
        int32_t operation6;
        bool operation7;
        std::string hostInterface;
    };
    // Each row gives read, write, erase and the two pass-through operations, then which map
    // version GetHostInterface gives. With no version all fall back; version 1 carries read, write
    // and erase; operations 6 and 7 need version 2; the interface named is the newest version
    // offered.
    const Case cases[] = {
        {{}, false, -20004, -20004, -20009, false, "null"},
        {{1}, true, 0, 0, -20009, false, "map1/v1"},
        {{1, 2}, true, 0, 0, 0, true, "map1/v2"},
        {{1, 3}, true, 0, 0, -20009, false, "map1/v3"},
        {{1, 2, 3}, true, 0, 0, 0, true, "map1/v3"},
    };
    for (const auto& c : cases)
    {
        DescriptionTestHost& host = makeHost(mapVersions(c.versions));
        Sentinels sentinels(host.calls());
        auto map = AAX_VPropertyMap::CreateFromHost(unknownOf(host));
        ASSERT_NE(map, nullptr) << "a host that makes no map still gives an empty wrapper";
        // With no versions offered there may be no map object to put the property on, hence the
        // check.
        if (host.has("map1"))
            host.object("map1").properties[70] = 3;

        int32_t value = 0;
        EXPECT_EQ(map->ReadProperty(70, &value), c.read);
        EXPECT_EQ(map->WriteProperty(70, 4), c.write);
        EXPECT_EQ(map->EraseProperty(70), c.erase);
        EXPECT_EQ(map->HostOperation6(&sentinels.argument), c.operation6);
        EXPECT_EQ(map->HostOperation7(&sentinels.argument), c.operation7);
        EXPECT_EQ(host.calls().nameOf(map->GetHostInterface()), c.hostInterface);
    }
}

TEST_F(DescriptionTest, PassThroughOperationsReachVersionTwo)
{
    DescriptionTestHost& host = makeHost();
    Sentinels sentinels(host.calls());
    auto map = AAX_VPropertyMap::CreateFromHost(unknownOf(host));
    host.object("map1").results[6] = 12;
    host.object("map1").operation7Answer = false;

    EXPECT_EQ(map->HostOperation6(&sentinels.argument), 12);
    EXPECT_FALSE(map->HostOperation7(&sentinels.processProc));
    EXPECT_THAT(host.calls().operationsOn("map1/"), ElementsAre("map1/v2.6(argument)", "map1/v2.7(processProc)"));
}

TEST_F(DescriptionTest, MapsComeOnlyFromAHostWithAFactory)
{
    EXPECT_EQ(AAX_VPropertyMap::CreateFromHost(nullptr), nullptr);

    // A refused factory gives no wrapper, while a factory granted as null gives an empty one.
    DescriptionTestHost& refusing = makeHost({}, HostOptions{FactoryAnswer::refuse, {1, 2, 3}, 0});
    EXPECT_EQ(AAX_VPropertyMap::CreateFromHost(unknownOf(refusing)), nullptr);

    DescriptionTestHost& nullFactory = makeHost({}, HostOptions{FactoryAnswer::grantNull, {1, 2, 3}, 0});
    auto empty = AAX_VPropertyMap::CreateFromHost(unknownOf(nullFactory));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetHostInterface(), nullptr);
    EXPECT_EQ(empty->WriteProperty(51, 0x000D000A), -20039) << "without a factory no description host was found";
}

TEST_F(DescriptionTest, TheDescriptionHostIsLookedForInItsOrder)
{
    DescriptionTestHost& host = makeHost(mapVersions({1, 2, 3}, false));
    auto map = AAX_VPropertyMap::CreateFromHost(unknownOf(host));

    std::vector<std::string> lookups;
    // Lookups are slot 0 calls asking for the description host; the object each was made on is
    // kept in order.
    for (const auto& call : host.calls().calls())
        if (call.slot == 0 && call.arguments == "description host")
            lookups.push_back(call.object);
    EXPECT_THAT(lookups, ElementsAre("map1/v2", "map1/v3", "map1/v1"))
        << "after the host unknown and the factory, which do not answer here";
}

TEST_F(DescriptionTest, ADestroyedMapReleasesTheDescriptionHostThenItsVersionsNewestFirst)
{
    DescriptionTestHost& host = makeHost();
    auto map = AAX_VPropertyMap::CreateFromHost(unknownOf(host));
    // Releases made while creating the map are dropped, so only those from destruction are
    // compared.
    host.releases().clear();

    map.reset();
    EXPECT_THAT(host.releases(), ElementsAre("descriptionHost/v1", "map1/v3", "map1/v2", "map1/v1"));
}
