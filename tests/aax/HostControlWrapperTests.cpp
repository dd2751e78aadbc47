/*
 * Checks that the host-control wrappers (controller, transport, automation delegate, page table
 * and view container) send each operation to the host interface version that introduced it, at its
 * position and with its arguments, and give a fallback result when that version is absent or the
 * host is null. Each wrapper has a table of ForwardingCase entries, built by passThrough, query
 * and query2, that checkForwarding runs against a TestController whose log records every host
 * call. Before each call the test sets the log's result, its failing hook or the granted versions,
 * and clears the recorded calls. Other tests check reference balance once a wrapper is gone, the
 * order of releases, page table creation through the host's factory, and cleanup when a host query
 * throws during construction.
 */
#include "AAX_Results.h"
#include "AAX_VAutomationDelegate.h"
#include "AAX_VController.h"
#include "AAX_VPageTable.h"
#include "AAX_VTransport.h"
#include "AAX_VViewContainer.h"
#include "CarelessUnknown.h"
#include "HostPageTable.h"
#include "TestController.h"
#include "TestViewContainer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;
using vexla::aaxhost::AutomationRequest;
using vexla::aaxhost::CarelessUnknown;
using vexla::aaxhost::ControllerOptions;
using vexla::aaxhost::ControlCall;
using vexla::aaxhost::TestController;

namespace
{
// The test host returns this for every call, so a forwarded result can be told apart from the
// fallbacks, which are 0 or error codes.
constexpr int32_t hostAnswer = 7;

// A distinct exception type, so EXPECT_THROW confirms that the host's own exception comes out of
// the wrapper unchanged.
struct HostThrew : std::runtime_error
{
    HostThrew() : std::runtime_error("the host threw") {}
};
// Sentinel preloaded into out values. A query whose version is missing must leave it in place, and
// 99 differs from every position the tables use, which run from 3 to 25.
constexpr double untouched = 99.0;

// Pointer arguments are compared as the int64 values the host log records, so this turns an
// address into the same form.
int64_t address(const void* pointer)
{
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(pointer));
}

// Presents the test host through the IACFUnknown pointer that the wrapper constructors take.
IACFUnknown* asUnknown(TestController& host)
{
    return static_cast<IACFUnknown*>(host.unknown());
}

// What one wrapper operation gave back: its result and, for a query, its first out value (NaN
// for operations without one).
struct Outcome
{
    int32_t result;
    double out;
};

// One forwarding operation of a wrapper: the interface version that introduced it, the host
// position it must reach, the arguments the host must receive for the host data d, and the out
// value it shows when the host answered and when the version was missing.
template <typename Wrapper>
struct ForwardingCase
{
    const char* name;
    int version;
    int position;
    std::function<Outcome(Wrapper&, void* d)> call;
    std::function<std::vector<int64_t>(void* d)> hostArguments;
    // A NaN in either out field makes checkForwarding skip that check, as for operations that have
    // no out value.
    double answeredOut;
    double absentOut;
};

// The single argument a pass-through operation must hand on is the data pointer itself.
std::vector<int64_t> hostData(void* d)
{
    return {address(d)};
}

// Queries are expected to record no arguments at all, so only the written out value is checked.
std::vector<int64_t> noArguments(void*)
{
    return {};
}

// Builds a case for an operation that takes one void* and returns only a result. The host must
// receive that same pointer, and no out value is checked.
template <typename Wrapper>
ForwardingCase<Wrapper> passThrough(const char* name, int version, int position, int32_t (Wrapper::*operation)(void*))
{
    return {name, version, position, [operation](Wrapper& w, void* d) { return Outcome{(w.*operation)(d), NAN}; },
            hostData, NAN, NAN};
}

// The out value starts at untouched. When the host answers, the case expects the position
// converted through Out. For example, QuerySampleRate at position 4 with a float out expects 4.0.
// When the version is missing, the case expects 99 after the same conversion.
template <typename Wrapper, typename Out>
ForwardingCase<Wrapper> query(const char* name, int version, int position, int32_t (Wrapper::*operation)(Out*))
{
    return {name, version, position,
            [operation](Wrapper& w, void*) {
                Out out = static_cast<Out>(untouched);
                const int32_t result = (w.*operation)(&out);
                return Outcome{result, static_cast<double>(out)};
            },
            noArguments, static_cast<double>(static_cast<Out>(position)), static_cast<double>(static_cast<Out>(untouched))};
}

