// A host calls the plug-in's objects through their tables of functions and knows nothing of
// exceptions: whatever a call meets on its way (an editor that cannot be made, memory running
// out, a host object that throws, the host's trace failing too) comes back as the call's result
// and a trace, nothing ends the process, and the object goes on working.
#include "AAX_Exception.h"
#include "AAX_IString.h"
#include "ACFEntryPoints.h"
#include "CreateProcedures.h"
#include "FailingEditor.h"
#include "HostPageTable.h"
#include "MessageThread.h"
#include "ModuleInstance.h"
#include "TestHost.h"
#include "TestViewContainer.h"
#include "TolvernAudioProcessor.h"
#include "VexlaEffectParameters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using testing::IsEmpty;
using vexla::aax::MessageThread;
using vexla::aaxhost::callSlot;
using namespace vexla::aaxtest;

namespace
{
// Result codes the calls are expected to return. notificationFailed is the code that failures()
// shows traced as AAX_ERROR_NOTIFICATION_FAILED (-20031).
constexpr int32_t invalidParameterID = -20001;
constexpr int32_t nullObject = -20004;
constexpr int32_t unimplemented = -20009;
constexpr int32_t notificationFailed = -20031;
constexpr int32_t unknownException = -20042;
// The priority at which every caught exception is expected to be traced; lastTrace() pairs are
// compared against it.
constexpr int32_t caughtPriority = 0x8000000;

// What a call meets, what the host gets back instead and how the trace names it.
struct Failure
{
    // Labels the failure in each assertion's context text.
    const char* name;
    // What the armed host object or string rethrows.
    std::exception_ptr exception;
    // The result the host should get back once the plug-in has caught the exception.
    int32_t result;
    // The text the trace should carry after "exception caught: ".
    std::string traced;
};

// The three kinds of failure the tests run through. std::bad_alloc comes back as unknownException
// and is traced by its type name. A ResultError keeps its own code, so the host gets
// notificationFailed itself. A thrown bare int32_t is not recognised, so it comes back as
// unknownException traced as "unknown".
std::vector<Failure> failures()
{
    return {
        {"memory exhausted", std::make_exception_ptr(std::bad_alloc()), unknownException, "std::bad_alloc"},
        {"a result error", std::make_exception_ptr(AAX::Exception::ResultError(notificationFailed)), notificationFailed,
         "AAX_ERROR_NOTIFICATION_FAILED (-20031)"},
        {"a bare result code", std::make_exception_ptr(static_cast<int32_t>(0x80000005u)), unknownException,
         "unknown"},
    };
}

// Turns a create procedure into the untyped pointer that ModuleInstance and createAndQuery take.
template <typename Procedure>
void* procedure(Procedure* create)
{
    return reinterpret_cast<void*>(create);
}

// A host string that can be neither read nor written, as one whose storage has gone bad.
class FailingString final : public AAX_IString
{
public:
    // Every member rethrows the stored exception, so the failure surfaces at whichever read or
    // write the plug-in makes first. The declared return values are never produced.
    explicit FailingString(std::exception_ptr failure) : mFailure(std::move(failure)) {}

    uint32_t Length() const override { std::rethrow_exception(mFailure); }
    uint32_t MaxLength() const override { std::rethrow_exception(mFailure); }
    const char* Text() const override { std::rethrow_exception(mFailure); }
    void SetText(const char*) override { std::rethrow_exception(mFailure); }
    AAX_IString& AssignText(const char*) override { std::rethrow_exception(mFailure); }
    AAX_IString& AssignFrom(const AAX_IString&) override { std::rethrow_exception(mFailure); }

private:
    std::exception_ptr mFailure;
};

// Output of QueryViewSize. The -1 defaults mean a call that fills nothing leaves the width
// negative, which the EXPECT_GT(size.width, 0) checks catch.
struct ViewSize
{
    float height = -1.0f;
    float width = -1.0f;
};

// Makes the named operations of a host's control objects (controller, automation, transport,
// page table, view container) throw the failure, until it is dropped or has been thrown the given
// number of times; the first calls may pass.
class HostFailure
{
public:
    // Installs the predicate into log.failing under callsLock; a host object passes its name and
    // the position of the operation it is running. Arming a second HostFailure on the same log
    // replaces the first, and destroying either one disarms both.
    HostFailure(vexla::aaxhost::ControlLog& log, std::string object, std::set<int> positions,
                std::exception_ptr failure, int passing = 0, int times = std::numeric_limits<int>::max())
        : mLog(log)
    {
        const std::lock_guard<std::mutex> lock(mLog.callsLock);
        mLog.failing = [object = std::move(object), positions = std::move(positions), failure = std::move(failure),
                        passing, times](const std::string& name, int position) mutable {
            // Checks short-circuit, so only matching calls use up passing. With passing = 2, the
            // first two matching calls return (2→1, 1→0) and the third throws. Once times reaches
            // 0, every later call passes too.
            if (name != object || positions.count(position) == 0 || passing-- > 0 || times <= 0)
                return;
            // Counted before the throw, so with times = 1 exactly one matching call fails.
            --times;
            std::rethrow_exception(failure);
        };
    }
    // Disarms under the same lock, so the failure cannot outlive the scope that armed it, even
    // while another thread is calling into the log.
    ~HostFailure()
    {
        const std::lock_guard<std::mutex> lock(mLog.callsLock);
        mLog.failing = nullptr;
    }

