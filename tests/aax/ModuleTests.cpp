/*
 * Loads the built module as a host does and checks what it exports, the SDK version it reports,
 * its unload answer, its lack of a class factory and components, and how startup and shutdown use
 * one or more TestHost instances. The fixture keeps every host made through makeHost alive until
 * TearDown. TearDown shuts the module down and then checks each of those hosts for reference
 * imbalances. A test may therefore leave the module started, and a module that a test already shut
 * down gets shut down a second time.
 */
#include "HostGuid.h"
#include "LoadedModule.h"
#include "SlotCall.h"
#include "TestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;
using vexla::aaxhost::FactoryAnswer;
using vexla::aaxhost::HostOptions;
using vexla::aaxhost::LoadedModule;
using vexla::aaxhost::TestHost;

namespace
{
constexpr int32_t unexpectedFailure = static_cast<int32_t>(0x8000FFFFu);

// Every test loads the built module, as a host does, and leaves it shut down; after the final
// shutdown every host must have all its references back.
class ModuleTest : public testing::Test
{
protected:
    TestHost& makeHost(HostOptions options = {})
    {
        // Hosts are held by unique_ptr, so the reference returned here stays valid when later
        // emplace_back calls grow the vector.
        return *hosts.emplace_back(std::make_unique<TestHost>(std::move(options)));
    }

    void TearDown() override
    {
        // Runs even after a test has called shutdown itself, so a repeated shutdown must also
        // return 0. The reference checks come only after it, once the module has handed back what
        // startup took.
        EXPECT_EQ(module->shutdown(nullptr), 0);
        for (const auto& host : hosts)
            EXPECT_THAT(host->referenceImbalances(), IsEmpty());
    }

    // gtest builds a fresh fixture for each test, so every test loads the module from the path the
    // build defines.
    std::unique_ptr<LoadedModule> module = std::make_unique<LoadedModule>(VEXLA_AAX_MODULE_PATH);

private:
    // TearDown runs before the fixture's members are destroyed, so these hosts still exist when
    // their balances are checked.
    std::vector<std::unique_ptr<TestHost>> hosts;
};
} // namespace

// The balance check every test here ends with sees a reference kept and names the object.
TEST_F(ModuleTest, TheHostsBalanceCheckNamesAnObjectLeftWithAReference)
{
    // A local host, not made through makeHost, so TearDown does not check it; the test checks it
    // itself.
    TestHost host;
    EXPECT_THAT(host.referenceImbalances(), IsEmpty());
    // Slot 1 takes a reference, moving the host unknown from its expected 1 to 2; slot 2 below
    // gives it back.
    vexla::aaxhost::callSlot<uint32_t>(host.unknown(), 1);
    EXPECT_THAT(host.referenceImbalances(), ElementsAre("host unknown holds 2 references, expected 1"));
    vexla::aaxhost::callSlot<uint32_t>(host.unknown(), 2);
    EXPECT_THAT(host.referenceImbalances(), IsEmpty());
}

TEST_F(ModuleTest, ExportsTheEntryPointsAndNothingOfTheLibrary)
{
    for (const char* name : {"ACFGetSDKVersion", "ACFStartup", "ACFShutdown", "ACFCanUnloadNow",
                             "ACFGetClassFactory", "ACFRegisterComponent", "ACFRegisterPlugin"})
        EXPECT_TRUE(module->exports(name)) << name;

    // Library symbols, including the mangled ones, must stay internal to the module.
    EXPECT_FALSE(module->exports("AAXRegisterPlugin"));
    EXPECT_FALSE(module->exports("DescribeEffects"));
    EXPECT_FALSE(module->exports("_Z15DescribeEffectsP15AAX_ICollection"));
    EXPECT_FALSE(module->exports("_Z9hostTraceiPKcz"));
    EXPECT_FALSE(module->exports("activeObjectCount"));
    EXPECT_FALSE(module->exports("globalHostServices"));
}

TEST_F(ModuleTest, ReportsItsSDKVersion)
{
    uint64_t version = 0;
    EXPECT_EQ(module->getSDKVersion(&version), 0);
    EXPECT_EQ(version, 0x0000020300D5E5B4ull);
    // With a null out pointer the call still returns 0 rather than failing.
    EXPECT_EQ(module->getSDKVersion(nullptr), 0) << "a null out pointer is not written through";
}