// Both out pointers start at untouched and must end equal. Only the second is reported, with the
// position expected when the host answers and 99 when the version is missing.
template <typename Wrapper, typename Out>
ForwardingCase<Wrapper> query2(const char* name, int version, int position,
                               int32_t (Wrapper::*operation)(Out*, Out*))
{
    return {name, version, position,
            [operation](Wrapper& w, void*) {
                Out first = static_cast<Out>(untouched);
                Out second = static_cast<Out>(untouched);
                const int32_t result = (w.*operation)(&first, &second);
                EXPECT_EQ(first, second) << "both out values come from the same host answer";
                return Outcome{result, static_cast<double>(second)};
            },
            noArguments, static_cast<double>(position), untouched};
}

// A fixed buffer: SendPacket must pass its exact address on to the host, after the leading 3 and
// before the count 4.
const uint8_t packetBytes[4] = {1, 2, 3, 4};

// Each entry names the interface version and host position the operation belongs to.
// HostOperation20Default(5) must reach position 20 as 5 followed by two zeros, where
// HostOperation20 passes its pointer and its count.
std::vector<ForwardingCase<AAX_VController>> controllerCases()
{
    using C = AAX_VController;
    return {
        passThrough("HostOperation3", 1, 3, &C::HostOperation3),
        query("QuerySampleRate", 1, 4, &C::QuerySampleRate),
        query("QueryInputStemFormat", 1, 5, &C::QueryInputStemFormat),
        query("QueryOutputStemFormat", 1, 6, &C::QueryOutputStemFormat),
        passThrough("HostOperation7", 1, 7, &C::HostOperation7),
        passThrough("HostOperation8", 1, 8, &C::HostOperation8),
        passThrough("HostOperation9", 1, 9, &C::HostOperation9),
        {"ReportLatency", 1, 10, [](C& c, void*) { return Outcome{c.ReportLatency(480), NAN}; },
         [](void*) { return std::vector<int64_t>{480}; }, NAN, NAN},
        passThrough("HostOperation11", 1, 11, &C::HostOperation11),
        {"SendPacket", 1, 12, [](C& c, void*) { return Outcome{c.SendPacket(3, packetBytes, 4), NAN}; },
         [](void*) { return std::vector<int64_t>{3, address(packetBytes), 4}; }, NAN, NAN},
        {"HostOperation20Default", 2, 20, [](C& c, void*) { return Outcome{c.HostOperation20Default(5), NAN}; },
         [](void*) { return std::vector<int64_t>{5, 0, 0}; }, NAN, NAN},
        {"HostOperation20", 2, 20, [](C& c, void* d) { return Outcome{c.HostOperation20(5, d, 9), NAN}; },
         [](void* d) { return std::vector<int64_t>{5, address(d), 9}; }, NAN, NAN},
        passThrough("HostOperation13", 1, 13, &C::HostOperation13),
        passThrough("HostOperation14", 1, 14, &C::HostOperation14),
        passThrough("HostOperation15", 1, 15, &C::HostOperation15),
        passThrough("HostOperation18", 1, 18, &C::HostOperation18),
        passThrough("HostOperation16", 1, 16, &C::HostOperation16),
        passThrough("HostOperation17", 1, 17, &C::HostOperation17),
        passThrough("HostOperation19", 1, 19, &C::HostOperation19),
        passThrough("HostOperation21", 2, 21, &C::HostOperation21),
        {"HostOperation22", 2, 22,
         [](C& c, void* d) {
             // Starts at 99. The host writes 22, its position, when it answers. The wrapper must
             // set the value to 0 when version 2 is missing, because absentOut is 0.0.
             int64_t value = static_cast<int64_t>(untouched);
             const int32_t result = c.HostOperation22(&value, d);
             return Outcome{result, static_cast<double>(value)};
         },
         hostData, 22.0, 0.0},
        passThrough("HostOperation23", 2, 23, &C::HostOperation23),
        passThrough("HostOperation24", 3, 24, &C::HostOperation24),
        {"QueryInstanceFlag", 3, 25,
         [](C& c, void*) {
             // Starts false, so an answeredOut of 1.0 can only come from the host having set the
             // flag.
             bool flag = false;
             const int32_t result = c.QueryInstanceFlag(&flag);
             return Outcome{result, flag ? 1.0 : 0.0};
         },
         noArguments, 1.0, 0.0},
    };
}