    // Copying is deleted: a copy's destructor would disarm the failure while the original still
    // expects it armed.
    HostFailure(const HostFailure&) = delete;
    HostFailure& operator=(const HostFailure&) = delete;

private:
    vexla::aaxhost::ControlLog& mLog;
};

// What one host call meets and what it answers. The call runs with the failure armed: it throws
// from a host object when the call reaches one.
template <typename Hosted>
struct HostCall
{
    // Used as the trace suffix after traceName:: and in each assertion's context.
    const char* operation;
    // The table slot this call covers; expectEveryCallAnswered requires the calls to cover slots 0
    // to lastSlot.
    int slot;
    // Connected before the call (every call but Connect's).
    bool connected;
    // Receives the failure so it can arm host objects or strings for the duration of the call.
    std::function<int32_t(Hosted&, const std::exception_ptr&)> call;
    // The result when the call reaches no host object; unset when it meets the failure.
    std::optional<int32_t> untouched;
    // Where the failure is traced when that is not the call's own guard: a destructor or a
    // release that swallowed it, or an operation the call made on its own object.
    std::string tracedBy;
};

// Returns 0 through last inclusive, for example {0, 1, 2, 3} for 3. The set is empty when last is
// negative.
std::set<int> slotsUpTo(int last)
{
    std::set<int> slots;
    for (int slot = 0; slot <= last; ++slot)
        slots.insert(slot);
    return slots;
}

// The module is started with a host of its own, whose trace shows what the objects caught.
class HostBoundary : public testing::Test
{
protected:
    // The module is given the host's unknown. The ASSERT stops the test before any object is made
    // if startup fails.
    void SetUp() override { ASSERT_EQ(ACFStartup(static_cast<IACFUnknown*>(services.unknown())), 0); }

    // The module must be unloadable, and every reference taken on the host's objects must have
    // been given back. This catches instances or GUIs a test left alive, and releases that an
    // exception skipped.
    void TearDown() override
    {
        EXPECT_EQ(ACFCanUnloadNow(nullptr), 0);
        EXPECT_EQ(ACFShutdown(nullptr), 0);
        EXPECT_THAT(services.referenceImbalances(), IsEmpty());
    }

    // Returns the newest trace's priority and text, or {0, ""} when nothing was traced, so a
    // comparison fails instead of reading past an empty log.
    std::pair<int32_t, std::string> lastTrace()
    {
        const auto& traces = services.log().traces;
        if (traces.empty())
            return {};
        return {traces.back().priority, traces.back().text};
    }

    // While it lives, the host's trace throws the failure too.
    struct TraceFailure
    {
        // Sets the log's traceFailure and clears it on destruction; expectEveryCallAnswered scopes
        // it to the call alone.
        TraceFailure(vexla::aaxhost::HostLog& log, std::exception_ptr failure) : log(log)
        {
            log.traceFailure = std::move(failure);
        }
        ~TraceFailure() { log.traceFailure = nullptr; }
        vexla::aaxhost::HostLog& log;
    };

    // Runs every call of an object's table, each on an object of its own (connected where the
    // call expects it) and twice, the second time with the host's trace throwing too; checks the
    // result and the trace, and that the object goes on working.
    template <typename Hosted>
    void expectEveryCallAnswered(const std::vector<HostCall<Hosted>>& calls, int lastSlot, const std::string& traceName,
                                 const std::function<std::unique_ptr<Hosted>()>& make,
                                 const std::function<void(Hosted&, const HostCall<Hosted>&, const std::string&)>& expectWorking)
    {
        // Duplicate slots, such as the two Connect entries, collapse in the set. Only coverage of
        // every slot is checked.
        std::set<int> slots;
        for (const auto& c : calls)
            slots.insert(c.slot);
        ASSERT_EQ(slots, slotsUpTo(lastSlot)) << "a call for every slot";

        // The failure kind rotates with the call's index. With three kinds, the call at index 4
        // gets kinds[1], the result error.
        const auto kinds = failures();
        for (size_t k = 0; k < calls.size(); ++k)
        {
            const auto& c = calls[k];
            const auto& failure = kinds[k % kinds.size()];
            // Each call runs once with a working trace and once with a trace that throws the same
            // failure.
            for (const bool traceThrows : {false, true})
            {
                const std::string context = std::string(c.operation) + ", " + failure.name
                                            + (traceThrows ? ", the trace throwing too" : "");
                // A fresh object for each run, so no armed state or half-finished connection from
                // one run reaches the next.
                const auto hosted = make();
                ASSERT_NE(hosted->object, nullptr) << context;
                if (c.connected)
                    ASSERT_EQ(hosted->connect(), 0) << context;
                // The trace count taken here lets the checks tell whether this call traced
                // anything.
                const auto tracesBefore = services.log().traces.size();

                int32_t result = 0;
                {
                    // Held in an optional inside this block, so the trace throws only during the
                    // call and works again before lastTrace reads the log.
                    std::optional<TraceFailure> traceFailure;
                    if (traceThrows)
                        traceFailure.emplace(services.log(), failure.exception);
                    // An exception escaping the call fails the expectation, and the result stays
                    // 0.
                    EXPECT_NO_THROW(result = c.call(*hosted, failure.exception)) << context;
                }

                // An entry with untouched set returns that value whatever it met. For example,
                // Release answers 0 even though the parameter destructor caught the failure.
                EXPECT_EQ(result, c.untouched.value_or(failure.result)) << context;
                // A call met the failure if it returns the failure's result, or if tracedBy names
                // where the failure was swallowed.
                const bool metTheFailure = !c.untouched.has_value() || !c.tracedBy.empty();
                // A throwing trace is expected to leave no entry, and a call that reached no host
                // object must trace nothing. Otherwise the newest trace is, for example,
                // "AAX_IACFEffectParameters::Connect exception caught: std::bad_alloc".
                if (traceThrows || !metTheFailure)
                    EXPECT_EQ(services.log().traces.size(), tracesBefore) << context;
                else
                    EXPECT_EQ(lastTrace(),
                              std::pair(caughtPriority, (c.tracedBy.empty() ? traceName + "::" + c.operation : c.tracedBy)
                                                            + " exception caught: " + failure.traced))
                        << context;
                // The Release entries exchange the object for null, so there is nothing left to
                // check working.
                if (hosted->object != nullptr)
                    expectWorking(*hosted, c, context);
            }
        }
    }

