/*
 * Tests the library's global host services against a TestHost. Startup obtains the host's factory,
 * creates service versions 1 to 3, gives the factory back, and keeps the versions in
 * globalHostServices until shutdown releases them newest first. hostTrace formats its text and
 * goes to version 1, hostAssert goes to version 3, and HostOperation5 goes to version 2. Missing
 * versions, a refused or null factory, and a failing create each lead to a fallback or a failed
 * startup with every reference returned. Since the services are global, the fixture keeps every
 * host alive and shuts the services down in TearDown before checking references.
 */
#include "AAX_CheckedResult.h"
#include "AAX_Exception.h"
#include "AAX_HostServices.h"
#include "AAX_Results.h"
#include "AAX_VHostServices.h"
#include "ACFEntryPoints.h"
#include "TestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

using testing::IsEmpty;
using vexla::aaxhost::FactoryAnswer;
using vexla::aaxhost::HostOptions;
using vexla::aaxhost::TestHost;

namespace
{
// Presents the test host through the IACFUnknown pointer that ACFStartup and the wrappers take.
IACFUnknown* asUnknown(TestHost& host)
{
    return static_cast<IACFUnknown*>(host.unknown());
}

// The library's services outlive a test unless it shuts them down, so the hosts live in the
// fixture: after the final shutdown every host must have all its references back.
class HostServicesTest : public testing::Test
{
protected:
    // The host lives in the fixture, behind a unique_ptr. So the returned reference stays valid
    // until TearDown, even after later hosts are added.
    TestHost& makeHost(HostOptions options = {})
    {
        return *hosts.emplace_back(std::make_unique<TestHost>(std::move(options)));
    }

    void TearDown() override
    {
        // Runs even when the test already shut down. A shutdown without services returns 0, as
        // ShutdownWithoutStartupDoesNothing shows.
        EXPECT_EQ(ACFShutdown(nullptr), 0);
        for (const auto& host : hosts)
            EXPECT_THAT(host->referenceImbalances(), IsEmpty());
    }

private:
    std::vector<std::unique_ptr<TestHost>> hosts;
};
} // namespace

TEST_F(HostServicesTest, TracesAndAssertionsBeforeStartupAreDropped)
{
    TestHost& host = makeHost();
    // Before startup there are no services, so the trace returns 0 and nothing reaches the host.
    EXPECT_EQ(hostTrace(0x8000000, "lost %d", 1), 0);
    hostAssert("x > 0", "File.cpp", 12);
    EXPECT_THAT(host.log().traces, IsEmpty());
    EXPECT_THAT(host.log().asserts, IsEmpty());
}

TEST_F(HostServicesTest, StartupCreatesTheThreeServiceVersionsThroughTheFactory)
{
    TestHost& host = makeHost();
    ASSERT_EQ(ACFStartup(asUnknown(host)), 0);

    const auto& calls = host.factory().createCalls();
    ASSERT_EQ(calls.size(), 3u);
    // The factory is called once per version, in the order 1, 2, 3. Each call asks for the
    // host-services class with no outer unknown.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(calls[i].hostServicesClass);
        EXPECT_TRUE(calls[i].nullOuterUnknown);
        EXPECT_EQ(calls[i].requestedVersion, i + 1);
    }
    EXPECT_EQ(host.factory().refCount(), 1) << "the factory reference is given back at once";

    ASSERT_EQ(ACFShutdown(nullptr), 0);
    EXPECT_THAT(host.referenceImbalances(), IsEmpty());
}

TEST_F(HostServicesTest, TraceFormatsAndReachesVersionOneWithTheHostsResult)
{
    TestHost& host = makeHost();
    // The trace must return the host's own result, here 7, rather than a value of its own.
    host.log().serviceResult = 7;
    ACFStartup(asUnknown(host));

    EXPECT_EQ(hostTrace(0x8000000, "%s failed: %d", "FillChunk", -333), 7);

    ASSERT_EQ(host.log().traces.size(), 1u);
    const auto& trace = host.log().traces.front();
    EXPECT_EQ(trace.servicesVersion, 1);
    EXPECT_EQ(trace.priority, 0x8000000);
    EXPECT_EQ(trace.text, "FillChunk failed: -333");
}

TEST_F(HostServicesTest, TraceTextIsCutToTheBuffer)
{
    struct Case
    {
        size_t length;
        size_t received;
    };
    // Text of 511 characters or fewer arrives whole, and longer text is cut to 511. The trailing
    // 'z' shows the cut. For example, at length 512 the received text ends in 'a', because
    // substr(0, 511) drops the 'z'.
    const Case cases[] = {{0, 0}, {510, 510}, {511, 511}, {512, 511}, {2000, 511}};

    TestHost& host = makeHost();
    ACFStartup(asUnknown(host));
    for (const auto& c : cases)
    {
        std::string text(c.length, 'a');
        if (!text.empty())
            text.back() = 'z';
        hostTrace(0x8000000, "%s", text.c_str());
        ASSERT_FALSE(host.log().traces.empty());
        EXPECT_EQ(host.log().traces.back().text, text.substr(0, c.received)) << "length " << c.length;
    }
}

