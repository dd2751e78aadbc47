/*
 * Tests an effect-parameters object by hosting it in a test host and checking what the host sees.
 * Each test builds a HostedEffect, connects it to a test controller and then drives the object
 * through numbered slots with hosted.call. It checks the results, the outputs, and the
 * controller's log of automation requests, packets, calls, releases and reference counts. Nearly
 * every test needs connect to succeed before any other slot is called. The lifetime tests also
 * check that Disconnect and release unregister every parameter and give back every host reference
 * in a set order.
 */
#include "AAX_CString.h"
#include "AAX_Results.h"
#include "ACFEntryPoints.h"
#include "HostPageTable.h"
#include "HostedEffect.h"
#include "ParameterFixtures.h"
#include "TestHost.h"
#include "ValueKindParameter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;
using vexla::aaxhost::AutomationRecord;
using vexla::aaxhost::AutomationRequest;
using vexla::aaxhost::ControlLog;
using vexla::aaxtest::HostedEffect;
using vexla::aaxtest::makeFloatParameter;
using vexla::aaxtest::SampleEffectParameters;
using vexla::aaxtest::ValueKindParameter;
namespace slot = vexla::aaxtest::effectSlot;

namespace
{
// Sentinel written into outputs before a call, so a value still equal to 99 afterwards proves the
// call left that output alone.
constexpr double untouched = 99.0;

// Collects, in log order, the value of every setValue automation request for one identifier. A
// nudge shows up here because it asks the host instead of writing the value itself.
std::vector<double> setValueRequests(const ControlLog& log, const std::string& identifier)
{
    std::vector<double> values;
    for (const AutomationRecord& record : log.automation)
        if (record.request == AutomationRequest::setValue && record.identifier == identifier)
            values.push_back(record.value);
    return values;
}

// Counts the log entries of one request kind across all identifiers. For example, the three
// parameters registered at connect give 3 registerParameter entries.
int countRequests(const ControlLog& log, AutomationRequest request)
{
    int count = 0;
    for (const AutomationRecord& record : log.automation)
        count += record.request == request ? 1 : 0;
    return count;
}
} // namespace

// The default sample effect registers three parameters, one of which is the master bypass.
TEST(EffectParametersConnect, RegistersTheParametersAndLeavesTheMasterBypassOutOfTheChunk)
{
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);

    // Connect runs the effect's initialisation exactly once and installs the host wrappers before
    // this point.
    EXPECT_EQ(hosted.effect->initializeCalls, 1);
    EXPECT_TRUE(hosted.effect->hasHostWrappers());
    // Preset to -1 so that a call which writes nothing cannot match the expected 3.
    int32_t count = -1;
    EXPECT_EQ(hosted.call(slot::CountParameters, &count), AAX_SUCCESS);
    EXPECT_EQ(count, 3);
    AAX_CString bypass("untouched");
    EXPECT_EQ(hosted.call(slot::QueryMasterBypassID, &bypass), AAX_SUCCESS);
    EXPECT_STREQ(bypass.Text(), "MasterBypassID");
    // The bypass identifier is the only one kept out of the chunk, so the chunked count is the 3
    // registered parameters minus 1, which is 2.
    EXPECT_THAT(hosted.effect->unchunkedParameterIDs(), ElementsAre("MasterBypassID"));
    EXPECT_EQ(hosted.effect->numChunkedParameters(), 2);
    EXPECT_EQ(countRequests(hosted.controller.log(), AutomationRequest::registerParameter), 3)
        << "the parameters are registered with the host's automation delegate";
}

TEST(EffectParametersConnect, WithoutMasterBypassTheEmptyIdentifierIsLeftOut)
{
    // Two parameters and no bypass, so the bypass query answers with an empty identifier.
    HostedEffect hosted(SampleEffectParameters::withoutBypass({"Gain", "Bass"}));
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);

    AAX_CString bypass("untouched");
    hosted.call(slot::QueryMasterBypassID, &bypass);
    EXPECT_STREQ(bypass.Text(), "");
    // The empty identifier is still recorded as unchunked even though it names no registered
    // parameter, so 2 parameters give 2 - 1 = 1 chunked parameter.
    EXPECT_THAT(hosted.effect->unchunkedParameterIDs(), ElementsAre(""));
    EXPECT_EQ(hosted.effect->numChunkedParameters(), 1) << "the parameter count minus one";
}

TEST(EffectParametersConnect, AFailingInitialisationEndsConnectAndKeepsTheWrappers)
{
    // These options make the fixture's initialisation fail with AAX_ERROR_PLUGIN_NULL_PARAMETER,
    // and connect returns that same result.
    HostedEffect hosted({{"Gain"}, true, {}, AAX_ERROR_PLUGIN_NULL_PARAMETER});
    EXPECT_EQ(hosted.connect(), AAX_ERROR_PLUGIN_NULL_PARAMETER);

    // Connect stops before the chunk bookkeeping, so both the unchunked list and the count stay at
    // their empty starting values.
    EXPECT_THAT(hosted.effect->unchunkedParameterIDs(), IsEmpty());
    EXPECT_EQ(hosted.effect->numChunkedParameters(), 0);
    EXPECT_TRUE(hosted.effect->hasHostWrappers());
    // The wrappers created before the failure are still held until release, and the imbalance
    // check shows that release gives all of their references back.
    hosted.release();
    EXPECT_THAT(hosted.controller.referenceImbalances(), IsEmpty());
}