    // Its log collects the traces checked here; its unknown is what ACFStartup receives.
    vexla::aaxhost::TestHost services;
};

using EffectCall = HostCall<ModuleInstance>;

// Hands the gain parameter's identifier and a string that throws on any use to a call that writes
// text for that parameter.
int32_t failingString(ModuleInstance& instance, int slot, const std::exception_ptr& failure)
{
    FailingString text(failure);
    return instance.call(slot, "paramGainId", &text);
}

// Every operation of the host-facing table, in table order.
std::vector<EffectCall> everyEffectCall()
{
    using F = const std::exception_ptr&;
    using I = ModuleInstance&;
    // Arms the instance's automation at the given positions for the length of the call. The
    // HostFailure is destroyed as the call returns, before any checks.
    auto failingAutomation = [](std::set<int> positions, std::function<int32_t(I)> call) {
        return [positions, call](I instance, F failure) {
            HostFailure failing(instance.controller.log(), "automation", positions, failure);
            return call(instance);
        };
    };
    // Ignores the failure and arms nothing, so the call must answer its untouched result and trace
    // nothing.
    auto nothingReached = [](std::function<int32_t(I)> call) { return [call](I instance, F) { return call(instance); }; };
    // Scratch outputs. The [=] lambdas copy them and are mutable, so the pointers each call
    // receives point into that lambda's own copy.
    double value = 0.0;
    bool flag = false;
    int32_t integer = 0;
    uint32_t unsignedInteger = 0;
    AAX_IParameter* parameter = nullptr;

    return {
        {"QueryInterface", 0, true,
         [](I instance, F) {
             // The extra reference that QueryInterface hands out is released at once, so the
             // TearDown imbalance check stays clean.
             void* again = nullptr;
             const int32_t result = instance.call(0, &vexla::aaxhost::ids::effectParameters[3], &again);
             callSlot<uint32_t>(again, effectSlot::Release);
             return result;
         },
         0},
        {"AddRef", effectSlot::AddRef, true,
         [](I instance, F) {
             // The fresh instance holds one reference, so AddRef must report 2. The following
             // Release undoes it.
             const auto count = callSlot<uint32_t>(instance.object, effectSlot::AddRef);
             callSlot<uint32_t>(instance.object, effectSlot::Release);
             return static_cast<int32_t>(count);
         },
         2},
        // The last reference of a connected instance: its parameters leave a host whose
        // automation throws as they go.
        {"Release", effectSlot::Release, true,
         [](I instance, F failure) {
             // Automation position 4 throws while the parameters leave during this last release.
             // The expected 0 count and the tracedBy entry show that the destructor swallows the
             // failure.
             HostFailure failing(instance.controller.log(), "automation", {4}, failure);
             // The object is taken out of the instance first, so the instance does not release it
             // a second time and the working check is skipped.
             const auto count = callSlot<uint32_t>(std::exchange(instance.object, nullptr), effectSlot::Release);
             return static_cast<int32_t>(count);
         },
         0, "AAX_CParameter::~AAX_CParameter"},
        // The host's automation fails to take the parameters, and then to let go of them.
        {"Connect", effectSlot::Connect, false, failingAutomation({3, 4}, [](I instance) { return instance.connect(); }),
         std::nullopt},
        // The controller grants two versions, then throws: what it granted goes back.
        {"Connect", effectSlot::Connect, false,
         [](I instance, F failure) {
             // The first two matching controller calls pass and the third throws. Connect must
             // hand back what those two granted and still return the failure's result.
             HostFailure failing(instance.controller.log(), "controller", {0}, failure, 2);
             return instance.connect();
         },
         std::nullopt},
        {"Disconnect", effectSlot::Disconnect, true,
         failingAutomation({4}, [](I instance) { return instance.call(effectSlot::Disconnect); }), 0,
         "AAX_CParameter::~AAX_CParameter"},
        {"HandleNotification", effectSlot::HandleNotification, true,
         nothingReached([](I instance) {
             int32_t on = 1;
             // A notification with a four-byte payload. It reaches no host object and must answer
             // 0.
             return instance.call(effectSlot::HandleNotification, 0x41535076u, &on, uint32_t{4});
         }),
         0},
        {"CountParameters", effectSlot::CountParameters, true,
         nothingReached([=](I instance) mutable { return instance.call(effectSlot::CountParameters, &integer); }), 0},
        {"QueryMasterBypassID", effectSlot::QueryMasterBypassID, true,
         [](I instance, F failure) {
             // Writing the bypass identifier into the string throws, so the call returns the
             // failure's result and traces under QueryMasterBypassID.
             FailingString text(failure);
             return instance.call(effectSlot::QueryMasterBypassID, &text);
         },
         std::nullopt},
        {"QueryAutomatable", effectSlot::QueryAutomatable, true,
         nothingReached([=](I instance) mutable { return instance.call(effectSlot::QueryAutomatable, "paramGainId", &flag); }), 0},
        {"QueryStepCount", effectSlot::QueryStepCount, true,
         nothingReached([=](I instance) mutable { return instance.call(effectSlot::QueryStepCount, "paramGainId", &integer); }), 0},
        {"QueryParameterName", effectSlot::QueryParameterName, true,
         [](I instance, F failure) { return failingString(instance, effectSlot::QueryParameterName, failure); }, std::nullopt},
        {"QueryShortParameterName", effectSlot::QueryShortParameterName, true,
         [](I instance, F failure) {
             // The string is also given a length of 4; the first write still throws.
             FailingString text(failure);
             return instance.call(effectSlot::QueryShortParameterName, "paramGainId", &text, 4);
         },
         std::nullopt},
        {"QueryDefaultNormalized", effectSlot::QueryDefaultNormalized, true,
         nothingReached([=](I instance) mutable { return instance.call(effectSlot::QueryDefaultNormalized, "paramGainId", &value); }), 0},
        {"AssignDefaultNormalized", effectSlot::AssignDefaultNormalized, true,
         nothingReached([](I instance) { return instance.call(effectSlot::AssignDefaultNormalized, "paramGainId", 0.5); }), 0},
        {"QueryParameterType", effectSlot::QueryParameterType, true,
         nothingReached([=](I instance) mutable { return instance.call(effectSlot::QueryParameterType, "paramGainId", &integer); }), 0},
        {"QueryOrientation", effectSlot::QueryOrientation, true,
         nothingReached([=](I instance) mutable { return instance.call(effectSlot::QueryOrientation, "paramGainId", &integer); }), 0},
        {"QueryParameterObject", effectSlot::QueryParameterObject, true,
         nothingReached([=](I instance) mutable { return instance.call(effectSlot::QueryParameterObject, "paramGainId", &parameter); }), 0},
        {"QueryParameterIndex", effectSlot::QueryParameterIndex, true,
         nothingReached([=](I instance) mutable { return instance.call(effectSlot::QueryParameterIndex, "paramGainId", &integer); }), 0},
        // One index past the last parameter meets the host's string as a valid one does.
        {"QueryIDAtIndex", effectSlot::QueryIDAtIndex, true,
         [](I instance, F failure) {
             // count is the first index past the parameters. Both the past-the-end call and the
             // index 0 call are expected to touch the string and return the failure's result.
             FailingString text(failure);
             int32_t count = 0;
             instance.call(effectSlot::CountParameters, &count);
             const int32_t pastTheEnd = instance.call(effectSlot::QueryIDAtIndex, count, &text);
             const int32_t first = instance.call(effectSlot::QueryIDAtIndex, 0, &text);
             // When the two answers differ, invalidParameterID is returned. It equals neither
             // unknownException nor notificationFailed, so the result check fails.
             return pastTheEnd == first ? first : invalidParameterID;
         },
         std::nullopt},
        {"HostHookI", effectSlot::HostHookI, true,
         nothingReached([=](I instance) mutable {
             // A null buffer of size 0; the expected answer is unimplemented.
             return instance.call(effectSlot::HostHookI, static_cast<const void*>(nullptr), uint32_t{0}, &integer);
         }),
         unimplemented},
        {"ParseValueText", effectSlot::ParseValueText, true,
         [=](I instance, F failure) mutable {
             FailingString text(failure);
             // Here the string is input, so the first read of its text or length throws.
             return instance.call(effectSlot::ParseValueText, "paramGainId", &value, static_cast<const AAX_IString*>(&text));
         },
         std::nullopt},
        {"FormatNormalizedValue", effectSlot::FormatNormalizedValue, true,
         [](I instance, F failure) {
             FailingString text(failure);
             // Formatting writes into the failing string with a limit of 8 characters.
             return instance.call(effectSlot::FormatNormalizedValue, "paramGainId", 0.5, &text, 8);
         },
         std::nullopt},
        {"QueryValueText", effectSlot::QueryValueText, true,
         [](I instance, F failure) {
             FailingString text(failure);
             // Querying a value's text writes into the failing string with a limit of 8
             // characters.
             return instance.call(effectSlot::QueryValueText, "paramGainId", &text, 8);
         },
         std::nullopt},
        {"QueryNormalized", effectSlot::QueryNormalized, true,
         nothingReached([=](I instance) mutable { return instance.call(effectSlot::QueryNormalized, "paramGainId", &value); }), 0},
        // The host's automation fails inside the request to set the value.
        {"AssignNormalized", effectSlot::AssignNormalized, true,
         failingAutomation({5}, [](I instance) { return instance.call(effectSlot::AssignNormalized, "paramGainId", 0.25); }),
         std::nullopt},
        // Both move the value through the object's own operations, which answer the failure first.
        {"NudgeNormalized", effectSlot::NudgeNormalized, true,
         failingAutomation({5}, [](I instance) { return instance.call(effectSlot::NudgeNormalized, "paramGainId", 0.1); }),
         std::nullopt, "AAX_IACFEffectParameters::AssignNormalized"},
        {"BeginEdit", effectSlot::BeginEdit, true,
         failingAutomation({7}, [](I instance) { return instance.call(effectSlot::BeginEdit, "paramGainId"); }), std::nullopt},
        {"EndEdit", effectSlot::EndEdit, true,
         failingAutomation({8}, [](I instance) { return instance.call(effectSlot::EndEdit, "paramGainId"); }), std::nullopt},
        {"HostHookG", effectSlot::HostHookG, true,
         nothingReached([](I instance) { return instance.call(effectSlot::HostHookG, static_cast<const void*>(nullptr)); }), 0},
        // The host's automation fails as it is told of the value it set.
        {"ApplyHostNormalized", effectSlot::ApplyHostNormalized, true,
         failingAutomation({6}, [](I instance) { return instance.call(effectSlot::ApplyHostNormalized, "paramGainId", 0.125, 0); }),
         std::nullopt},
        {"ApplyHostRelative", effectSlot::ApplyHostRelative, true,
         failingAutomation({6}, [](I instance) { return instance.call(effectSlot::ApplyHostRelative, "paramGainId", -0.1); }),
         std::nullopt, "AAX_IACFEffectParameters::ApplyHostNormalized"},
        // The controller fails to take the bypass packet.
        {"DispatchPackets", effectSlot::DispatchPackets, true,
         [](I instance, F failure) {
             // The bypass is set before anything is armed, so a packet is pending without failing
             // here. Only the controller v1 call at position 12 during dispatch throws.
             instance.call(effectSlot::ApplyHostNormalized, "MasterBypassID", 1.0, 0);
             HostFailure failing(instance.controller.log(), "controller v1", {12}, failure);
             return instance.call(effectSlot::DispatchPackets);
         },
         std::nullopt},
        {"ClearFieldData", effectSlot::ClearFieldData, true,
         nothingReached([=](I instance) mutable { return instance.call(effectSlot::ClearFieldData, uint32_t{0}, &integer, uint32_t{4}); }), 0},
        {"CountChunks", effectSlot::CountChunks, true,
         nothingReached([=](I instance) mutable { return instance.call(effectSlot::CountChunks, &integer); }), 0},
        {"QueryChunkIDAtIndex", effectSlot::QueryChunkIDAtIndex, true,
         nothingReached([=](I instance) mutable { return instance.call(effectSlot::QueryChunkIDAtIndex, 1, &unsignedInteger); }), 0},
        {"QueryChunkSize", effectSlot::QueryChunkSize, true,
         nothingReached([=](I instance) mutable { return instance.call(effectSlot::QueryChunkSize, stateChunkID, &unsignedInteger); }), 0},
        {"FillChunk", effectSlot::FillChunk, true,
         nothingReached([](I instance) {
             // The buffer holds a ChunkHead followed by the controls chunk's payload. The head's
             // size and identifier are filled in before FillChunk writes the data.
             uint32_t size = 0;
             instance.call(effectSlot::QueryChunkSize, controlsChunkID, &size);
             std::vector<unsigned char> record(sizeof(ChunkHead) + size);
             auto* head = reinterpret_cast<ChunkHead*>(record.data());
             head->dataSize = static_cast<int32_t>(size);
             head->chunkID = controlsChunkID;
             return instance.call(effectSlot::FillChunk, controlsChunkID, head);
         }),
         0},
        // The restored values go to the host, whose automation fails.
        {"RestoreChunk", effectSlot::RestoreChunk, true,
         [](I instance, F failure) {
             // Moving the gain after saving gives the restore a changed value to send to the host,
             // which the armed automation position 5 then rejects.
             auto saved = instance.chunk(stateChunkID);
             instance.call(effectSlot::ApplyHostNormalized, "paramGainId", 0.25, 0);
             HostFailure failing(instance.controller.log(), "automation", {5}, failure);
             return instance.restore(saved);
         },
         std::nullopt},
        {"CompareChunk", effectSlot::CompareChunk, true,
         [=](I instance, F) mutable {
             // Comparing a chunk just saved touches no host object and must answer 0.
             auto saved = instance.chunk(stateChunkID);
             return instance.call(effectSlot::CompareChunk, reinterpret_cast<ChunkHead*>(saved.data()), &flag);
         },
         0},
        {"QueryChangeCount", effectSlot::QueryChangeCount, true,
         nothingReached([=](I instance) mutable { return instance.call(effectSlot::QueryChangeCount, &integer); }), 0},
        {"HostHookA", effectSlot::HostHookA, true,
         nothingReached([](I instance) { return instance.call(effectSlot::HostHookA, static_cast<const void*>(nullptr)); }), 0},
        {"QueryCurveValues", effectSlot::QueryCurveValues, true,
         nothingReached([](I instance) {
             // One input and one output point; the expected answer is unimplemented.
             float in = 0.0f;
             float out = 0.0f;
             return instance.call(effectSlot::QueryCurveValues, uint32_t{0}, &in, uint32_t{1}, &out);
         }),
         unimplemented},
        {"HostHookH", effectSlot::HostHookH, true,
         nothingReached([=](I instance) mutable {
             return instance.call(effectSlot::HostHookH, static_cast<const void*>(nullptr), uint32_t{0},
                                  static_cast<void*>(nullptr), &unsignedInteger);
         }),
         0},
        {"HostHookB", effectSlot::HostHookB, true,
         nothingReached([](I instance) { return instance.call(effectSlot::HostHookB, static_cast<const void*>(nullptr)); }), 0},
        {"HostHookC", effectSlot::HostHookC, true,
         nothingReached([](I instance) { return instance.call(effectSlot::HostHookC, static_cast<const void*>(nullptr)); }), 0},
        {"HostHookD", effectSlot::HostHookD, true,
         nothingReached([](I instance) { return instance.call(effectSlot::HostHookD, static_cast<const void*>(nullptr)); }),
         unimplemented},
        {"HostHookE", effectSlot::HostHookE, true,
         nothingReached([](I instance) { return instance.call(effectSlot::HostHookE, static_cast<const void*>(nullptr)); }), 0},
        {"HostHookF", effectSlot::HostHookF, true,
         nothingReached([](I instance) { return instance.call(effectSlot::HostHookF, static_cast<const void*>(nullptr)); }), 0},
        {"QueryCurveMeterIDs", effectSlot::QueryCurveMeterIDs, true,
         nothingReached([=](I instance) mutable {
             // Both outputs point into the same copied scratch value; the expected answer is
             // unimplemented.
             return instance.call(effectSlot::QueryCurveMeterIDs, uint32_t{0}, &unsignedInteger, &unsignedInteger);
         }),
         unimplemented},
        {"QueryCurveDisplayRange", effectSlot::QueryCurveDisplayRange, true,
         nothingReached([](I instance) {
             // Four separate outputs for the display range; the expected answer is unimplemented.
             float range[4] = {};
             return instance.call(effectSlot::QueryCurveDisplayRange, uint32_t{0}, &range[0], &range[1], &range[2], &range[3]);
         }),
         unimplemented},
        // The only call made on the host's page table is its QueryInterface.
        {"RefreshPageTable", effectSlot::RefreshPageTable, true,
         [](I instance, F failure) {
             // The page table has its own log, so the failure is armed on the table rather than on
             // the instance's controller.
             vexla::aaxhost::ControlLog pageLog;
             vexla::aaxhost::HostPageTable pageTable({1, 2}, pageLog);
             HostFailure failing(pageLog, "page table", {0}, failure);
             return instance.call(effectSlot::RefreshPageTable, uint32_t{1}, int32_t{8}, static_cast<void*>(nullptr),
                                  static_cast<void*>(&pageTable));
         },
         std::nullopt},
    };
}

// The instance still answers the host and follows its values.
void expectWorking(ModuleInstance& instance, const std::string& context)
{
    // Working means the instance takes a host value, reports it back within 1e-6, and saves a
    // state chunk that carries data beyond its head.
    ASSERT_EQ(instance.call(effectSlot::ApplyHostNormalized, "paramMidId", 0.375, 0), 0) << context;
    EXPECT_NEAR(instance.normalized("paramMidId"), 0.375, 1.0e-6) << context;
    EXPECT_GT(instance.chunk(stateChunkID).size(), sizeof(ChunkHead)) << context;
}
} // namespace

