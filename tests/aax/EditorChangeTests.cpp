// Changes made in the editor, on the message thread, on their way to the host: each goes to the
// host once, a value the host set itself goes nowhere, nothing outlives the connection it was
// made in, and a disconnection waits for a change that is in the host's hands (the editor's, or
// a restored state's on the host's thread).
#include "AAX_IACFEffectParameters.h"
#include "CreateProcedures.h"
#include "MessageThread.h"
#include "ModuleInstance.h"
#include "TolvernAudioProcessor.h"
#include "VexlaEffectParameters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pair;
using Request = vexla::aaxhost::AutomationRequest;
using vexla::aax::MessageThread;
using namespace vexla::aaxtest;

namespace
{
void* parametersProcedure()
{
    return reinterpret_cast<void*>(&vexla::aax::createEffectParameters);
}

TolvernAudioProcessor& processorOf(ModuleInstance& instance)
{
    auto* primary = static_cast<AAX_IACFEffectParameters_V4*>(instance.object);
    return static_cast<vexla::aax::VexlaEffectParameters*>(primary)->processor();
}

// What the editor does with a knob the player moves: it sets the processor's parameter on the
// message thread.
void setInTheEditor(TolvernAudioProcessor& processor, const char* identifier, float value)
{
    processor.parameters.getParameter(identifier)->setValueNotifyingHost(value);
}

void moveInTheEditor(TolvernAudioProcessor& processor, const char* identifier, float value)
{
    MessageThread::call([&] { setInTheEditor(processor, identifier, value); });
}

// Returns once the message loop has handled everything posted to it before.
void letTheMessageLoopCatchUp()
{
    MessageThread::call([] {});
}

// The values the instance asked its host to set, by parameter.
std::vector<std::pair<std::string, double>> valuesRequested(ModuleInstance& instance)
{
    std::vector<std::pair<std::string, double>> values;
    for (const auto& record : instance.controller.log().automationSoFar())
        if (record.request == Request::setValue)
            values.emplace_back(record.identifier, record.value);
    return values;
}

// The instance's requests to change the parameter, and its leaving the host.
std::vector<Request> changeRequestsFor(ModuleInstance& instance, const std::string& identifier)
{
    std::vector<Request> requests;
    for (const auto& record : instance.controller.log().automationSoFar())
        if (record.identifier == identifier && record.request != Request::registerParameter
            && record.request != Request::report)
            requests.push_back(record.request);
    return requests;
}
} // namespace

TEST(EditorChanges, EachGoesToTheHostOnceAndAValueTheHostSetsGoesNowhere)
{
    ModuleInstance instance(parametersProcedure(), stereo);
    ASSERT_EQ(instance.connect(), 0);
    auto& processor = processorOf(instance);

    moveInTheEditor(processor, "paramGainId", 0.3f);
    letTheMessageLoopCatchUp();
    ASSERT_THAT(valuesRequested(instance), ElementsAre(Pair("paramGainId", DoubleNear(0.3, 1.0e-6))));

    // The host's automation sets the gain itself, from the host's thread.
    ASSERT_EQ(instance.call(effectSlot::ApplyHostNormalized, "paramGainId", 0.8, 0), 0);
    moveInTheEditor(processor, "paramBassId", 0.6f);
    letTheMessageLoopCatchUp();

    EXPECT_THAT(valuesRequested(instance), ElementsAre(Pair("paramGainId", DoubleNear(0.3, 1.0e-6)),
                                                       Pair("paramBassId", DoubleNear(0.6, 1.0e-6))));
}

TEST(EditorChanges, OneNotSentWhenTheHostDisconnectsIsNotSentAfterItConnectsAgain)
{
    ModuleInstance instance(parametersProcedure(), stereo);
    ASSERT_EQ(instance.connect(), 0);
    auto& processor = processorOf(instance);

    // A host built on the framework calls from its message thread, the editor's: the editor's
    // change waits there to be sent, and the host disconnects before the loop comes round to it.
    MessageThread::call([&] {
        setInTheEditor(processor, "paramGainId", 0.3f);
        EXPECT_EQ(instance.call(effectSlot::Disconnect), 0);
    });
    ASSERT_EQ(instance.connect(), 0);
    moveInTheEditor(processor, "paramBassId", 0.6f);
    letTheMessageLoopCatchUp();

    EXPECT_THAT(valuesRequested(instance), ElementsAre(Pair("paramBassId", DoubleNear(0.6, 1.0e-6))));
}

TEST(EditorChanges, DisconnectingWaitsForAChangeInTheHostsHandsAndFreesNothingBeforeItIsBack)
{
    struct Case
    {
        const char* name;
        // Starts the change on its way to the host; the thread it runs on, when it is the host's.
        std::function<std::thread(ModuleInstance&)> send;
    };
    const Case cases[] = {
        {"an editor's change, sent from the message thread",
         [](ModuleInstance& instance) {
             moveInTheEditor(processorOf(instance), "paramGainId", 0.3f);
             return std::thread();
         }},
        {"a restored state's change, sent from the host's thread that restores it",
         [](ModuleInstance& instance) {
             return std::thread([&instance, record = instance.chunk(stateChunkID)]() mutable {
                 instance.call(effectSlot::ApplyHostNormalized, "paramGainId", 0.25, 0);
                 EXPECT_EQ(instance.restore(record), 0);
             });
         }},
    };
    for (const auto& c : cases)
    {
        ModuleInstance instance(parametersProcedure(), stereo);
        ASSERT_EQ(instance.connect(), 0);

        // The host holds on to the request until the test lets it go.
        std::mutex lock;
        std::condition_variable changed;
        bool inTheHostsHands = false;
        bool letGo = false;
        bool disconnected = false;
        instance.controller.log().answerSetValue = [&](const std::string&, double) {
            std::unique_lock<std::mutex> held(lock);
            inTheHostsHands = true;
            changed.notify_all();
            changed.wait(held, [&] { return letGo; });
        };
        std::thread sender = c.send(instance);
        bool reachedTheHost = false;
        {
            std::unique_lock<std::mutex> held(lock);
            reachedTheHost = changed.wait_for(held, std::chrono::minutes(1), [&] { return inTheHostsHands; });
        }
        if (!reachedTheHost)
        {
            ADD_FAILURE() << c.name << ": the change never reached the host";
            if (sender.joinable())
                sender.join();
            instance.controller.log().answerSetValue = nullptr;
            continue;
        }

        std::thread host([&] {
            EXPECT_EQ(instance.call(effectSlot::Disconnect), 0);
            const std::lock_guard<std::mutex> held(lock);
            disconnected = true;
            changed.notify_all();
        });
        {
            std::unique_lock<std::mutex> held(lock);
            // Room for a Disconnect that did not wait to come back; one that waits cannot come
            // back before the host lets go.
            changed.wait_for(held, std::chrono::milliseconds(200), [&] { return disconnected; });
            EXPECT_FALSE(disconnected) << c.name << ": back while the change was in the host's hands";
            letGo = true;
            changed.notify_all();
        }
        host.join();
        if (sender.joinable())
            sender.join();

        // The change finished with its parameter (the touch is released) before the parameter went.
        EXPECT_THAT(changeRequestsFor(instance, "paramGainId"),
                    ElementsAre(Request::touch, Request::setValue, Request::release, Request::unregisterParameter))
            << c.name;
        instance.controller.log().answerSetValue = nullptr;
    }
}