// Without the bypass's identifier the chunk would carry the bypass: the failure is the answer.
TEST(EffectParametersConnect, AFailingMasterBypassQueryEndsConnectWithItsResult)
{
    // Only the bypass query fails here; initialisation itself succeeds.
    SampleEffectParameters::Options options;
    options.masterBypassQueryResult = AAX_ERROR_UNKNOWN_EXCEPTION;
    HostedEffect hosted(options);
    EXPECT_EQ(hosted.connect(), AAX_ERROR_UNKNOWN_EXCEPTION);

    // As with a failed initialisation, the chunk bookkeeping is never reached.
    EXPECT_THAT(hosted.effect->unchunkedParameterIDs(), IsEmpty());
    EXPECT_EQ(hosted.effect->numChunkedParameters(), 0);
    hosted.release();
    EXPECT_THAT(hosted.controller.referenceImbalances(), IsEmpty());
}

TEST(EffectParametersConnect, ANegativeChunkedCountIsAssertedAndKept)
{
    // Installs host services whose log collects the assertion checked below.
    vexla::aaxtest::ServicesInstalled services;
    // With these options the chunked count works out below zero.
    HostedEffect hosted({{"Gain"}, false, {"Treble", "Mid"}, AAX_SUCCESS});
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);

    // Connect still succeeds and the negative value is stored as it is; the only trace of the
    // problem is the single logged assertion.
    EXPECT_EQ(hosted.effect->numChunkedParameters(), 1 - 3);
    const auto& asserts = services.host.log().asserts;
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].condition, "mNumChunkedParameters >= 0");
    EXPECT_EQ(asserts[0].line, 128);
}

TEST(EffectParametersConnect, ASecondConnectIsRefusedAndChangesNothing)
{
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
    vexla::aaxhost::TestController otherController;

    // The instance is already bound to hosted.controller, so connecting a second controller fails
    // before that controller is called or referenced.
    EXPECT_EQ(hosted.call(slot::Connect, otherController.unknown()), AAX_ERROR_ACF_ERROR);
    EXPECT_EQ(hosted.effect->initializeCalls, 1);
    int32_t count = -1;
    // The parameter registry from the first connect is untouched, so it still holds 3 parameters.
    hosted.call(slot::CountParameters, &count);
    EXPECT_EQ(count, 3);
    EXPECT_THAT(otherController.log().calls, IsEmpty());
    EXPECT_THAT(otherController.referenceImbalances(), IsEmpty()) << "no reference taken on the second controller";

    // After a disconnect the instance may be connected again.
    EXPECT_EQ(hosted.call(slot::Disconnect), AAX_SUCCESS);
    EXPECT_EQ(hosted.call(slot::Connect, otherController.unknown()), AAX_SUCCESS);
    // Reconnecting runs initialisation again, so initializeCalls goes from 1 to 2.
    EXPECT_EQ(hosted.effect->initializeCalls, 2);
    // The object is now bound to the second controller, so its release must give back that
    // controller's references too.
    hosted.release();
    EXPECT_THAT(otherController.referenceImbalances(), IsEmpty());
}

TEST(EffectParametersLifetime, DisconnectDeletesTheParametersAndGivesBackEveryHostReference)
{
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
    // Precondition that connect really took references; without them, the emptiness check after
    // Disconnect would prove nothing.
    ASSERT_THAT(hosted.controller.referenceImbalances(), testing::Not(IsEmpty()));

    EXPECT_EQ(hosted.call(slot::Disconnect), AAX_SUCCESS);
    EXPECT_THAT(hosted.controller.referenceImbalances(), IsEmpty());
    // Disconnect drops the host wrappers and sends one unregisterParameter request per registered
    // parameter.
    EXPECT_FALSE(hosted.effect->hasHostWrappers());
    EXPECT_EQ(countRequests(hosted.controller.log(), AutomationRequest::unregisterParameter), 3);
    int32_t count = -1;
    hosted.call(slot::CountParameters, &count);
    // The registry is emptied, so the count falls from 3 to 0 and lookups by identifier then fail.
    EXPECT_EQ(count, 0);
    double value = untouched;
    EXPECT_EQ(hosted.call(slot::QueryNormalized, "Gain", &value), AAX_ERROR_INVALID_PARAMETER_ID);

    // The controller's interfaces go first, then the automation delegate's, then the transport's.
    const auto& releases = hosted.controller.log().releases;
    ASSERT_FALSE(releases.empty());
    // Index of the first release whose name starts with prefix. rfind(prefix, 0) only tests
    // position 0, which makes it a prefix match; with no match the result is releases.size().
    const auto firstOf = [&](const std::string& prefix) {
        return std::find_if(releases.begin(), releases.end(),
                            [&](const std::string& name) { return name.rfind(prefix, 0) == 0; })
               - releases.begin();
    };
    // Index of the last release whose name starts with prefix, converted from a reverse iterator
    // as rend() - it - 1. For example, with 5 entries and a match at reverse position 1, the
    // result is 5 - 1 - 1 = 3; with no match it is -1.
    const auto lastOf = [&](const std::string& prefix) {
        return releases.rend()
               - std::find_if(releases.rbegin(), releases.rend(),
                              [&](const std::string& name) { return name.rfind(prefix, 0) == 0; })
               - 1;
    };
    // Every controller release must come before every automation release, and every automation
    // release before every transport release.
    EXPECT_LT(lastOf("controller"), firstOf("automation"));
    EXPECT_LT(lastOf("automation"), firstOf("transport"));
}