// Each call gets a fresh stereo instance. The checks cover slots up to RefreshPageTable, the last
// table entry, and traces are named AAX_IACFEffectParameters.
TEST_F(HostBoundary, EveryEffectParametersCallAnswersWhateverHostObjectItReachesThrowsAndTheInstanceGoesOnWorking)
{
    expectEveryCallAnswered<ModuleInstance>(
        everyEffectCall(), effectSlot::RefreshPageTable, "AAX_IACFEffectParameters",
        [] { return std::make_unique<ModuleInstance>(procedure(&vexla::aax::createEffectParameters), stereo); },
        [](ModuleInstance& instance, const EffectCall& c, const std::string& context) {
            // Calls that start unconnected or end disconnected are disconnected explicitly and
            // connected again before the working check.
            if (!c.connected || c.slot == effectSlot::Disconnect)
            {
                instance.call(effectSlot::Disconnect);
                ASSERT_EQ(instance.connect(), 0) << context;
            }
            expectWorking(instance, context);
        });
}

namespace
{
// A GUI object of a connected instance, as the host holds it.
struct HostedGUI
{
    // The GUI is created and queried for its interface at once; object may come back null, which
    // the callers assert against.
    explicit HostedGUI(ModuleInstance& instance)
        : instance(instance),
          object(createAndQuery(procedure(&vexla::aax::createEffectGUI), vexla::aaxhost::ids::effectGUI))
    {
    }