// Version 1 covers positions 3 to 12. Version 2 adds positions 13 to 16, among them the stopped
// sample position and the time code.
std::vector<ForwardingCase<AAX_VTransport>> transportCases()
{
    using T = AAX_VTransport;
    return {
        query("QueryTempo", 1, 3, &T::QueryTempo),
        query2("QueryMeter", 1, 4, &T::QueryMeter),
        {"QueryIsPlaying", 1, 5,
         [](T& t, void*) {
             bool playing = false;
             const int32_t result = t.QueryIsPlaying(&playing);
             return Outcome{result, playing ? 1.0 : 0.0};
         },
         noArguments, 1.0, 0.0},
        query("QueryTickPosition", 1, 6, &T::QueryTickPosition),
        {"QueryLoop", 1, 7,
         [](T& t, void*) {
             // The host writes its position, 7, into both bounds and sets looping. When version 1
             // is missing, both bounds stay at 99 and looping stays false, so looping == (start ==
             // 7) holds in either case.
             bool looping = false;
             int64_t start = static_cast<int64_t>(untouched);
             int64_t end = static_cast<int64_t>(untouched);
             const int32_t result = t.QueryLoop(&looping, &start, &end);
             EXPECT_EQ(start, end);
             EXPECT_EQ(looping, start == 7);
             return Outcome{result, static_cast<double>(end)};
         },
         noArguments, 7.0, untouched},
        query("QuerySamplePosition", 1, 8, &T::QuerySamplePosition),
        passThrough("HostOperation9", 1, 9, &T::HostOperation9),
        passThrough("HostOperation10", 1, 10, &T::HostOperation10),
        passThrough("HostOperation11", 1, 11, &T::HostOperation11),
        passThrough("HostOperation12", 1, 12, &T::HostOperation12),
        query("QueryStoppedSamplePosition", 2, 13, &T::QueryStoppedSamplePosition),
        query2("QueryTimeCode", 2, 14, &T::QueryTimeCode),
        passThrough("HostOperation15", 2, 15, &T::HostOperation15),
        passThrough("HostOperation16", 2, 16, &T::HostOperation16),
    };
}

// Builds positions 3 to 19, with positions up to 11 under version 1 and the rest under version 2.
// Every case shares one name, so the trace tells them apart by position.
std::vector<ForwardingCase<AAX_VPageTable>> pageTableCases()
{
    using P = AAX_VPageTable;
    // Listed in position order, because the loop below reads entry position − 3. For example,
    // position 3 takes index 0 and position 19 takes index 16.
    int32_t (P::*operations[])(void*) = {
        &P::HostOperation3, &P::HostOperation4, &P::HostOperation5, &P::HostOperation6, &P::HostOperation7,
        &P::HostOperation8, &P::HostOperation9, &P::HostOperation10, &P::HostOperation11, &P::HostOperation12,
        &P::HostOperation13, &P::HostOperation14, &P::HostOperation15, &P::HostOperation16, &P::HostOperation17,
        &P::HostOperation18, &P::HostOperation19};
    std::vector<ForwardingCase<P>> cases;
    for (int position = 3; position <= 19; ++position)
        cases.push_back(passThrough("HostOperation", position <= 11 ? 1 : 2, position, operations[position - 3]));
    return cases;
}

// Calls every case on a wrapper whose host granted `granted` and checks that exactly the
// operations of granted versions reached the host, each at its position through the version
// that introduced it, while the others gave the fallback and touched nothing.
template <typename Wrapper>
void checkForwarding(Wrapper& wrapper, TestController& host, const std::vector<ForwardingCase<Wrapper>>& cases,
                     const std::set<int>& granted, int32_t firstVersionFallback,
                     const std::string& hostObjectPrefix)
{
    // One address serves every case. The same pointer goes to both the call and hostArguments, so
    // pointer arguments can be matched.
    int data = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " at position " + std::to_string(c.position));
        // Cleared so that each case is judged on the host calls it made itself, which must number
        // exactly one or none.
        host.log().calls.clear();
        const Outcome outcome = c.call(wrapper, &data);
        if (granted.count(c.version) != 0)
        {
            EXPECT_EQ(outcome.result, hostAnswer);
            ASSERT_EQ(host.log().calls.size(), 1u);
            const ControlCall& call = host.log().calls.front();
            EXPECT_EQ(call.position, c.position);
            // rfind(prefix, 0) == 0 means the recorded object name starts with the prefix, as
            // "controller v2" does with "controller".
            EXPECT_EQ(call.object.rfind(hostObjectPrefix, 0), 0u) << "sent to " << call.object;
            // Page table calls are checked by object name, position and arguments only. Their
            // recorded version is not compared.
            if (hostObjectPrefix != "page table")
            {
                EXPECT_EQ(call.version, c.version) << "sent to " << call.object;
            }
            EXPECT_EQ(call.arguments, c.hostArguments(&data));
            if (!std::isnan(c.answeredOut))
            {
                EXPECT_EQ(outcome.out, c.answeredOut);
            }
        }
        else
        {
            // Operations of version 1 give the wrapper's own fallback: AAX_ERROR_NULL_OBJECT for
            // the controller and transport, AAX_ERROR_UNIMPLEMENTED for the page table. Later
            // versions always give AAX_ERROR_UNIMPLEMENTED.
            EXPECT_EQ(outcome.result, c.version == 1 ? firstVersionFallback : AAX_ERROR_UNIMPLEMENTED);
            EXPECT_THAT(host.log().calls, IsEmpty());
            if (!std::isnan(c.absentOut))
            {
                EXPECT_EQ(outcome.out, c.absentOut);
            }
        }
    }
}