TEST(EffectParametersLifetime, ReleaseWithoutDisconnectLeavesNoHostReferenceAndNoObject)
{
    // ACFCanUnloadNow is read here as a count of live objects; taking it as a baseline keeps
    // objects left by other tests out of the comparison.
    const int32_t liveBefore = ACFCanUnloadNow(nullptr);
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
    EXPECT_EQ(ACFCanUnloadNow(nullptr), liveBefore + 1);

    // release() returns the remaining reference count; 0 means the object is destroyed even though
    // Disconnect was never called.
    EXPECT_EQ(hosted.release(), 0u);
    EXPECT_EQ(ACFCanUnloadNow(nullptr), liveBefore);
    EXPECT_THAT(hosted.controller.referenceImbalances(), IsEmpty());
    // Release unregisters all three parameters on its own.
    EXPECT_EQ(countRequests(hosted.controller.log(), AutomationRequest::unregisterParameter), 3)
        << "the parameters leave the host's automation before its delegate is given back";
}

TEST(EffectParametersLifetime, AfterDisconnectNoPacketIsSentThroughTheGoneController)
{
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
    // Adds a fixed packet for Gain, so the first dispatch sends two packets.
    hosted.effect->registerFixedPacket("Gain", 5);
    ASSERT_EQ(hosted.call(slot::DispatchPackets), AAX_SUCCESS);
    ASSERT_EQ(hosted.controller.log().packets.size(), 2u);
    // Changing Gain after the first dispatch gives the next dispatch something to send.
    hosted.call(slot::ApplyHostNormalized, "Gain", 1.0, int32_t{0});
    ASSERT_EQ(hosted.call(slot::Disconnect), AAX_SUCCESS);

    // Once disconnected, dispatching reports AAX_ERROR_NULL_OBJECT and the packet log stays at 2.
    EXPECT_EQ(hosted.call(slot::DispatchPackets), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(hosted.controller.log().packets.size(), 2u);
}

TEST(EffectParameters, AbsentIdentifiersAnswerAsEachQueryPrescribes)
{
    // One query on an unknown identifier, together with the result it must return and the outputs
    // it must leave behind.
    struct Case
    {
        const char* name;
        // Runs the query on a connected effect, copies numeric or pointer outputs into the double
        // and text outputs into the string, and returns the slot's result.
        std::function<int32_t(HostedEffect&, double&, AAX_CString&)> call;
        int32_t result;
        double number;     // the number output afterwards
        const char* text;  // the text output afterwards
    };
    const char* nope = "Nope";
    // An int32 query whose output starts at 99 and is read back as the number.
    const auto int32Query = [nope](int operation) {
        return [nope, operation](HostedEffect& h, double& n, AAX_CString&) {
            int32_t out = 99;
            const int32_t r = h.call(operation, nope, &out);
            n = out;
            return r;
        };
    };
    // Most queries refuse the identifier and leave their outputs alone. The two name queries
    // instead succeed and write empty text, and QueryAutomatable, QueryParameterObject and
    // QueryParameterIndex write false, null and -1.
    const std::vector<Case> cases{
        {"QueryAutomatable",
         [&](HostedEffect& h, double& n, AAX_CString&) {
             // Starts true so that a written false shows up as 0.
             bool automatable = true;
             const int32_t r = h.call(slot::QueryAutomatable, nope, &automatable);
             n = automatable ? 1.0 : 0.0;
             return r;
         },
         AAX_ERROR_INVALID_PARAMETER_ID, 0.0, "untouched"},
        {"QueryStepCount", int32Query(slot::QueryStepCount),
         AAX_ERROR_INVALID_PARAMETER_ID, untouched, "untouched"},
        {"QueryParameterName",
         [&](HostedEffect& h, double&, AAX_CString& t) { return h.call(slot::QueryParameterName, nope, &t); },
         AAX_SUCCESS, untouched, ""},
        {"QueryShortParameterName",
         [&](HostedEffect& h, double&, AAX_CString& t) {
             return h.call(slot::QueryShortParameterName, nope, &t, int32_t{4});
         },
         AAX_SUCCESS, untouched, ""},
        {"QueryDefaultNormalized",
         [&](HostedEffect& h, double& n, AAX_CString&) { return h.call(slot::QueryDefaultNormalized, nope, &n); },
         AAX_ERROR_INVALID_PARAMETER_ID, untouched, "untouched"},
        {"AssignDefaultNormalized",
         [&](HostedEffect& h, double&, AAX_CString&) { return h.call(slot::AssignDefaultNormalized, nope, 0.5); },
         AAX_ERROR_INVALID_PARAMETER_ID, untouched, "untouched"},
        {"QueryParameterType", int32Query(slot::QueryParameterType),
         AAX_ERROR_INVALID_PARAMETER_ID, untouched, "untouched"},
        {"QueryOrientation", int32Query(slot::QueryOrientation),
         AAX_ERROR_INVALID_PARAMETER_ID, untouched, "untouched"},
        {"QueryParameterObject",
         [&](HostedEffect& h, double& n, AAX_CString&) {
             // Preset to a non-null address so that a written null can be told apart from an
             // untouched output; the pointer is only compared, never read through, in this test.
             auto* parameter = reinterpret_cast<AAX_IParameter*>(&n);
             const int32_t r = h.call(slot::QueryParameterObject, nope, &parameter);
             n = parameter == nullptr ? 0.0 : 1.0;
             return r;
         },
         AAX_ERROR_INVALID_PARAMETER_ID, 0.0, "untouched"},
        {"QueryParameterIndex", int32Query(slot::QueryParameterIndex),
         AAX_ERROR_INVALID_PARAMETER_ID, -1.0, "untouched"},
        {"ParseValueText",
         [&](HostedEffect& h, double& n, AAX_CString&) {
             const AAX_CString text("0.5");
             return h.call(slot::ParseValueText, nope, &n, static_cast<const AAX_IString*>(&text));
         },
         AAX_ERROR_INVALID_PARAMETER_ID, untouched, "untouched"},
        {"FormatNormalizedValue",
         [&](HostedEffect& h, double&, AAX_CString& t) {
             return h.call(slot::FormatNormalizedValue, nope, 0.5, &t, int32_t{8});
         },
         AAX_ERROR_INVALID_PARAMETER_ID, untouched, "untouched"},
        {"QueryValueText",
         [&](HostedEffect& h, double&, AAX_CString& t) { return h.call(slot::QueryValueText, nope, &t, int32_t{8}); },
         AAX_ERROR_INVALID_PARAMETER_ID, untouched, "untouched"},
        {"QueryNormalized",
         [&](HostedEffect& h, double& n, AAX_CString&) { return h.call(slot::QueryNormalized, nope, &n); },
         AAX_ERROR_INVALID_PARAMETER_ID, untouched, "untouched"},
        {"AssignNormalized",
         [&](HostedEffect& h, double&, AAX_CString&) { return h.call(slot::AssignNormalized, nope, 0.5); },
         AAX_ERROR_INVALID_PARAMETER_ID, untouched, "untouched"},
        {"NudgeNormalized",
         [&](HostedEffect& h, double&, AAX_CString&) { return h.call(slot::NudgeNormalized, nope, 0.1); },
         AAX_ERROR_INVALID_PARAMETER_ID, untouched, "untouched"},
        {"BeginEdit", [&](HostedEffect& h, double&, AAX_CString&) { return h.call(slot::BeginEdit, nope); },
         AAX_ERROR_INVALID_PARAMETER_ID, untouched, "untouched"},
        {"EndEdit", [&](HostedEffect& h, double&, AAX_CString&) { return h.call(slot::EndEdit, nope); },
         AAX_ERROR_INVALID_PARAMETER_ID, untouched, "untouched"},
        {"ApplyHostNormalized",
         [&](HostedEffect& h, double&, AAX_CString&) {
             return h.call(slot::ApplyHostNormalized, nope, 0.5, int32_t{0});
         },
         AAX_ERROR_INVALID_PARAMETER_ID, untouched, "untouched"},
        {"ApplyHostRelative",
         [&](HostedEffect& h, double&, AAX_CString&) { return h.call(slot::ApplyHostRelative, nope, 0.1); },
         AAX_ERROR_INVALID_PARAMETER_ID, untouched, "untouched"},
    };

    // Each case gets a fresh connected effect, so no case can see state left by another.
    for (const Case& c : cases)
    {
        HostedEffect hosted;
        ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
        // Requests made during connect are counted beforehand, so only requests caused by the call
        // under test would change the size.
        const size_t requestsBefore = hosted.controller.log().automation.size();
        double number = untouched;
        AAX_CString text("untouched");
        EXPECT_EQ(c.call(hosted, number, text), c.result) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
        EXPECT_STREQ(text.Text(), c.text) << c.name;
        EXPECT_EQ(hosted.controller.log().automation.size(), requestsBefore) << c.name << " asked the host";
        // No case may advance the change counter, including the two name queries that succeed.
        int32_t changes = -1;
        hosted.call(slot::QueryChangeCount, &changes);
        EXPECT_EQ(changes, 0) << c.name;
    }
}

TEST(EffectParameters, TheChangeCountGoesOnFromZeroAfterItsGreatestValue)
{
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
    // Starting at INT32_MAX - 1, three distinct values give INT32_MAX, then 0, then 1, so the
    // counter wraps to zero rather than to a negative number.
    hosted.effect->setChangeCount(std::numeric_limits<int32_t>::max() - 1);
    std::vector<int32_t> counts;
    for (const double value : {0.25, 0.5, 0.75})
    {
        hosted.call(slot::ApplyHostNormalized, "Gain", value, int32_t{0});
        int32_t count = -1;
        EXPECT_EQ(hosted.call(slot::QueryChangeCount, &count), AAX_SUCCESS);
        counts.push_back(count);
    }
    EXPECT_THAT(counts, ElementsAre(std::numeric_limits<int32_t>::max(), 0, 1));
}

TEST(EffectParameters, IndexQueriesAnswerOnlyWithinTheRegistry)
{
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);

    struct Case
    {
        int32_t index;
        int32_t result;
        const char* identifier;
    };
    // Registry order is Gain, Bass, MasterBypassID, so 3 is one past the end. Failing indices
    // still write an empty identifier over the preset text.
    for (const Case& c : {Case{-1, AAX_ERROR_INVALID_PARAMETER_ID, ""}, Case{0, AAX_SUCCESS, "Gain"},
                          Case{2, AAX_SUCCESS, "MasterBypassID"}, Case{3, AAX_ERROR_INVALID_PARAMETER_ID, ""}})
    {
        AAX_CString identifier("untouched");
        EXPECT_EQ(hosted.call(slot::QueryIDAtIndex, c.index, &identifier), c.result) << c.index;
        EXPECT_STREQ(identifier.Text(), c.identifier) << c.index;
    }

    int32_t index = -7;
    // Bass is second in the registry, so its index is 1.
    EXPECT_EQ(hosted.call(slot::QueryParameterIndex, "Bass", &index), AAX_SUCCESS);
    EXPECT_EQ(index, 1);
}