    // Skipped when a Release entry has already taken the object. Otherwise the final release must
    // reach 0, so nothing the GUI handed out still holds it.
    ~HostedGUI()
    {
        if (object == nullptr)
            return;
        EXPECT_EQ(call(guiSlot::Disconnect), 0);
        EXPECT_EQ(callSlot<uint32_t>(object, guiSlot::Release), 0u);
    }

    template <typename... Arguments>
    int32_t call(int slot, Arguments... arguments)
    {
        return hostCall(object, slot, arguments...);
    }

    // Connects using the controller of the instance this GUI serves; that instance must outlive
    // the HostedGUI.
    int32_t connect() { return call(guiSlot::Connect, instance.controller.unknown()); }

    ModuleInstance& instance;
    void* object;
};

using GUICall = HostCall<HostedGUI>;

std::vector<GUICall> everyGUICall()
{
    using F = const std::exception_ptr&;
    using G = HostedGUI&;
    // Ignores the failure and arms nothing, so the call must answer its untouched result and trace
    // nothing.
    auto nothingReached = [](std::function<int32_t(G)> call) { return [call](G gui, F) { return call(gui); }; };
    // Giving back the controller's interfaces, the host's release throws.
    auto failingRelease = [](std::function<int32_t(G)> call) {
        return [call](G gui, F failure) {
            // The controller v1 call at position 2 throws as the GUI gives back its interfaces.
            // ReleaseHostInterface swallows it, so the call still answers 0.
            HostFailure failing(gui.instance.controller.log(), "controller v1", {2}, failure);
            return call(gui);
        };
    };
    // Captured by copy into the hook lambdas as their null argument.
    const void* none = nullptr;

    return {
        {"QueryInterface", 0, true,
         nothingReached([](G gui) {
             // The extra reference from QueryInterface is released at once, so TearDown sees no
             // imbalance.
             void* again = nullptr;
             const int32_t result = gui.call(0, &vexla::aaxhost::ids::effectGUI, &again);
             callSlot<uint32_t>(again, guiSlot::Release);
             return result;
         }),
         0},
        {"AddRef", guiSlot::AddRef, true,
         nothingReached([](G gui) {
             // The fresh GUI holds one reference, so AddRef must report 2.
             const auto count = callSlot<uint32_t>(gui.object, guiSlot::AddRef);
             callSlot<uint32_t>(gui.object, guiSlot::Release);
             return static_cast<int32_t>(count);
         }),
         2},
        {"Release", guiSlot::Release, true,
         failingRelease([](G gui) {
             // The GUI's last reference. Exchanging the object for null stops the destructor and
             // the working check from touching it again.
             return static_cast<int32_t>(callSlot<uint32_t>(std::exchange(gui.object, nullptr), guiSlot::Release));
         }),
         0, "ReleaseHostInterface"},
        // The controller throws as soon as it is asked for an interface.
        {"Connect", guiSlot::Connect, false,
         [](G gui, F failure) {
             // Position 0 throws on the first request, so Connect returns the failure's result and
             // traces under AAX_IACFEffectGUI::Connect.
             HostFailure failing(gui.instance.controller.log(), "controller", {0}, failure);
             return gui.connect();
         },
         std::nullopt},
        {"Disconnect", guiSlot::Disconnect, true, failingRelease([](G gui) { return gui.call(guiSlot::Disconnect); }), 0,
         "ReleaseHostInterface"},
        {"GUIHookA", guiSlot::GUIHookA, true, nothingReached([=](G gui) { return gui.call(guiSlot::GUIHookA, none); }), 0},
        // The view container throws as soon as it is asked for an interface.
        {"AttachViewContainer", guiSlot::AttachViewContainer, true,
         [](G gui, F failure) {
             // The container has its own log, so it is armed independently of the controller.
             vexla::aaxhost::TestViewContainer container;
             HostFailure failing(container.log(), "view container", {0}, failure);
             return gui.call(guiSlot::AttachViewContainer, container.unknown());
         },
         std::nullopt},
        {"QueryViewSize", guiSlot::QueryViewSize, true,
         nothingReached([](G gui) {
             // Must answer 0 on a connected GUI; the size itself is checked only in the working
             // check.
             ViewSize size;
             return gui.call(guiSlot::QueryViewSize, &size);
         }),
         0},
        {"GUIHookB", guiSlot::GUIHookB, true, nothingReached([=](G gui) { return gui.call(guiSlot::GUIHookB, none); }), 0},
        {"GUIHookC", guiSlot::GUIHookC, true, nothingReached([=](G gui) { return gui.call(guiSlot::GUIHookC, none); }), 0},
        {"GUIHookD", guiSlot::GUIHookD, true, nothingReached([=](G gui) { return gui.call(guiSlot::GUIHookD, none); }), 0},
        {"QueryCustomLabel", guiSlot::QueryCustomLabel, true,
         nothingReached([](G gui) { return gui.call(guiSlot::QueryCustomLabel, "paramGainId", static_cast<void*>(nullptr)); }),
         nullObject},
        {"SetParameterHighlight", guiSlot::SetParameterHighlight, true,
         nothingReached([](G gui) { return gui.call(guiSlot::SetParameterHighlight, "paramGainId", true, int32_t{1}); }), 0},
    };
}
} // namespace