TEST_F(HostServicesTest, AssertionReachesVersionThreeWithFlagOneAndTheCallerGoesOn)
{
    TestHost& host = makeHost();
    // The host answers -1, yet hostAssert returns nothing and the test goes on to read the log, so
    // the caller continues after the assertion.
    host.log().serviceResult = -1;
    ACFStartup(asUnknown(host));

    hostAssert("mNumChunkedParameters >= 0", "AAX_CEffectParameters.cpp", 128);

    ASSERT_EQ(host.log().asserts.size(), 1u);
    const auto& assertion = host.log().asserts.front();
    EXPECT_EQ(assertion.servicesVersion, 3);
    EXPECT_EQ(assertion.sourceFile, "AAX_CEffectParameters.cpp");
    EXPECT_EQ(assertion.line, 128);
    EXPECT_EQ(assertion.condition, "mNumChunkedParameters >= 0");
    EXPECT_EQ(assertion.flag, 1);
}

TEST_F(HostServicesTest, OperationFiveIsPassedThroughToVersionTwo)
{
    TestHost& host = makeHost();
    host.log().serviceResult = 5;
    // This wrapper is built straight on the host, with no startup, so only the host's own granted
    // versions matter here.
    AAX_VHostServices services(asUnknown(host));

    EXPECT_EQ(services.HostOperation5(3, 4, "stack"), 5);
    ASSERT_EQ(host.log().operation5Calls.size(), 1u);
    const auto& call = host.log().operation5Calls.front();
    EXPECT_EQ(call.servicesVersion, 2);
    EXPECT_EQ(call.priority, 3);
    EXPECT_EQ(call.secondPriority, 4);
    EXPECT_EQ(call.text, "stack");
}