TEST(EffectParameters, StepCountsBeyondTheSignedRangeAreReportedAsOverflow)
{
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
    struct Case
    {
        uint32_t steps;
        int32_t result;
        int32_t written;
    };
    // 2147483647 is INT32_MAX and is written through. 2147483648, one more, and 0xFFFFFFFF are
    // refused with an overflow result, and the preset 5 is left in the output.
    for (const Case& c : {Case{2147483647u, AAX_SUCCESS, 2147483647},
                          Case{2147483648u, AAX_ERROR_SIGNED_INT_OVERFLOW, 5},
                          Case{0xFFFFFFFFu, AAX_ERROR_SIGNED_INT_OVERFLOW, 5}})
    {
        hosted.effect->parameter("Gain")->SetStepCount(c.steps);
        int32_t steps = 5;
        EXPECT_EQ(hosted.call(slot::QueryStepCount, "Gain", &steps), c.result) << c.steps;
        EXPECT_EQ(steps, c.written) << c.steps;
    }
}

TEST(EffectParameters, NudgesAndRelativeChangesStayWithinZeroAndOne)
{
    struct Case
    {
        double start;
        double delta;
        double expected;
    };
    // 0.9 + 0.5 = 1.4 is clamped to 1, 0.9 - 2 = -1.1 is clamped to 0, and 0.25 + 0.5 = 0.75 needs
    // no clamp.
    for (const Case& c : {Case{0.9, 0.5, 1.0}, Case{0.9, -2.0, 0.0}, Case{0.25, 0.5, 0.75}})
    {
        HostedEffect hosted;
        ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
        hosted.call(slot::ApplyHostNormalized, "Gain", c.start, int32_t{0});

        // A nudge is a plug-in-side change: a request that the host answers later.
        EXPECT_EQ(hosted.call(slot::NudgeNormalized, "Gain", c.delta), AAX_SUCCESS);
        // Only the nudge's request is expected, so setting the start value must not log a setValue
        // request.
        const auto requests = setValueRequests(hosted.controller.log(), "Gain");
        ASSERT_EQ(requests.size(), 1u) << c.start << " + " << c.delta;
        EXPECT_NEAR(requests[0], c.expected, 1e-6) << c.start << " + " << c.delta;

        // A relative change comes from the host and is applied at once.
        EXPECT_EQ(hosted.call(slot::ApplyHostRelative, "Gain", c.delta), AAX_SUCCESS);
        double value = untouched;
        hosted.call(slot::QueryNormalized, "Gain", &value);
        EXPECT_NEAR(value, c.expected, 1e-6) << c.start << " + " << c.delta;
    }
}