// One instance is connected and handed to its controller before any GUI is made. Every fresh
// HostedGUI then connects to the same effect parameters.
TEST_F(HostBoundary, EveryGUICallAnswersWhateverHostObjectItReachesThrowsAndTheGUIGoesOnWorking)
{
    ModuleInstance instance(procedure(&vexla::aax::createEffectParameters), stereo);
    ASSERT_EQ(instance.connect(), 0);
    instance.controller.offerEffectParameters(instance.object);
    expectEveryCallAnswered<HostedGUI>(
        everyGUICall(), guiSlot::SetParameterHighlight, "AAX_IACFEffectGUI",
        [&instance] { return std::make_unique<HostedGUI>(instance); },
        [](HostedGUI& gui, const GUICall& c, const std::string& context) {
            // The same object connects and shows an editor.
            if (!c.connected || c.slot == guiSlot::Disconnect)
                ASSERT_EQ(gui.connect(), 0) << context;
            // A positive width shows that the reconnected GUI still has an editor.
            ViewSize size;
            EXPECT_EQ(gui.call(guiSlot::QueryViewSize, &size), 0) << context;
            EXPECT_GT(size.width, 0.0f) << context;
        });
}

// Each failure kind gets a fresh GUI and container. The container is declared first, so it is
// destroyed after the GUI, which disconnects while the container still exists.
TEST_F(HostBoundary, AGUIWhoseEditorCannotBeMadeAnswersWithAResultAndShowsOneOnceItCan)
{
    ModuleInstance instance(procedure(&vexla::aax::createEffectParameters), stereo);
    ASSERT_EQ(instance.connect(), 0);
    instance.controller.offerEffectParameters(instance.object);
    for (const auto& failure : failures())
    {
        vexla::aaxhost::TestViewContainer viewless;
        HostedGUI gui(instance);
        ASSERT_NE(gui.object, nullptr);
        {
            // EditorFailure makes editor creation throw for the length of this block only.
            const EditorFailure failing(failure.exception);
            int32_t result = 0;
            EXPECT_NO_THROW(result = gui.connect()) << failure.name;
            EXPECT_EQ(result, failure.result) << failure.name;
            EXPECT_EQ(lastTrace(), std::pair(caughtPriority, "AAX_IACFEffectGUI::Connect exception caught: " + failure.traced));

            // A view makes the editor the GUI lacks, and fails the same way.
            EXPECT_NO_THROW(result = gui.call(guiSlot::AttachViewContainer, viewless.unknown())) << failure.name;
            EXPECT_EQ(result, failure.result) << failure.name;
            ViewSize none;
            // The GUI still has no editor, so the view size query answers nullObject instead of a
            // size.
            EXPECT_EQ(gui.call(guiSlot::QueryViewSize, &none), nullObject) << failure.name << ": no editor";
        }

        // Once an editor can be made, the same object shows one.
        EXPECT_EQ(gui.connect(), 0) << failure.name;
        ViewSize size;
        EXPECT_EQ(gui.call(guiSlot::QueryViewSize, &size), 0) << failure.name;
        EXPECT_GT(size.width, 0.0f) << failure.name;
    }
}