TEST_F(HostServicesTest, MissingServiceVersionsGiveTheirFallbacks)
{
    // The host grants no service version. Trace and HandleAssert give AAX_ERROR_NULL_OBJECT, while
    // HostOperation5 gives AAX_ERROR_UNIMPLEMENTED.
    TestHost& host = makeHost({FactoryAnswer::grant, {}, 0});
    AAX_VHostServices services(asUnknown(host));

    EXPECT_EQ(services.Trace(1, "t"), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(services.HandleAssert("f", 1, "c", 1), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(services.HostOperation5(1, 2, "t"), AAX_ERROR_UNIMPLEMENTED);
}

TEST_F(HostServicesTest, WithoutVersionOneTracesFailButAssertionsStillGo)
{
    // Version 1 is missing, so tracing fails. Assertions still reach the granted version 3.
    TestHost& host = makeHost({FactoryAnswer::grant, {2, 3}, 0});
    ACFStartup(asUnknown(host));

    EXPECT_EQ(hostTrace(0x8000000, "no trace"), AAX_ERROR_NULL_OBJECT);
    hostAssert("c", "f", 1);
    EXPECT_THAT(host.log().traces, IsEmpty());
    EXPECT_EQ(host.log().asserts.size(), 1u);

    ACFShutdown(nullptr);
    EXPECT_THAT(host.referenceImbalances(), IsEmpty());
}

TEST_F(HostServicesTest, HostWithoutAFactoryGivesServicesWithoutInterfaces)
{
    // A refused factory still lets startup succeed and installs services. Those services have no
    // interfaces, so traces fail and assertions vanish.
    TestHost& host = makeHost({FactoryAnswer::refuse, {1, 2, 3}, 0});
    EXPECT_EQ(ACFStartup(asUnknown(host)), 0);
    ASSERT_NE(globalHostServices, nullptr);

    EXPECT_EQ(hostTrace(0x8000000, "nowhere"), AAX_ERROR_NULL_OBJECT);
    hostAssert("c", "f", 1);
    EXPECT_THAT(host.log().asserts, IsEmpty());
    EXPECT_THAT(host.factory().createCalls(), IsEmpty());

    ACFShutdown(nullptr);
    EXPECT_THAT(host.referenceImbalances(), IsEmpty());
}

TEST_F(HostServicesTest, AFactoryGrantedAsNullFailsStartupAndInstallsNothing)
{
    TestHost& host = makeHost({FactoryAnswer::grantNull, {1, 2, 3}, 0});
    // A factory granted as a null pointer fails startup with ACF_E_UNEXPECTED. Tracing then
    // behaves as before startup and returns 0.
    EXPECT_EQ(ACFStartup(asUnknown(host)), ACF_E_UNEXPECTED);
    EXPECT_EQ(globalHostServices, nullptr);
    EXPECT_EQ(hostTrace(0x8000000, "dropped"), 0);
    EXPECT_THAT(host.referenceImbalances(), IsEmpty());
}

TEST_F(HostServicesTest, AFailingCreateReleasesWhatWasObtained)
{
    TestHost& host = makeHost({FactoryAnswer::grant, {1, 2, 3}, 3});
    EXPECT_EQ(ACFStartup(asUnknown(host)), ACF_E_UNEXPECTED);
    EXPECT_EQ(globalHostServices, nullptr);
    // Startup fails after two services were created. Both of them, and the factory, must be given
    // back.
    EXPECT_EQ(host.factory().createdServices().size(), 2u);
    EXPECT_THAT(host.referenceImbalances(), IsEmpty());
}

TEST_F(HostServicesTest, ShutdownWithoutStartupDoesNothing)
{
    EXPECT_EQ(ACFShutdown(nullptr), 0);
    EXPECT_EQ(globalHostServices, nullptr);
}

TEST_F(HostServicesTest, ASecondStartupKeepsTheFirstServices)
{
    TestHost& first = makeHost();
    TestHost& second = makeHost();
    ACFStartup(asUnknown(first));
    // The second startup succeeds without ever asking its host for a factory, and traces keep
    // going to the first host.
    EXPECT_EQ(ACFStartup(asUnknown(second)), 0);
    EXPECT_EQ(second.hostUnknown().factoryQueries(), 0);

    hostTrace(1, "to the first host");
    EXPECT_EQ(first.log().traces.size(), 1u);
    EXPECT_THAT(second.log().traces, IsEmpty());

    ACFShutdown(nullptr);
    EXPECT_THAT(first.referenceImbalances(), IsEmpty());
    EXPECT_THAT(second.referenceImbalances(), IsEmpty());
}

TEST_F(HostServicesTest, StartupAfterShutdownUsesTheNewHost)
{
    TestHost& first = makeHost();
    TestHost& second = makeHost();
    ACFStartup(asUnknown(first));
    ACFShutdown(nullptr);
    // Shutdown gives back everything obtained from the first host before the second startup
    // begins.
    EXPECT_THAT(first.referenceImbalances(), IsEmpty());

    ACFStartup(asUnknown(second));
    hostTrace(1, "to the second host");
    hostAssert("c", "f", 2);
    EXPECT_THAT(first.log().traces, IsEmpty());
    EXPECT_EQ(second.log().traces.size(), 1u);
    EXPECT_EQ(second.log().asserts.size(), 1u);

    ACFShutdown(nullptr);
    EXPECT_THAT(second.referenceImbalances(), IsEmpty());
}

TEST_F(HostServicesTest, CheckedResultTracesTheErrorBeforeThrowing)
{
    TestHost& host = makeHost();
    ACFStartup(asUnknown(host));

    AAX_CheckedResult result(0, {0});
    // Assigning an error result throws ResultError, but only after a trace at priority 0x4000000
    // that names the error and its number.
    EXPECT_THROW(result = AAX_ERROR_NULL_OBJECT, AAX::Exception::ResultError);

    ASSERT_EQ(host.log().traces.size(), 1u);
    EXPECT_EQ(host.log().traces.front().priority, 0x4000000);
    EXPECT_EQ(host.log().traces.front().text, "AAX_CheckedResult - throwing AAX_ERROR_NULL_OBJECT (-20004)");
}

TEST_F(HostServicesTest, ShutdownReleasesTheServiceVersionsNewestFirst)
{
    TestHost& host = makeHost();
    ACFStartup(asUnknown(host));
    // The service versions are held for the whole time between startup and shutdown.
    ASSERT_THAT(host.releases(), IsEmpty()) << "the services are kept until shutdown";

    ACFShutdown(nullptr);
    EXPECT_THAT(host.releases(), testing::ElementsAre("host services v3", "host services v2", "host services v1"));
}

// The services leave before they let go of the host, so a Release that throws at shutdown is
// traced to no one, least of all to the services being taken apart.
TEST_F(HostServicesTest, AShutdownWhoseHostThrowsOnReleaseTracesNothingToTheServicesItTakesApart)
{
    TestHost& host = makeHost();
    ASSERT_EQ(ACFStartup(asUnknown(host)), 0);
    // Every host Release now throws std::bad_alloc. ACFShutdown must still return 0, without
    // letting the exception out.
    host.log().releaseFailure = std::make_exception_ptr(std::bad_alloc());

    EXPECT_EQ(ACFShutdown(nullptr), 0);
    // Cleared before TearDown's second shutdown and its reference checks.
    host.log().releaseFailure = nullptr;
    EXPECT_EQ(globalHostServices, nullptr);
    std::vector<std::string> traced;
    for (const auto& trace : host.log().traces)
        traced.push_back(trace.text);
    EXPECT_THAT(traced, IsEmpty());
    EXPECT_THAT(host.releases(), testing::ElementsAre("host services v3", "host services v2", "host services v1"));
}