namespace
{
// A subclass whose normalized values come from elsewhere: the base's nudge and relative change
// must ask it, not the registry.
class OverridingEffect : public SampleEffectParameters
{
public:
    // Always reports 0.25. A nudge of 0.5 must then assign 0.75, and a relative change of -0.5
    // must apply 0.0, the clamp of -0.25.
    int32_t QueryNormalized(const char*, double* value) const override
    {
        *value = 0.25;
        return AAX_SUCCESS;
    }
    int32_t AssignNormalized(const char*, double value) override
    {
        assigned.push_back(value);
        // Distinct error codes let the test tell which override's result the base operation passed
        // back.
        return AAX_ERROR_INVALID_FIELD_INDEX;
    }
    int32_t ApplyHostNormalized(const char*, double value, int32_t) override
    {
        applied.push_back(value);
        return AAX_ERROR_FIFO_FULL;
    }

    std::vector<double> assigned;
    std::vector<double> applied;
};
} // namespace

TEST(EffectParameters, NudgeAndRelativeChangeCallTheSubclassesOperations)
{
    OverridingEffect effect;
    void* object = effect.hostPointer();
    // The effect is never connected, and the identifier is never looked up because the overrides
    // ignore it.
    EXPECT_EQ(vexla::aaxtest::hostCall(object, slot::NudgeNormalized, "Any", 0.5), AAX_ERROR_INVALID_FIELD_INDEX);
    EXPECT_EQ(vexla::aaxtest::hostCall(object, slot::ApplyHostRelative, "Any", -0.5), AAX_ERROR_FIFO_FULL);
    EXPECT_THAT(effect.assigned, ElementsAre(0.75));
    EXPECT_THAT(effect.applied, ElementsAre(0.0));
}