namespace
{
// Relies on the instance's object being the AAX_IACFEffectParameters_V4 pointer of a
// VexlaEffectParameters; the result refers to that object's processor.
TolvernAudioProcessor& processorOf(ModuleInstance& instance)
{
    auto* primary = static_cast<AAX_IACFEffectParameters_V4*>(instance.object);
    return static_cast<vexla::aax::VexlaEffectParameters*>(primary)->processor();
}

// What the editor does with the knobs the player moves: it sets the processor's parameters on the
// message thread, whose loop then sends the changes to the host.
void moveInTheEditor(TolvernAudioProcessor& processor, std::vector<std::pair<const char*, float>> moves)
{
    // Every move is made on the message thread. The empty second call gives the loop another turn,
    // so changes sent from the loop are out before the function returns.
    MessageThread::call([&] {
        for (const auto& [identifier, value] : moves)
            processor.parameters.getParameter(identifier)->setValueNotifyingHost(value);
    });
    MessageThread::call([] {});
}

// Only setValue requests are kept, in the order the automation log recorded them.
std::vector<std::string> valuesRequestedFor(ModuleInstance& instance)
{
    std::vector<std::string> identifiers;
    for (const auto& record : instance.controller.log().automationSoFar())
        if (record.request == vexla::aaxhost::AutomationRequest::setValue)
            identifiers.push_back(record.identifier);
    return identifiers;
}
} // namespace

