// A host calls the plug-in's objects through their tables of functions and knows nothing of
// exceptions: whatever a call meets on its way (an editor that cannot be made, memory running
// out, a failure inside the host's own objects) comes back as the call's result and a trace, and
// the object goes on working.
#include "AAX_Exception.h"
#include "AAX_IString.h"
#include "ACFEntryPoints.h"
#include "CreateProcedures.h"
#include "FailingEditor.h"
#include "ModuleInstance.h"
#include "TestHost.h"
#include "TestViewContainer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

using testing::IsEmpty;
using vexla::aaxhost::callSlot;
using namespace vexla::aaxtest;

namespace
{
constexpr int32_t nullObject = -20004;
constexpr int32_t notificationFailed = -20031;
constexpr int32_t unknownException = -20042;
constexpr int32_t caughtPriority = 0x8000000;

// What a call meets, what the host gets back instead and how the trace names it.
struct Failure
{
    const char* name;
    std::exception_ptr exception;
    int32_t result;
    std::string traced;
};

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

template <typename Procedure>
void* procedure(Procedure* create)
{
    return reinterpret_cast<void*>(create);
}

// A host string that cannot take a text, as one that cannot grow to hold it.
class FailingString final : public AAX_IString
{
public:
    explicit FailingString(std::exception_ptr failure) : mFailure(std::move(failure)) {}

    uint32_t Length() const override { return 0; }
    uint32_t MaxLength() const override { return 0; }
    const char* Text() const override { return ""; }
    void SetText(const char*) override { std::rethrow_exception(mFailure); }
    AAX_IString& AssignText(const char*) override { std::rethrow_exception(mFailure); }
    AAX_IString& AssignFrom(const AAX_IString&) override { std::rethrow_exception(mFailure); }

private:
    std::exception_ptr mFailure;
};

struct ViewSize
{
    float height = -1.0f;
    float width = -1.0f;
};

// The module is started with a host of its own, whose trace shows what the objects caught.
class HostBoundary : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(ACFStartup(static_cast<IACFUnknown*>(services.unknown())), 0); }

    void TearDown() override
    {
        EXPECT_EQ(ACFCanUnloadNow(nullptr), 0);
        EXPECT_EQ(ACFShutdown(nullptr), 0);
        EXPECT_THAT(services.referenceImbalances(), IsEmpty());
    }

    std::pair<int32_t, std::string> lastTrace()
    {
        const auto& traces = services.log().traces;
        if (traces.empty())
            return {};
        return {traces.back().priority, traces.back().text};
    }

    vexla::aaxhost::TestHost services;
};
} // namespace

TEST_F(HostBoundary, AGUIWhoseEditorCannotBeMadeAnswersWithAResultAndShowsOneOnceItCan)
{
    ModuleInstance instance(procedure(&vexla::aax::createEffectParameters), stereo);
    ASSERT_EQ(instance.connect(), 0);
    instance.controller.offerEffectParameters(instance.object);
    for (const auto& failure : failures())
    {
        void* gui = createAndQuery(procedure(&vexla::aax::createEffectGUI), vexla::aaxhost::ids::effectGUI);
        ASSERT_NE(gui, nullptr);
        vexla::aaxhost::TestViewContainer viewless;
        {
            const EditorFailure failing(failure.exception);
            int32_t result = 0;
            EXPECT_NO_THROW(result = hostCall(gui, guiSlot::Connect, instance.controller.unknown())) << failure.name;
            EXPECT_EQ(result, failure.result) << failure.name;
            EXPECT_EQ(lastTrace(), std::pair(caughtPriority, "VexlaEffectGUI::Connect exception caught: " + failure.traced));

            // A view makes the editor the GUI lacks, and fails the same way.
            EXPECT_NO_THROW(result = hostCall(gui, guiSlot::AttachViewContainer, viewless.unknown())) << failure.name;
            EXPECT_EQ(result, failure.result) << failure.name;
            ViewSize none;
            EXPECT_EQ(hostCall(gui, guiSlot::QueryViewSize, &none), nullObject) << failure.name << ": no editor";
        }

        // Once an editor can be made, the same object shows one.
        EXPECT_EQ(hostCall(gui, guiSlot::Connect, instance.controller.unknown()), 0) << failure.name;
        ViewSize size;
        EXPECT_EQ(hostCall(gui, guiSlot::QueryViewSize, &size), 0) << failure.name;
        EXPECT_GT(size.width, 0.0f) << failure.name;
        EXPECT_EQ(hostCall(gui, guiSlot::Disconnect), 0) << failure.name;
        EXPECT_EQ(callSlot<uint32_t>(gui, guiSlot::Release), 0u) << failure.name;
    }
}

TEST_F(HostBoundary, AnInstanceAnswersWhatFailsInsideItsCallsWithAResultAndGoesOnWorking)
{
    ModuleInstance instance(procedure(&vexla::aax::createEffectParameters), stereo);
    ASSERT_EQ(instance.connect(), 0);
    std::exception_ptr hostFailure;
    // The host's automation fails inside each request to set a value.
    instance.controller.log().answerSetValue = [&hostFailure](const std::string&, double) {
        if (hostFailure != nullptr)
            std::rethrow_exception(hostFailure);
    };
    auto savedState = instance.chunk(stateChunkID);

    struct Call
    {
        const char* operation;
        std::function<int32_t(FailingString&)> call;
    };
    const Call calls[] = {
        {"AssignNormalized", [&](FailingString&) { return instance.call(effectSlot::AssignNormalized, "paramGainId", 0.25); }},
        // The restored gain goes to the host as a request before the restore returns.
        {"RestoreChunk",
         [&](FailingString&) {
             instance.call(effectSlot::ApplyHostNormalized, "paramGainId", 0.25, 0);
             return instance.restore(savedState);
         }},
        {"QueryParameterName", [&](FailingString& text) { return instance.call(effectSlot::QueryParameterName, "paramGainId", &text); }},
        {"QueryShortParameterName",
         [&](FailingString& text) { return instance.call(effectSlot::QueryShortParameterName, "paramGainId", &text, 4); }},
        {"FormatNormalizedValue",
         [&](FailingString& text) { return instance.call(effectSlot::FormatNormalizedValue, "paramGainId", 0.5, &text, 8); }},
        {"QueryValueText", [&](FailingString& text) { return instance.call(effectSlot::QueryValueText, "paramGainId", &text, 8); }},
    };
    const auto kinds = failures();
    double hostValue = 0.0;
    for (size_t k = 0; k < std::size(calls); ++k)
    {
        const auto& c = calls[k];
        const auto& failure = kinds[k % kinds.size()];
        hostFailure = failure.exception;
        FailingString text(failure.exception);
        int32_t result = 0;
        EXPECT_NO_THROW(result = c.call(text)) << c.operation << ", " << failure.name;
        EXPECT_EQ(result, failure.result) << c.operation << ", " << failure.name;
        EXPECT_EQ(lastTrace(), std::pair(caughtPriority, std::string("VexlaEffectParameters::") + c.operation
                                                             + " exception caught: " + failure.traced));
        hostFailure = nullptr;

        hostValue += 0.1;
        EXPECT_EQ(instance.call(effectSlot::ApplyHostNormalized, "paramMidId", hostValue, 0), 0) << c.operation;
        EXPECT_NEAR(instance.normalized("paramMidId"), hostValue, 1.0e-6) << c.operation;
    }
    instance.controller.log().answerSetValue = nullptr;
}