TEST(EffectParameters, TheChangeCountCountsChangedValuesAndTheBypassPacketFollows)
{
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
    ASSERT_EQ(hosted.call(slot::DispatchPackets), AAX_SUCCESS);
    // The packets from the first dispatch are cleared, so later checks see only what the value
    // changes cause.
    hosted.controller.log().packets.clear();
    const auto changeCount = [&] {
        int32_t count = -1;
        EXPECT_EQ(hosted.call(slot::QueryChangeCount, &count), AAX_SUCCESS);
        return count;
    };

    // Gain already holds 0.0 here, so neither call counts as a change; of the two calls to 0.5,
    // only the first counts.
    hosted.call(slot::ApplyHostNormalized, "Gain", 0.0, int32_t{0});
    hosted.call(slot::ApplyHostNormalized, "Gain", 0.0, int32_t{0});
    EXPECT_EQ(changeCount(), 0) << "the value it already has";
    hosted.call(slot::ApplyHostNormalized, "Gain", 0.5, int32_t{0});
    hosted.call(slot::ApplyHostNormalized, "Gain", 0.5, int32_t{0});
    EXPECT_EQ(changeCount(), 1);
    // NaN and both infinities are refused before any counting, and Gain keeps 0.5.
    for (const double noNumber : {std::nan(""), HUGE_VAL, -HUGE_VAL})
    {
        EXPECT_EQ(hosted.call(slot::ApplyHostNormalized, "Gain", noNumber, int32_t{0}), AAX_ERROR_INVALID_ARGUMENT)
            << noNumber;
        EXPECT_EQ(changeCount(), 1) << noNumber << " is refused, not counted";
    }
    double gain = -1.0;
    EXPECT_EQ(hosted.call(slot::QueryNormalized, "Gain", &gain), AAX_SUCCESS);
    EXPECT_EQ(gain, 0.5);
    EXPECT_EQ(hosted.call(slot::DispatchPackets), AAX_SUCCESS);
    // Gain has no packet of its own in this fixture, so its change leaves nothing to dispatch.
    EXPECT_THAT(hosted.controller.log().packets, testing::IsEmpty()) << "nothing was marked";

    EXPECT_EQ(hosted.call(slot::ApplyHostNormalized, "MasterBypassID", 1.0, int32_t{0}), AAX_SUCCESS);
    EXPECT_EQ(changeCount(), 2);
    EXPECT_EQ(hosted.call(slot::DispatchPackets), AAX_SUCCESS);
    const auto& packets = hosted.controller.log().packets;
    ASSERT_EQ(packets.size(), 1u) << "only the bypass has a packet";
    EXPECT_EQ(packets[0].fieldIndex, SampleEffectParameters::kBypassField);
    float sent = 0.0f;
    ASSERT_EQ(packets[0].bytes.size(), sizeof(sent));
    // Reads the packet's four bytes back as a float; memcpy avoids reading the byte buffer through
    // a float pointer.
    std::memcpy(&sent, packets[0].bytes.data(), sizeof(sent));
    EXPECT_EQ(sent, 1.0f);
}

TEST(EffectParameters, PreviewNotificationsReachOnlyThePreviewParameter)
{
    struct Case
    {
        const char* name;
        bool withPreview;
        uint32_t type;
        const int32_t* data;
        int expectedWrites;
        bool expectedValue;
    };
    const int32_t on = 7;
    const int32_t off = 0;
    // Notification type the effect treats as preview. The type 0x41535077u used below is one
    // higher, to show that any other type is ignored.
    const uint32_t preview = 0x41535076u;
    // Non-zero data counts as on, so 7 gives true. Null data, another type, or no parameter under
    // the preview identifier leave the parameter unwritten.
    const std::vector<Case> cases{
        {"flag set", true, preview, &on, 1, true},
        {"flag clear", true, preview, &off, 1, false},
        {"null data", true, preview, nullptr, 0, false},
        {"another type", true, 0x41535077u, &on, 0, false},
        {"no preview parameter", false, preview, &on, 0, false},
    };
    for (const Case& c : cases)
    {
        HostedEffect hosted;
        ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
        // Only PreviewID is looked up; the other case registers the same kind of parameter under
        // an identifier that does not match.
        auto* target =
            new ValueKindParameter(c.withPreview ? "PreviewID" : "Preview", ValueKindParameter::Kind::boolean);
        // Preset to the opposite of the expected value, so a write is visible in the value as well
        // as in the write count.
        target->boolValue = !c.expectedValue;
        // The effect takes ownership through the unique_ptr; target remains usable while hosted is
        // alive.
        hosted.effect->registerParameter(std::unique_ptr<AAX_IParameter>(target));

        EXPECT_EQ(hosted.call(slot::HandleNotification, c.type, static_cast<const void*>(c.data), uint32_t{4}),
                  AAX_SUCCESS)
            << c.name;
        EXPECT_EQ(target->writes, c.expectedWrites) << c.name;
        if (c.expectedWrites > 0)
        {
            EXPECT_EQ(target->boolValue, c.expectedValue) << c.name;
        }
    }
}