// Nothing waits on the message thread for what the host throws there: the call is traced, the
// thread goes on serving, and the instance with it.
TEST_F(HostBoundary, AHostCallThatThrowsOnTheMessageThreadIsTracedAndTheThreadGoesOn)
{
    // One instance is used throughout. Each failure is armed only inside its block, and the final
    // move shows that host calls from the message thread still get through.
    ModuleInstance instance(procedure(&vexla::aax::createEffectParameters), stereo);
    ASSERT_EQ(instance.connect(), 0);
    auto& processor = processorOf(instance);
    const auto failure = failures().front();

    {
        // Of two knobs the player moves at once, the host's automation fails to take the first's
        // touch; the second's change still reaches it.
        HostFailure failing(instance.controller.log(), "automation", {7}, failure.exception, 0, 1);
        moveInTheEditor(processor, {{"paramGainId", 0.3f}, {"paramBassId", 0.6f}});
    }
    EXPECT_EQ(lastTrace(), std::pair(caughtPriority, "VexlaEffectParameters::SendChangesFromTheMessageLoop exception caught: " + failure.traced));
    EXPECT_THAT(valuesRequestedFor(instance), testing::ElementsAre("paramBassId"));

    {
        // The host's controller fails to take a new latency the processor reports there.
        HostFailure failing(instance.controller.log(), "controller v1", {10}, failure.exception);
        MessageThread::call([&] { processor.setLatencySamples(processor.getLatencySamples() + 64); });
    }
    EXPECT_EQ(lastTrace(), std::pair(caughtPriority, "VexlaEffectParameters::ReportNewLatency exception caught: " + failure.traced));

    moveInTheEditor(processor, {{"paramTrebleId", 0.4f}});
    // The treble change is requested after both failures, so the message thread and the instance
    // still work.
    EXPECT_THAT(valuesRequestedFor(instance), testing::ElementsAre("paramBassId", "paramTrebleId"));
    EXPECT_EQ(instance.call(effectSlot::Disconnect), 0);
    // The object is taken out of the instance so it is not released twice; a count of 0 shows
    // nothing else kept a reference.
    EXPECT_EQ(callSlot<uint32_t>(std::exchange(instance.object, nullptr), effectSlot::Release), 0u);
}

// A message that throws whatever it meets is dropped, not the loop.
TEST_F(HostBoundary, AMessageThatThrowsOnTheMessageThreadIsTracedAndTheLoopGoesOn)
{
    // Each failure kind is rethrown from a posted message. A second message queued behind it must
    // still be served within 60 seconds, and the first must leave its own trace.
    for (const auto& failure : failures())
    {
        juce::MessageManager::callAsync([exception = failure.exception] { std::rethrow_exception(exception); });
        juce::WaitableEvent served;
        juce::MessageManager::callAsync([&served] { served.signal(); });
        ASSERT_TRUE(served.wait(60000)) << failure.name << ": the loop no longer runs";
        EXPECT_EQ(lastTrace(), std::pair(caughtPriority, "Vexla message thread exception caught: " + failure.traced))
            << failure.name;
    }
}