// Builds the host into the caller's holder, so it outlives the wrapper and can still be asked
// about references afterwards. It answers every call with hostAnswer.
TestController& grantOnly(std::unique_ptr<TestController>& holder, ControllerOptions options)
{
    holder = std::make_unique<TestController>(std::move(options));
    holder->log().result = hostAnswer;
    return *holder;
}
} // namespace

// With a null host, the empty granted set makes every case expect its fallback. The unused host
// only supplies a log that must stay empty.
TEST(HostControlWrappers, OnANullHostEveryOperationGivesItsFallback)
{
    TestController unused;
    AAX_VController controller(nullptr);
    AAX_VTransport transport(nullptr);
    AAX_VAutomationDelegate automation(nullptr);
    AAX_VPageTable pageTable(nullptr);

    checkForwarding(controller, unused, controllerCases(), {}, AAX_ERROR_NULL_OBJECT, "controller");
    checkForwarding(transport, unused, transportCases(), {}, AAX_ERROR_NULL_OBJECT, "transport");
    checkForwarding(pageTable, unused, pageTableCases(), {}, AAX_ERROR_UNIMPLEMENTED, "page table");

    EXPECT_EQ(automation.RegisterParameter("a"), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(automation.UnregisterParameter("a"), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(automation.RequestSetValue("a", 0.5), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(automation.ReportCurrentValue("a", 0.5), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(automation.RequestTouch("a"), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(automation.RequestRelease("a"), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(automation.HostOperation9(nullptr), AAX_ERROR_NULL_OBJECT);

    // Each of the four page table creators must return null and must never reach a factory. The
    // empty pageTableCreates log confirms this.
    EXPECT_EQ(controller.CreatePageTableVia3(1, 2, 3, 4, 5), nullptr);
    EXPECT_EQ(controller.CreatePageTableVia4(nullptr, nullptr, 1, 2), nullptr);
    EXPECT_EQ(controller.CreatePageTableVia5(nullptr, 1, 2, 3, 4, 5, 6), nullptr);
    EXPECT_EQ(controller.CreatePageTableVia6(nullptr, 1, nullptr, 2, 3), nullptr);
    EXPECT_THAT(unused.log().pageTableCreates, IsEmpty());
}

TEST(HostControlWrappers, ControllerSendsEachOperationToTheVersionsTheHostGranted)
{
    // The grant sets include one that lacks version 1 and one that goes up to version 5.
    // Operations of an absent version must give their fallback even when newer versions are
    // present.
    const std::set<int> grants[] = {{1}, {1, 2}, {1, 2, 3}, {2, 3}, {1, 2, 3, 4, 5}};
    for (const auto& granted : grants)
    {
        std::unique_ptr<TestController> holder;
        TestController& host = grantOnly(holder, {granted, {}, false, true, true, {1, 2}});
        auto controller = std::make_unique<AAX_VController>(asUnknown(host));
        checkForwarding(*controller, host, controllerCases(), granted, AAX_ERROR_NULL_OBJECT, "controller");
        // The wrapper is destroyed before the reference check, so its releases have already
        // reached the host.
        controller.reset();
        EXPECT_THAT(host.referenceImbalances(), IsEmpty());
    }
}

TEST(HostControlWrappers, TransportSendsEachOperationToTheVersionsTheHostGranted)
{
    // The first set grants no transport version at all, so every operation must fall back.
    const std::set<int> grants[] = {{}, {1}, {2}, {1, 2}};
    for (const auto& granted : grants)
    {
        std::unique_ptr<TestController> holder;
        TestController& host = grantOnly(holder, {{}, granted, false, false, false, {}});
        auto transport = std::make_unique<AAX_VTransport>(asUnknown(host));
        checkForwarding(*transport, host, transportCases(), granted, AAX_ERROR_NULL_OBJECT, "transport");
        transport.reset();
        EXPECT_THAT(host.referenceImbalances(), IsEmpty());
    }
}

// Each automation request must be recorded with its kind, identifier and value, at consecutive
// host positions starting from 3.
TEST(HostControlWrappers, AutomationRequestsReachTheHostWithIdentifierAndValue)
{
    TestController host;
    host.log().result = hostAnswer;
    {
        AAX_VAutomationDelegate automation(asUnknown(host));
        EXPECT_EQ(automation.RegisterParameter("gain"), hostAnswer);
        EXPECT_EQ(automation.UnregisterParameter("gain"), hostAnswer);
        EXPECT_EQ(automation.RequestSetValue("gain", 0.25), hostAnswer);
        EXPECT_EQ(automation.ReportCurrentValue("gain", 0.75), hostAnswer);
        EXPECT_EQ(automation.RequestTouch("bass"), hostAnswer);
        EXPECT_EQ(automation.RequestRelease("bass"), hostAnswer);
        int data = 0;
        EXPECT_EQ(automation.HostOperation9(&data), hostAnswer);
        // Six automation requests plus HostOperation9 make seven calls. The last one must carry
        // the data pointer at position 9.
        ASSERT_EQ(host.log().calls.size(), 7u);
        EXPECT_EQ(host.log().calls.back().position, 9);
        EXPECT_EQ(host.log().calls.back().arguments, std::vector<int64_t>{address(&data)});
    }

    const auto& requests = host.log().automation;
    ASSERT_EQ(requests.size(), 6u);
    const AutomationRequest kinds[] = {AutomationRequest::registerParameter, AutomationRequest::unregisterParameter,
                                       AutomationRequest::setValue, AutomationRequest::report,
                                       AutomationRequest::touch, AutomationRequest::release};
    // Only RequestSetValue and ReportCurrentValue carry a value. The other kinds must be recorded
    // with 0.
    const double values[] = {0.0, 0.0, 0.25, 0.75, 0.0, 0.0};
    for (size_t i = 0; i < requests.size(); ++i)
    {
        EXPECT_EQ(requests[i].request, kinds[i]) << i;
        EXPECT_EQ(requests[i].identifier, i < 4 ? "gain" : "bass") << i;
        EXPECT_EQ(requests[i].value, values[i]) << i;
        // Request i lies at position 3 + i. For example, RegisterParameter is at 3 and
        // RequestRelease at 8.
        EXPECT_EQ(host.log().calls[i].position, static_cast<int>(3 + i));
    }
    EXPECT_THAT(host.referenceImbalances(), IsEmpty());
}

TEST(HostControlWrappers, WrappersReleaseEachGrantedInterfaceOnceNewestFirst)
{
    TestController host;
    {
        AAX_VController controller(asUnknown(host));
        AAX_VTransport transport(asUnknown(host));
        AAX_VAutomationDelegate automation(asUnknown(host));
        // Nothing may be released while the wrappers are being built, so no query result is handed
        // back early.
        EXPECT_THAT(host.log().releases, IsEmpty()) << "each wrapper keeps exactly what the host granted";
    }
    // The wrappers are destroyed in reverse order of declaration. Each gives back its versions
    // newest first, and the controller releases the component factory before its own versions.
    EXPECT_THAT(host.log().releases,
                ElementsAre("automation", "transport v2", "transport v1", "component factory", "controller v5",
                            "controller v4", "controller v3", "controller v2", "controller v1"));
    EXPECT_THAT(host.referenceImbalances(), IsEmpty());
}

// Covers two misbehaving answers: a refusal that still writes a pointer, and a grant whose pointer
// is null. Every wrapper must treat both as an absent interface.
TEST(HostControlWrappers, KeepOnlyWhatTheHostGrantsWithAPointer)
{
    struct Case
    {
        const char* name;
        CarelessUnknown::Answer answer;
    };
    for (const auto& c : {Case{"a refusal that writes a pointer", CarelessUnknown::Answer::refuseWritingPointer},
                          Case{"a grant without a pointer", CarelessUnknown::Answer::grantNull}})
    {
        CarelessUnknown host(c.answer);
        auto* unknown = static_cast<IACFUnknown*>(host.unknown());
        {
            AAX_VController controller(unknown);
            AAX_VTransport transport(unknown);
            AAX_VAutomationDelegate automation(unknown);
            AAX_VPageTable pageTable(unknown);
            AAX_VViewContainer container(unknown);

            float rate = 0.0f;
            EXPECT_EQ(controller.QuerySampleRate(&rate), AAX_ERROR_NULL_OBJECT) << c.name;
            int64_t samples = 0;
            // QueryStoppedSamplePosition belongs to version 2 and so gives
            // AAX_ERROR_UNIMPLEMENTED. QueryTempo belongs to version 1 and gives
            // AAX_ERROR_NULL_OBJECT.
            EXPECT_EQ(transport.QueryStoppedSamplePosition(&samples), AAX_ERROR_UNIMPLEMENTED) << c.name;
            double tempo = 0.0;
            EXPECT_EQ(transport.QueryTempo(&tempo), AAX_ERROR_NULL_OBJECT) << c.name;
            EXPECT_EQ(automation.RequestTouch("gain"), AAX_ERROR_NULL_OBJECT) << c.name;
            EXPECT_EQ(pageTable.HostOperation3(nullptr), AAX_ERROR_UNIMPLEMENTED) << c.name;
            EXPECT_EQ(container.QueryNativeView(), nullptr) << c.name;
            EXPECT_EQ(controller.CreatePageTableVia3(1, 2, 3, 4, 5), nullptr) << c.name;
        }
        // Afterwards, neither the object the host wrote nor the host itself may report an
        // imbalance.
        std::vector<std::string> problems;
        host.stray().reportImbalances(problems, "what the host wrote");
        host.reportImbalances(problems, "host unknown");
        EXPECT_THAT(problems, IsEmpty()) << c.name;
    }
}

TEST(HostControlWrappers, ARefusedComponentFactoryLeavesAWorkingControllerWithoutPageTables)
{
    // All five controller versions are granted, but the option set here leads the host to refuse
    // the component factory.
    TestController host({{1, 2, 3, 4, 5}, {}, false, false, true, {1, 2}});
    host.log().result = 0;
    {
        AAX_VController controller(asUnknown(host));
        float rate = 0;
        EXPECT_EQ(controller.QuerySampleRate(&rate), 0);
        // The host answered with 0 and wrote 4, its position, into the rate.
        EXPECT_EQ(rate, 4.0f);

        std::unique_ptr<AAX_IPageTable> pageTable(controller.CreatePageTableVia3(1, 2, 3, 4, 5));
        EXPECT_EQ(pageTable, nullptr) << "without a factory the host fills no object";
        ASSERT_FALSE(host.log().calls.empty());
        // The call still reaches the host. A 0 follows the five arguments in the place where a
        // created object's address would go.
        EXPECT_EQ(host.log().calls.back().arguments, (std::vector<int64_t>{1, 2, 3, 4, 5, 0}));
    }
    EXPECT_THAT(host.log().pageTableCreates, IsEmpty());
    EXPECT_THAT(host.referenceImbalances(), IsEmpty());
}

namespace
{
struct PageTableCreation
{
    const char* name;
    int version;
    int position;
    std::function<AAX_IPageTable*(AAX_VController&)> create;
    std::vector<int64_t> arguments; // as the host must receive them, without the page table
};

// Two ints whose addresses serve as the pointer arguments of the creation calls.
const int creationData[2] = {};

// CreatePageTableVia3 and CreatePageTableVia4 go through controller version 4 at positions 3 and
// 4. CreatePageTableVia5 and CreatePageTableVia6 go through version 5 at positions 5 and 6.
std::vector<PageTableCreation> pageTableCreations()
{
    const int64_t a = address(&creationData[0]);
    const int64_t b = address(&creationData[1]);
    return {
        {"CreatePageTableVia3", 4, 3, [](AAX_VController& c) { return c.CreatePageTableVia3(1, 2, 3, 4, 5); },
         {1, 2, 3, 4, 5}},
        {"CreatePageTableVia4", 4, 4,
         [](AAX_VController& c) { return c.CreatePageTableVia4(&creationData[0], &creationData[1], 6, 7); },
         {a, b, 6, 7}},
        {"CreatePageTableVia5", 5, 5,
         [](AAX_VController& c) { return c.CreatePageTableVia5(&creationData[0], 1, 2, 3, 4, 5, 6); },
         {a, 1, 2, 3, 4, 5, 6}},
        {"CreatePageTableVia6", 5, 6,
         [](AAX_VController& c) { return c.CreatePageTableVia6(&creationData[0], 8, &creationData[1], 9, 10); },
         {a, 8, b, 9, 10}},
    };
}
} // namespace

// Each creator must ask the factory once for a page table object, with a null outer unknown and
// version 2 requested. It then passes that object's address as the last host argument. The host
// result decides whether the wrapper keeps the object or gives it back.
TEST(HostControlWrappers, PageTableCreationHandsTheHostANewObjectAndKeepsNoReference)
{
    for (const auto& creation : pageTableCreations())
    {
        SCOPED_TRACE(creation.name);
        for (const int32_t hostResult : {0, -1, 1})
        {
            SCOPED_TRACE("host answers " + std::to_string(hostResult));
            // Controller versions 1, 4 and 5 are granted, so every creator's version is present.
            // The page table grants only version 1.
            TestController host({{1, 4, 5}, {}, false, true, true, {1}});
            host.log().result = hostResult;
            auto controller = std::make_unique<AAX_VController>(asUnknown(host));
            std::unique_ptr<AAX_IPageTable> pageTable(creation.create(*controller));

            ASSERT_EQ(host.log().pageTableCreates.size(), 1u);
            EXPECT_TRUE(host.log().pageTableCreates[0].pageTableClass);
            EXPECT_TRUE(host.log().pageTableCreates[0].nullOuterUnknown);
            EXPECT_TRUE(host.log().pageTableCreates[0].version2Requested);
            ASSERT_EQ(host.factory().pageTables().size(), 1u);
            const auto& created = *host.factory().pageTables()[0];

            ASSERT_EQ(host.log().calls.size(), 1u);
            const ControlCall& call = host.log().calls[0];
            EXPECT_EQ(call.version, creation.version);
            EXPECT_EQ(call.position, creation.position);
            auto expected = creation.arguments;
            expected.push_back(address(&created));
            EXPECT_EQ(call.arguments, expected);

            // On a nonzero result, the wrapper returns null and the new object is left with no
            // reference.
            if (hostResult != 0)
            {
                EXPECT_EQ(pageTable, nullptr);
                EXPECT_EQ(created.refCount(), 0);
                continue;
            }
            ASSERT_NE(pageTable, nullptr);
            EXPECT_EQ(created.refCount(), 1) << "only the wrapper's version 1 reference is left";

            host.log().calls.clear();
            int data = 0;
            // The host result is still 0 here, so a 0 shows that version 1 forwarded the call.
            // Version 2 must fall back without any host call.
            EXPECT_EQ(pageTable->HostOperation11(&data), 0);
            EXPECT_EQ(pageTable->HostOperation12(&data), AAX_ERROR_UNIMPLEMENTED) << "version 2 was not granted";
            ASSERT_EQ(host.log().calls.size(), 1u);
            EXPECT_EQ(host.log().calls[0].object, "page table");
            EXPECT_EQ(host.log().calls[0].position, 11);

            // The page table and then the controller are destroyed before checking that every
            // reference has come back.
            pageTable.reset();
            controller.reset();
            EXPECT_THAT(host.referenceImbalances(), IsEmpty());
        }
    }
}

TEST(HostControlWrappers, APageTableCreationWhoseHostCallThrowsGivesTheNewObjectBack)
{
    for (const auto& creation : pageTableCreations())
    {
        SCOPED_TRACE(creation.name);
        TestController host({{1, 4, 5}, {}, false, true, true, {1}});
        auto controller = std::make_unique<AAX_VController>(asUnknown(host));
        // Throws only when the creator's own controller version is reached at the creator's
        // position. By then the new page table object already exists.
        host.log().failing = [version = creation.version, position = creation.position](const std::string& object,
                                                                                        int reached) {
            if (object == "controller v" + std::to_string(version) && reached == position)
                throw HostThrew();
        };
        EXPECT_THROW(creation.create(*controller), HostThrew);
        // Cleared before the controller is destroyed, so the releases during teardown reach the
        // host normally.
        host.log().failing = nullptr;
        ASSERT_EQ(host.factory().pageTables().size(), 1u);
        // The thrown call must not leak the object. It ends with no reference.
        EXPECT_EQ(host.factory().pageTables()[0]->refCount(), 0);
        controller.reset();
        EXPECT_THAT(host.referenceImbalances(), IsEmpty());
    }
}

TEST(HostControlWrappers, PageTableCreationNeedsItsControllerVersion)
{
    for (const auto& creation : pageTableCreations())
    {
        SCOPED_TRACE(creation.name);
        // Grants versions 1 to 3 plus whichever of 4 and 5 the creator does not need. So the
        // needed version is always the one missing.
        TestController host({{1, 2, 3, creation.version == 4 ? 5 : 4}, {}, false, true, true, {1, 2}});
        {
            AAX_VController controller(asUnknown(host));
            EXPECT_EQ(creation.create(controller), nullptr);
        }
        EXPECT_THAT(host.log().pageTableCreates, IsEmpty()) << "no object is made for a missing version";
        EXPECT_THAT(host.log().calls, IsEmpty());
        EXPECT_THAT(host.referenceImbalances(), IsEmpty());
    }
}

// The page table must forward by the versions granted to its own object, independently of the
// controller that created it.
TEST(HostControlWrappers, PageTableSendsEachOperationToTheVersionsTheObjectGrants)
{
    const std::set<int> grants[] = {{1}, {2}, {1, 2}};
    for (const auto& granted : grants)
    {
        TestController host({{1, 4}, {}, false, true, true, granted});
        host.log().result = 0;
        std::unique_ptr<AAX_IPageTable> created;
        {
            AAX_VController controller(asUnknown(host));
            // The controller is destroyed in this scope, so the forwarding below also shows that
            // the page table works after its controller is gone.
            created.reset(controller.CreatePageTableVia3(0, 0, 0, 0, 0));
        }
        ASSERT_NE(created, nullptr);
        // Creation needed a result of 0. From here on, the host answers hostAnswer so that
        // forwarded calls can be recognised.
        host.log().result = hostAnswer;
        checkForwarding(static_cast<AAX_VPageTable&>(*created), host, pageTableCases(), granted,
                        AAX_ERROR_UNIMPLEMENTED, "page table");

        // A second wrapper, built directly on the host's page table object, must report version 1
        // exactly when it was granted.
        AAX_VPageTable local(static_cast<IACFUnknown*>(static_cast<void*>(host.factory().pageTables()[0].get())));
        EXPECT_EQ(local.HasVersion1(), granted.count(1) != 0);
        created.reset();
    }
}

namespace
{
// A wrapper of several queries: how many it makes, and its construction on a host whose query
// number `throwingQuery` (from 1) throws, which gives what the host then finds unbalanced.
struct QueryingWrapper
{
    const char* name;
    int queries;
    std::function<std::vector<std::string>(int throwingQuery)> imbalancesAfterThrowingQuery;
};

// Lets the first queries of the object through and throws at the chosen one.
void throwAtQuery(vexla::aaxhost::ControlLog& log, const std::string& object, int throwingQuery)
{
    // passing starts at throwingQuery − 1 and counts down on each call to this object at position
    // 0. So throwingQuery 3 lets two queries through and throws at the third. Other objects and
    // positions are ignored.
    log.failing = [object, passing = throwingQuery - 1](const std::string& name, int position) mutable {
        if (name != object || position != 0)
            return;
        if (passing-- == 0)
            throw HostThrew();
    };
}
} // namespace

// Each wrapper is built on a host that throws at one of its queries. Every reference the earlier
// queries obtained must then be given back.
TEST(HostControlWrappers, AWrapperWhoseHostThrowsAtALaterQueryGivesBackWhatTheEarlierOnesGranted)
{
    const QueryingWrapper wrappers[] = {
        {"controller", 6,
         [](int throwingQuery) {
             TestController host;
             throwAtQuery(host.log(), "controller", throwingQuery);
             EXPECT_THROW(AAX_VController{asUnknown(host)}, HostThrew);
             return host.referenceImbalances();
         }},
        {"transport", 2,
         [](int throwingQuery) {
             TestController host;
             throwAtQuery(host.log(), "controller", throwingQuery);
             EXPECT_THROW(AAX_VTransport{asUnknown(host)}, HostThrew);
             return host.referenceImbalances();
         }},
        {"page table", 2,
         [](int throwingQuery) {
             // The page table is built on a HostPageTable granting versions 1 and 2. It logs into
             // a local ControlLog, so its balance is read from the object itself.
             vexla::aaxhost::ControlLog log;
             vexla::aaxhost::HostPageTable pageTable({1, 2}, log);
             throwAtQuery(log, "page table", throwingQuery);
             EXPECT_THROW(AAX_VPageTable{static_cast<IACFUnknown*>(static_cast<void*>(&pageTable))}, HostThrew);
             std::vector<std::string> problems;
             pageTable.reportImbalances(problems, "page table");
             return problems;
         }},
        {"view container", 2,
         [](int throwingQuery) {
             vexla::aaxhost::TestViewContainer container;
             throwAtQuery(container.log(), "view container", throwingQuery);
             EXPECT_THROW(AAX_VViewContainer{static_cast<IACFUnknown*>(container.unknown())}, HostThrew);
             std::vector<std::string> problems;
             // The view container counts as balanced only when it holds no root references and
             // none on versions 1 and 2.
             if (container.rootReferences() + container.versionReferences(1) + container.versionReferences(2) != 0)
                 problems.push_back("references kept on the view container");
             return problems;
         }},
    };
    // throwingQuery starts at 2, so at least one earlier query succeeded and left a reference that
    // has to come back.
    for (const auto& wrapper : wrappers)
        for (int throwingQuery = 2; throwingQuery <= wrapper.queries; ++throwingQuery)
            EXPECT_THAT(wrapper.imbalancesAfterThrowingQuery(throwingQuery), IsEmpty())
                << wrapper.name << " throwing at query " << throwingQuery;
}