TEST(EffectParameters, ShortNamesPickTheLongestFittingVariant)
{
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
    // The name holds three variants separated by newlines, from longest to shortest.
    hosted.effect->parameter("Gain")->SetName(AAX_CString("Master Volume\nMaster\nMst"));

    struct Case
    {
        int32_t length;
        const char* expected;
    };
    // The longest variant that fits is chosen: 8 fits Master and 4 fits only Mst. When none fits,
    // as with 2, a two-character prefix Ma is written. Zero and negative lengths give empty text,
    // and 13 is exactly the length of Master Volume.
    for (const Case& c : {Case{8, "Master"}, Case{3, "Mst"}, Case{4, "Mst"}, Case{2, "Ma"}, Case{0, ""},
                          Case{-1, ""}, Case{13, "Master Volume"}, Case{40, "Master Volume"}})
    {
        AAX_CString name("untouched");
        EXPECT_EQ(hosted.call(slot::QueryShortParameterName, "Gain", &name, c.length), AAX_SUCCESS);
        EXPECT_STREQ(name.Text(), c.expected) << c.length;
    }

    // A null output string is refused instead of being written through.
    EXPECT_EQ(hosted.call(slot::QueryShortParameterName, "Gain", static_cast<AAX_IString*>(nullptr), int32_t{8}),
              AAX_ERROR_INVALID_STRING_CONVERSION);

    hosted.effect->parameter("Bass")->SetName(AAX_CString(""));
    AAX_CString name("untouched");
    // The call still succeeds, yet the preset text stays unchanged.
    EXPECT_EQ(hosted.call(slot::QueryShortParameterName, "Bass", &name, int32_t{8}), AAX_SUCCESS);
    EXPECT_STREQ(name.Text(), "untouched") << "an empty name writes nothing";
}

TEST(EffectParameters, ValuesTextsAndDefaultsGoThroughTheParameter)
{
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
    // Sets Gain to 0.25 first, so the value text has a known value to format.
    hosted.call(slot::ApplyHostNormalized, "Gain", 0.25, int32_t{0});

    AAX_CString text;
    EXPECT_EQ(hosted.call(slot::QueryValueText, "Gain", &text, int32_t{16}), AAX_SUCCESS);
    // Values are formatted with three decimals.
    EXPECT_STREQ(text.Text(), "0.250");
    EXPECT_EQ(hosted.call(slot::FormatNormalizedValue, "Gain", 0.5, &text, int32_t{16}), AAX_SUCCESS);
    EXPECT_STREQ(text.Text(), "0.500");
    double parsed = untouched;
    const AAX_CString input("0.75");
    EXPECT_EQ(hosted.call(slot::ParseValueText, "Gain", &parsed, static_cast<const AAX_IString*>(&input)),
              AAX_SUCCESS);
    EXPECT_DOUBLE_EQ(parsed, 0.75);
    parsed = untouched;
    const AAX_CString garbage("loud");
    // Unparsable text is refused and the parsed output keeps its preset.
    EXPECT_EQ(hosted.call(slot::ParseValueText, "Gain", &parsed, static_cast<const AAX_IString*>(&garbage)),
              AAX_ERROR_INVALID_STRING_CONVERSION);
    EXPECT_EQ(parsed, untouched);

    EXPECT_EQ(hosted.call(slot::AssignDefaultNormalized, "Gain", 0.5), AAX_SUCCESS);
    double defaultValue = untouched;
    EXPECT_EQ(hosted.call(slot::QueryDefaultNormalized, "Gain", &defaultValue), AAX_SUCCESS);
    EXPECT_DOUBLE_EQ(defaultValue, 0.5);

    AAX_IParameter* parameter = nullptr;
    EXPECT_EQ(hosted.call(slot::QueryParameterObject, "Bass", &parameter), AAX_SUCCESS);
    // The query hands out the same pointer the registry holds.
    EXPECT_EQ(parameter, hosted.effect->parameter("Bass"));

    EXPECT_EQ(hosted.call(slot::BeginEdit, "Gain"), AAX_SUCCESS);
    EXPECT_EQ(hosted.call(slot::EndEdit, "Gain"), AAX_SUCCESS);
    // BeginEdit and EndEdit become one touch and one release automation request.
    EXPECT_EQ(countRequests(hosted.controller.log(), AutomationRequest::touch), 1);
    EXPECT_EQ(countRequests(hosted.controller.log(), AutomationRequest::release), 1);
}