TEST_F(ModuleTest, FreshModuleMayBeUnloaded)
{
    EXPECT_EQ(module->canUnloadNow(nullptr), 0);
}

TEST_F(ModuleTest, OffersNoClassFactoryAndRegistersNoComponent)
{
    const auto& anyID = vexla::aaxhost::ids::unknown;
    // Starts as its own address, so a non-null pointer shows that the failing call writes null.
    void* factory = &factory;
    EXPECT_EQ(module->getClassFactory(nullptr, &anyID, &anyID, &factory), -20009);
    EXPECT_EQ(factory, nullptr);
    EXPECT_EQ(module->getClassFactory(nullptr, &anyID, &anyID, nullptr), -20009);

    void* component = &component;
    // Registration returns success yet hands back no component.
    EXPECT_EQ(module->registerComponent(nullptr, &anyID, &component), 0);
    EXPECT_EQ(component, nullptr);
    EXPECT_EQ(module->registerComponent(nullptr, &anyID, nullptr), 0);
}

TEST_F(ModuleTest, StartupAndShutdownLeaveEveryHostReferenceBalanced)
{
    TestHost& host = makeHost();
    EXPECT_EQ(module->startup(host.unknown()), 0);
    EXPECT_EQ(host.factory().createdServices().size(), 3u);
    // Holding the three host services does not change the answer canUnloadNow gave on a fresh
    // module.
    EXPECT_EQ(module->canUnloadNow(nullptr), 0);

    EXPECT_EQ(module->shutdown(nullptr), 0);
    EXPECT_THAT(host.referenceImbalances(), IsEmpty());
}

TEST_F(ModuleTest, ShutdownWithoutStartupSucceeds)
{
    EXPECT_EQ(module->shutdown(nullptr), 0);
}

TEST_F(ModuleTest, SecondStartupAfterShutdownBuildsOnTheSecondHost)
{
    TestHost& first = makeHost();
    TestHost& second = makeHost();
    module->startup(first.unknown());
    module->shutdown(nullptr);
    EXPECT_EQ(module->startup(second.unknown()), 0);

    EXPECT_EQ(first.factory().createdServices().size(), 3u);
    EXPECT_EQ(second.factory().createdServices().size(), 3u);
    EXPECT_EQ(module->shutdown(nullptr), 0);
    EXPECT_THAT(first.referenceImbalances(), IsEmpty());
    EXPECT_THAT(second.referenceImbalances(), IsEmpty());
}

TEST_F(ModuleTest, StartupWhileStartedKeepsTheFirstHost)
{
    TestHost& first = makeHost();
    TestHost& second = makeHost();
    module->startup(first.unknown());
    EXPECT_EQ(module->startup(second.unknown()), 0);
    // A startup while already started leaves the second host's factory unqueried, so it creates
    // nothing for the module.
    EXPECT_EQ(second.hostUnknown().factoryQueries(), 0);
    module->shutdown(nullptr);
    EXPECT_THAT(first.referenceImbalances(), IsEmpty());
    EXPECT_THAT(second.referenceImbalances(), IsEmpty());
}

TEST_F(ModuleTest, HostFailuresDuringStartupBecomeUnexpectedFailure)
{
    struct Case
    {
        FactoryAnswer answer;
        int throwingVersion;
        int32_t result;
        size_t servicesCreated;
    };
    // A refusal lets startup succeed with no services; a null grant fails before any service
    // exists; a factory throwing at version 2 fails after one service was made.
    const Case cases[] = {
        {FactoryAnswer::refuse, 0, 0, 0},
        {FactoryAnswer::grantNull, 0, unexpectedFailure, 0},
        {FactoryAnswer::grant, 2, unexpectedFailure, 1},
    };
    for (const auto& c : cases)
    {
        // Each case gets a new host through makeHost, so TearDown checks it again after the final
        // shutdown.
        TestHost& host = makeHost({c.answer, {1, 2, 3}, c.throwingVersion});
        EXPECT_EQ(module->startup(host.unknown()), c.result);
        EXPECT_EQ(host.factory().createdServices().size(), c.servicesCreated);
        // Needed between cases: a startup while started keeps the first host, so without it the
        // next case's host would go unused.
        module->shutdown(nullptr);
        EXPECT_THAT(host.referenceImbalances(), IsEmpty());
    }
}