TEST(EffectParameters, FixedAnswersAndChunkIndexQueries)
{
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);

    // Preset to 5 so that the 0 written by the call is visible even though the call reports
    // AAX_ERROR_UNIMPLEMENTED.
    int32_t hookResult = 5;
    EXPECT_EQ(hosted.call(slot::HostHookI, static_cast<const void*>(nullptr), uint32_t{1}, &hookResult),
              AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ(hookResult, 0);
    uint32_t hookCount = 5;
    EXPECT_EQ(hosted.call(slot::HostHookH, static_cast<const void*>(nullptr), uint32_t{1},
                          static_cast<void*>(nullptr), &hookCount),
              AAX_SUCCESS);
    EXPECT_EQ(hookCount, 0u);
    for (int hook : {slot::HostHookA, slot::HostHookB, slot::HostHookC, slot::HostHookE, slot::HostHookF,
                     slot::HostHookG})
        EXPECT_EQ(hosted.call(hook, static_cast<const void*>(nullptr)), AAX_SUCCESS) << "slot " << hook;
    EXPECT_EQ(hosted.call(slot::HostHookD, static_cast<const void*>(nullptr)), AAX_ERROR_UNIMPLEMENTED);
    float curve[2] = {0.5f, 0.5f};
    // Unimplemented curve queries leave their outputs alone, so curve[0] keeps 0.5.
    EXPECT_EQ(hosted.call(slot::QueryCurveValues, uint32_t{1}, curve, uint32_t{2}, curve), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ(curve[0], 0.5f);
    uint32_t meterX = 5;
    uint32_t meterY = 5;
    EXPECT_EQ(hosted.call(slot::QueryCurveMeterIDs, uint32_t{1}, &meterX, &meterY), AAX_ERROR_UNIMPLEMENTED);
    // Both meter outputs keep their preset 5, so their sum stays at 10.
    EXPECT_EQ(meterX + meterY, 10u);
    EXPECT_EQ(hosted.call(slot::QueryCurveDisplayRange, uint32_t{1}, &curve[0], &curve[1], &curve[0], &curve[1]),
              AAX_ERROR_UNIMPLEMENTED);

    uint8_t field[6] = {1, 2, 3, 4, 5, 6};
    // Only the given size of 4 bytes is zeroed, and the last two bytes keep 5 and 6.
    EXPECT_EQ(hosted.call(slot::ClearFieldData, uint32_t{9}, static_cast<void*>(field), uint32_t{4}), AAX_SUCCESS);
    EXPECT_THAT(field, ElementsAre(0, 0, 0, 0, 5, 6));

    int32_t chunks = 0;
    EXPECT_EQ(hosted.call(slot::CountChunks, &chunks), AAX_SUCCESS);
    EXPECT_EQ(chunks, 1);
    struct Case
    {
        int32_t index;
        int32_t result;
        uint32_t chunkID;
    };
    // There is one chunk, so only index 0 answers with its ID; 1 and -1 fail and write 0 over the
    // preset 5.
    for (const Case& c : {Case{0, AAX_SUCCESS, 0x656C636Bu}, Case{1, AAX_ERROR_INVALID_CHUNK_INDEX, 0},
                          Case{-1, AAX_ERROR_INVALID_CHUNK_INDEX, 0}})
    {
        uint32_t chunkID = 5;
        EXPECT_EQ(hosted.call(slot::QueryChunkIDAtIndex, c.index, &chunkID), c.result) << c.index;
        EXPECT_EQ(chunkID, c.chunkID) << c.index;
    }
}

TEST(EffectParameters, PageTablesAreFilledOnlyWhenTheHostOffersTheFirstVersion)
{
    struct Case
    {
        std::set<int> versions;
        int32_t result;
        int fillCalls;
    };
    // The page table is filled only when version 1 is offered, whether or not version 2 is also
    // offered; the call then passes back AAX_ERROR_UNIMPLEMENTED, and otherwise it succeeds
    // without filling.
    for (const Case& c : {Case{{}, AAX_SUCCESS, 0}, Case{{2}, AAX_SUCCESS, 0}, Case{{1}, AAX_ERROR_UNIMPLEMENTED, 1},
                          Case{{1, 2}, AAX_ERROR_UNIMPLEMENTED, 1}})
    {
        HostedEffect hosted;
        ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
        ControlLog pageLog;
        // A host page table offering the listed versions, with its own log kept apart from the
        // controller's.
        vexla::aaxhost::HostPageTable pageTable(c.versions, pageLog);

        EXPECT_EQ(hosted.call(slot::RefreshPageTable, uint32_t{1}, int32_t{8}, static_cast<void*>(nullptr),
                              static_cast<void*>(&pageTable)),
                  c.result)
            << c.versions.size();
        EXPECT_EQ(hosted.effect->fillPageTableCalls, c.fillCalls);
        // In every case, the references taken on the page table are back to zero after the call.
        EXPECT_EQ(pageTable.refCount(), 0) << "the page table's references are given back";
    }
}
