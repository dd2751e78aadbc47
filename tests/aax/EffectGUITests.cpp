/*
 * Drives the sample effect GUI through its host-facing slots the way a host would: connecting it
 * to a controller that offers a connected effect, attaching and removing view containers, and
 * releasing everything in different orders. HostedGUI holds the host's one reference on the GUI
 * object, and ConnectedEffect holds a connected effect offered by its controller. The tests count
 * builds, opens and closes through the shared ViewCalls record, and compare reference counts and
 * ACFCanUnloadNow before and after. Further tests check the view container wrapper's dispatch per
 * version and its fallbacks, and that throws from host queries or releases leave no reference
 * behind.
 */
#include "AAX_Results.h"
#include "AAX_VViewContainer.h"
#include "ACFEntryPoints.h"
#include "HostedEffect.h"
#include "SampleEffectGUI.h"
#include "TestController.h"
#include "TestViewContainer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <set>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;
using vexla::aaxhost::ControlCall;
using vexla::aaxhost::TestViewContainer;
using vexla::aaxhost::ViewContainerOptions;
using vexla::aaxtest::HostedEffect;
using vexla::aaxtest::SampleEffectGUI;
using vexla::aaxtest::SampleEffectParameters;
using vexla::aaxtest::ViewCalls;
namespace slot = vexla::aaxtest::guiSlot;
namespace effectSlot = vexla::aaxtest::effectSlot;

namespace
{
// One GUI object as the host holds it, for the instance of a hosted effect.
struct HostedGUI
{
    // calls is declared before gui, so it already exists when the GUI is given it. The AddRef is
    // the host's own reference, which release gives back.
    HostedGUI() : gui(new SampleEffectGUI(calls))
    {
        vexla::aaxhost::callSlot<uint32_t>(object, slot::AddRef);
    }

    ~HostedGUI()
    {
        // Skipped when the test has already released the object, so the host's reference is given
        // back once only.
        if (object != nullptr)
            release();
    }

    template <typename... Arguments>
    int32_t call(int operation, Arguments... arguments)
    {
        return vexla::aaxtest::hostCall(object, operation, arguments...);
    }

    int32_t attach(TestViewContainer* container)
    {
        // A null container is passed as a null unknown, which is how a test takes the container
        // away.
        return call(slot::AttachViewContainer, container != nullptr ? container->unknown() : nullptr);
    }

    uint32_t release()
    {
        // Returns the count left after the host's reference goes. Both pointers are cleared so
        // that neither is used after the host's reference is given back.
        const auto remaining = vexla::aaxhost::callSlot<uint32_t>(object, slot::Release);
        object = nullptr;
        gui = nullptr;
        return remaining;
    }

    ViewCalls calls;
    SampleEffectGUI* gui;
    // Initialized after gui, by declaration order, so it reads the GUI made in the constructor's
    // list. Declared before gui, it would read an unset pointer.
    void* object = gui->hostPointer();
};

// The effect's reference count as the host sees it: one reference added and given back.
uint32_t referencesOn(void* object)
{
    // The Release answers the count with the probe's own reference already given back, so the net
    // count is unchanged.
    vexla::aaxhost::callSlot<uint32_t>(object, effectSlot::AddRef);
    return vexla::aaxhost::callSlot<uint32_t>(object, effectSlot::Release);
}

// An effect connected to its controller, which offers it to the GUI.
struct ConnectedEffect
{
    explicit ConnectedEffect(SampleEffectParameters::Options options = {}) : hosted(std::move(options))
    {
        // Offering the instance lets a GUI's Connect find it through this controller.
        EXPECT_EQ(hosted.connect(), AAX_SUCCESS);
        hosted.controller.offerEffectParameters(hosted.object);
    }

    void* controller() { return hosted.controller.unknown(); }

    HostedEffect hosted;
};
} // namespace

TEST(EffectGUI, ConnectWithoutAControllerSetsUpNothingButAnEmptyController)
{
    TestViewContainer container;
    HostedGUI hosted;
    // A null controller fails Connect and builds nothing, yet a container attached afterwards
    // still opens the view.
    EXPECT_EQ(hosted.call(slot::Connect, static_cast<void*>(nullptr)), AAX_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(hosted.calls.build, 0);

    EXPECT_EQ(hosted.attach(&container), AAX_SUCCESS);
    EXPECT_EQ(hosted.calls.open, 1) << "a container may still be attached";
}

TEST(EffectGUI, ConnectTakesOneReferenceOnTheInstanceAndBuildsTheView)
{
    ConnectedEffect effect;
    // before is the effect's baseline count, and each later check compares against it.
    const uint32_t before = referencesOn(effect.hosted.object);
    {
        HostedGUI hosted;
        EXPECT_EQ(hosted.call(slot::Connect, effect.controller()), AAX_SUCCESS);
        EXPECT_EQ(hosted.calls.build, 1);
        EXPECT_EQ(referencesOn(effect.hosted.object), before + 1);

        // A second connect replaces what the first set up and keeps one reference.
        EXPECT_EQ(hosted.call(slot::Connect, effect.controller()), AAX_SUCCESS);
        // The second build replaces the first while the count stays at before + 1, so the first
        // reference was given back.
        EXPECT_EQ(hosted.calls.build, 2);
        EXPECT_EQ(referencesOn(effect.hosted.object), before + 1);

        EXPECT_EQ(hosted.call(slot::Disconnect), AAX_SUCCESS);
        EXPECT_EQ(referencesOn(effect.hosted.object), before);
        // Disconnect also drops the wrappers the GUI had made over host objects.
        EXPECT_FALSE(hosted.gui->hasHostWrappers());
        EXPECT_EQ(hosted.call(slot::Disconnect), AAX_SUCCESS) << "a second disconnect does nothing";
        EXPECT_EQ(hosted.calls.close, 0) << "no container was ever set";
    }
    EXPECT_EQ(referencesOn(effect.hosted.object), before);
}

TEST(EffectGUI, AttachAndDetachSequencesOpenAndCloseTheView)
{
    struct Step
    {
        const char* action; // "A", "B": attach that container; "-": take the container away; "D": disconnect
        int open;
        int close;
        bool containerSet;
    };
    // Each attach counts an open, even one that replaces a container. Each removal counts a close,
    // even with no container set. A disconnect closes only when a container is set, so the second
    // D changes nothing.
    const std::vector<Step> steps{
        {"-", 0, 1, false}, // no container yet: still closed once
        {"A", 1, 1, true},
        {"B", 2, 1, true}, // replaces A without closing it
        {"-", 2, 2, false},
        {"A", 3, 2, true},
        {"D", 3, 3, false},
        {"D", 3, 3, false},
    };

    ConnectedEffect effect;
    HostedGUI hosted;
    ASSERT_EQ(hosted.call(slot::Connect, effect.controller()), AAX_SUCCESS);
    TestViewContainer a;
    TestViewContainer b;
    for (size_t i = 0; i < steps.size(); ++i)
    {
        const std::string action = steps[i].action;
        if (action == "D")
            EXPECT_EQ(hosted.call(slot::Disconnect), AAX_SUCCESS);
        else
            EXPECT_EQ(hosted.attach(action == "A" ? &a : action == "B" ? &b : nullptr), AAX_SUCCESS);
        EXPECT_EQ(hosted.calls.open, steps[i].open) << "step " << i;
        EXPECT_EQ(hosted.calls.close, steps[i].close) << "step " << i;
        EXPECT_EQ(hosted.gui->hasContainer(), steps[i].containerSet) << "step " << i;
    }
    // Attaching never rebuilds the view; only Connect does.
    EXPECT_EQ(hosted.calls.build, 1);
}

TEST(EffectGUI, RefreshAsksForExactlyTheIdentifiersOfTheInstance)
{
    struct Case
    {
        SampleEffectParameters::Options options;
        std::vector<int32_t> indexes;
    };
    // By default the instance's indexes 0, 1 and 2 are queried; with withoutBypass none are.
    for (const Case& c : {Case{{}, {0, 1, 2}}, Case{SampleEffectParameters::withoutBypass({}), {}}})
    {
        ConnectedEffect effect(c.options);
        TestViewContainer container;
        HostedGUI hosted;
        ASSERT_EQ(hosted.call(slot::Connect, effect.controller()), AAX_SUCCESS);

        hosted.attach(&container);
        EXPECT_EQ(effect.hosted.effect->queriedIndexes, c.indexes);
        hosted.attach(&container);
        // queriedIndexes accumulates, so a second attach doubles its length.
        EXPECT_EQ(effect.hosted.effect->queriedIndexes.size(), 2 * c.indexes.size()) << "again on each attach";
    }
}

TEST(EffectGUI, AHostThatRefusesTheInstanceLeavesNothingToRefresh)
{
    HostedEffect effect;
    ASSERT_EQ(effect.connect(), AAX_SUCCESS);
    TestViewContainer container;
    HostedGUI hosted;
    // This controller was never offered the instance, yet Connect still succeeds and the view
    // opens with nothing to query.
    ASSERT_EQ(hosted.call(slot::Connect, effect.controller.unknown()), AAX_SUCCESS);

    EXPECT_EQ(hosted.attach(&container), AAX_SUCCESS);
    EXPECT_EQ(hosted.calls.open, 1);
    EXPECT_THAT(effect.effect->queriedIndexes, IsEmpty());
}

TEST(EffectGUI, TheViewSeesWhatTheContainerOffers)
{
    int nativeWindow = 0;
    struct Case
    {
        std::set<int> versions;
        int32_t type;
        bool view;
    };
    // The type 3 and the native window are seen only when version 1 is granted. Version 2 alone
    // gives 0 and null.
    for (const Case& c : {Case{{}, 0, false}, Case{{2}, 0, false}, Case{{1}, 3, true}, Case{{1, 2}, 3, true}})
    {
        ConnectedEffect effect;
        HostedGUI hosted;
        ASSERT_EQ(hosted.call(slot::Connect, effect.controller()), AAX_SUCCESS);
        TestViewContainer container({c.versions, 3, &nativeWindow});

        // Attached again and again, as a host that replaces its view does, then taken away.
        for (int attach = 0; attach < 4; ++attach)
            hosted.attach(&container);
        EXPECT_EQ(hosted.calls.containerType, c.type) << c.versions.size();
        EXPECT_EQ(hosted.calls.nativeView, c.view ? &nativeWindow : nullptr) << c.versions.size();
        hosted.attach(nullptr);

        // Each wrapper gave back what its queries took, newest version first.
        for (int version = 1; version <= 2; ++version)
            EXPECT_EQ(container.versionReferences(version), 0) << "version " << version;
        // Each attach releases its wrappers' queries newest version first. With versions 1 and 2
        // that is v2 then v1, repeated for four attaches, eight entries in all; with no version
        // granted the list is empty.
        std::vector<std::string> releasesPerAttach;
        for (int version = 2; version >= 1; --version)
            if (c.versions.count(version) != 0)
                releasesPerAttach.push_back("view container v" + std::to_string(version));
        std::vector<std::string> releases;
        for (int attach = 0; attach < 4; ++attach)
            releases.insert(releases.end(), releasesPerAttach.begin(), releasesPerAttach.end());
        EXPECT_EQ(container.log().releases, releases);
        // No root reference may be left, and no call may have gone through a slot of the wrong
        // version.
        EXPECT_EQ(container.rootReferences(), 0);
        EXPECT_EQ(container.wrongSlotCalls(), 0);
    }
}

TEST(EffectGUI, FixedAnswers)
{
    HostedGUI hosted;
    AAX_ViewSize size{12.0f, 34.0f};
    // After QueryViewSize the size holds 12 and 34. QueryCustomLabel answers
    // AAX_ERROR_NULL_OBJECT, while the four hooks and SetParameterHighlight answer success.
    EXPECT_EQ(hosted.call(slot::QueryViewSize, &size), AAX_SUCCESS);
    EXPECT_EQ(size.height, 12.0f);
    EXPECT_EQ(size.width, 34.0f);
    EXPECT_EQ(hosted.call(slot::QueryCustomLabel, "Gain", static_cast<void*>(&size)), AAX_ERROR_NULL_OBJECT);
    for (int hook : {slot::GUIHookA, slot::GUIHookB, slot::GUIHookC, slot::GUIHookD})
        EXPECT_EQ(hosted.call(hook, static_cast<const void*>(nullptr)), AAX_SUCCESS) << "slot " << hook;
    EXPECT_EQ(hosted.call(slot::SetParameterHighlight, "Gain", true, int32_t{2}), AAX_SUCCESS);
}

TEST(EffectGUI, DestroyingAConnectedGUIWithAContainerLetsGoOfEverything)
{
    ConnectedEffect effect;
    const uint32_t before = referencesOn(effect.hosted.object);
    // ACFCanUnloadNow serves as a count of live objects, and the GUI adds one while it exists.
    const int32_t liveBefore = ACFCanUnloadNow(nullptr);
    {
        HostedGUI hosted;
        ASSERT_EQ(hosted.call(slot::Connect, effect.controller()), AAX_SUCCESS);
        TestViewContainer container;
        hosted.attach(&container);
        EXPECT_EQ(ACFCanUnloadNow(nullptr), liveBefore + 1);

        // Releasing the last reference with a container still attached closes the view once and
        // gives back the instance's reference.
        EXPECT_EQ(hosted.release(), 0u);
        EXPECT_EQ(hosted.calls.close, 1) << "the subclass closes its own view";
    }
    EXPECT_EQ(ACFCanUnloadNow(nullptr), liveBefore);
    EXPECT_EQ(referencesOn(effect.hosted.object), before);
}

TEST(EffectLifetime, EveryHostReferenceIsGivenBackAndTheModuleMayUnload)
{
    {
        ConnectedEffect effect;
        HostedGUI gui;
        ASSERT_EQ(gui.call(slot::Connect, effect.controller()), AAX_SUCCESS);
        TestViewContainer container;
        gui.attach(&container);
        // Two live objects: the effect and the GUI.
        EXPECT_EQ(ACFCanUnloadNow(nullptr), 2);

        // The host takes the window away and removes the instance, in its usual order.
        gui.attach(nullptr);
        EXPECT_EQ(gui.call(slot::Disconnect), AAX_SUCCESS);
        EXPECT_EQ(effect.hosted.call(effectSlot::Disconnect), AAX_SUCCESS);
        EXPECT_EQ(gui.release(), 0u);
        EXPECT_EQ(ACFCanUnloadNow(nullptr), 1);
        EXPECT_EQ(effect.hosted.release(), 0u);
        EXPECT_EQ(ACFCanUnloadNow(nullptr), 0);
        EXPECT_THAT(effect.hosted.controller.referenceImbalances(), IsEmpty());
    }
    {
        // Released in the other order, and without disconnecting.
        ConnectedEffect effect;
        HostedGUI gui;
        ASSERT_EQ(gui.call(slot::Connect, effect.controller()), AAX_SUCCESS);
        TestViewContainer container;
        gui.attach(&container);
        // The effect's own release leaves one count because the GUI still holds a reference. The
        // GUI's release then takes both to zero.
        EXPECT_EQ(effect.hosted.release(), 1u) << "the GUI still holds the instance";
        EXPECT_EQ(ACFCanUnloadNow(nullptr), 2);
        EXPECT_EQ(gui.release(), 0u);
        EXPECT_EQ(ACFCanUnloadNow(nullptr), 0);
        EXPECT_THAT(effect.hosted.controller.referenceImbalances(), IsEmpty());
    }
}

TEST(ViewContainerWrapper, EachOperationReachesItsVersionOrAnswersItsFallback)
{
    struct Case
    {
        const char* name;
        int version;
        int position;
        // Each case names the operation, the version whose interface carries it, its position in
        // that interface, and how to call it. answered and absent are what the call should return
        // with and without that version granted.
        std::function<int64_t(AAX_VViewContainer&, void* d)> call;
        int64_t answered; // what the operation gives when the host answers
        int64_t absent;
    };
    constexpr int32_t hostResult = 7;
    int nativeWindow = 0;
    AAX_ViewSize size{300.0f, 500.0f};
    // Builds a case call for an operation that takes one pointer, passing it the test's hostData.
    const auto passThrough = [](int32_t (AAX_VViewContainer::*operation)(void*)) {
        return [operation](AAX_VViewContainer& w, void* d) { return static_cast<int64_t>((w.*operation)(d)); };
    };
    const std::vector<Case> cases{
        {"QueryContainerType", 1, 3, [](AAX_VViewContainer& w, void*) { return int64_t{w.QueryContainerType()}; }, 3,
         0},
        {"QueryNativeView", 1, 4,
         [](AAX_VViewContainer& w, void*) {
             return static_cast<int64_t>(reinterpret_cast<intptr_t>(w.QueryNativeView()));
         },
         static_cast<int64_t>(reinterpret_cast<intptr_t>(&nativeWindow)), 0},
        {"QueryModifiers", 1, 5,
         [](AAX_VViewContainer& w, void*) {
             uint32_t modifiers = 99;
             const int32_t result = w.QueryModifiers(&modifiers);
             // Result and modifiers are packed into one number: the host's 7 and modifiers 6 give
             // 7006. A missing version leaves the 99 seed untouched beside
             // AAX_ERROR_UNIMPLEMENTED.
             return int64_t{result} * 1000 + modifiers;
         },
         hostResult * 1000 + 6, int64_t{AAX_ERROR_UNIMPLEMENTED} * 1000 + 99},
        {"RequestViewSize", 1, 6, [&](AAX_VViewContainer& w, void*) { return int64_t{w.RequestViewSize(&size)}; },
         hostResult, 0},
        {"HostOperation7", 1, 7, passThrough(&AAX_VViewContainer::HostOperation7), hostResult, AAX_ERROR_UNIMPLEMENTED},
        {"HostOperation8", 1, 8, passThrough(&AAX_VViewContainer::HostOperation8), hostResult, AAX_ERROR_UNIMPLEMENTED},
        {"HostOperation9", 1, 9, passThrough(&AAX_VViewContainer::HostOperation9), hostResult, AAX_ERROR_UNIMPLEMENTED},
        {"HostOperation10", 2, 10, passThrough(&AAX_VViewContainer::HostOperation10), hostResult,
         AAX_ERROR_UNIMPLEMENTED},
        {"HostOperation11", 2, 11, passThrough(&AAX_VViewContainer::HostOperation11), hostResult,
         AAX_ERROR_UNIMPLEMENTED},
        {"HostOperation12", 2, 12, passThrough(&AAX_VViewContainer::HostOperation12), hostResult,
         AAX_ERROR_UNIMPLEMENTED},
    };

    for (const Case& c : cases)
        for (const std::set<int>& granted : {std::set<int>{}, std::set<int>{1}, std::set<int>{2}, std::set<int>{1, 2}})
        {
            // Every operation is tried against no version, each version alone and both. The cases
            // expect type 3, the native window and modifiers 6 from the container, and 7 from
            // every recorded operation.
            TestViewContainer container({granted, 3, &nativeWindow, 6});
            container.log().result = hostResult;
            AAX_VViewContainer wrapper(static_cast<IACFUnknown*>(container.unknown()));
            int hostData = 0;

            // The call reaches the host only when its version is granted. Otherwise the wrapper
            // answers the fallback and no call is recorded.
            const bool reached = granted.count(c.version) != 0;
            EXPECT_EQ(c.call(wrapper, &hostData), reached ? c.answered : c.absent)
                << c.name << " with " << granted.size() << " versions";
            if (!reached)
            {
                EXPECT_THAT(container.log().calls, IsEmpty()) << c.name;
                continue;
            }
            ASSERT_EQ(container.log().calls.size(), 1u) << c.name;
            const ControlCall& call = container.log().calls[0];
            EXPECT_EQ(call.version, c.version) << c.name;
            EXPECT_EQ(call.position, c.position) << c.name;
            // Positions 7 and up pass the data pointer through as their only argument.
            // RequestViewSize, at position 6, records the size's address and its two values.
            if (c.position >= 7)
            {
                EXPECT_THAT(call.arguments, ElementsAre(reinterpret_cast<intptr_t>(&hostData))) << c.name;
            }
            if (c.position == 6)
            {
                EXPECT_THAT(call.arguments, ElementsAre(reinterpret_cast<intptr_t>(&size), 300, 500)) << c.name;
            }
        }
}

TEST(EffectGUI, AContainerWhoseViewCannotBeOpenedIsClosedAndNotKept)
{
    ConnectedEffect effect;
    TestViewContainer kept;
    TestViewContainer failing;
    HostedGUI hosted;
    ASSERT_EQ(hosted.call(slot::Connect, effect.controller()), AAX_SUCCESS);
    ASSERT_EQ(hosted.attach(&kept), AAX_SUCCESS);

    // The view asks the new container for its type, and the host throws there.
    failing.log().failing = [](const std::string& object, int position) {
        // The throw comes from the container type query, at position 3 of version 1.
        if (object == "view container v1" && position == 3)
            throw std::bad_alloc();
    };
    EXPECT_THROW(hosted.attach(&failing), std::bad_alloc) << "the object's guard makes a result of it";
    // Only one close is counted: replacing kept did not close it, as with B above, and the view
    // opened in the failing container was closed.
    EXPECT_EQ(hosted.calls.close, 1) << "the view opened in the failing container is closed";
    EXPECT_FALSE(hosted.gui->hasContainer()) << "neither that container nor the one before is kept";
    failing.log().failing = nullptr;
    EXPECT_EQ(failing.versionReferences(1) + failing.versionReferences(2), 0);
    EXPECT_EQ(kept.versionReferences(1) + kept.versionReferences(2), 0);

    // The next container opens as usual.
    EXPECT_EQ(hosted.attach(&kept), AAX_SUCCESS);
    // Opens so far: kept, failing, and kept again.
    EXPECT_EQ(hosted.calls.open, 3);
    EXPECT_TRUE(hosted.gui->hasContainer());
}

namespace
{
// An instance's effect-parameters object as a host could hand it out, whose Release throws once
// it has let go when its log says so.
class HostEffectParameters : public vexla::aaxhost::ControlObject
{
public:
    explicit HostEffectParameters(vexla::aaxhost::ControlLog& log) : ControlObject(table, "effect parameters", 1, log)
    {
    }

private:
    static const void* const table[];
};

// Query, AddRef and the recorded Release sit at positions 0, 1 and 2; the failing hook below
// targets position 2.
const void* const HostEffectParameters::table[] = {
    vexla::aaxhost::slot<&queryUnknownOnly>(),
    vexla::aaxhost::slot<&addRef>(),
    vexla::aaxhost::slot<&recordedRelease>(),
};
} // namespace

TEST(EffectGUI, AnInstanceWhoseReleaseThrowsAtDisconnectIsReleasedOnceOnly)
{
    vexla::aaxhost::ControlLog log;
    HostEffectParameters instance(log);
    vexla::aaxhost::TestController controller;
    controller.offerEffectParameters(&instance);
    {
        HostedGUI hosted;
        ASSERT_EQ(hosted.call(slot::Connect, controller.unknown()), AAX_SUCCESS);
        // Connect took exactly one reference on the instance.
        ASSERT_EQ(instance.refCount(), 1);

        log.failing = [](const std::string& object, int position) {
            if (object == "effect parameters" && position == 2)
                throw std::bad_alloc();
        };
        // Disconnect still succeeds though the Release throws. The log records one release only,
        // so the GUI does not release the instance again when it goes.
        EXPECT_EQ(hosted.call(slot::Disconnect), AAX_SUCCESS) << "the release's failure is traced, not answered";
        log.failing = nullptr;
        EXPECT_EQ(hosted.release(), 0u);
    }
    std::vector<std::string> problems;
    instance.reportImbalances(problems, "effect parameters");
    EXPECT_THAT(problems, IsEmpty());
    EXPECT_THAT(log.releases, ElementsAre("effect parameters"));
    EXPECT_THAT(controller.referenceImbalances(), IsEmpty());
}

// Connect makes the controller's wrapper (six queries), then asks for the instance and the
// transport: whichever of the later queries throws, the GUI gives everything back once released.
TEST(EffectGUI, AConnectWhoseHostThrowsAtALaterQueryLeavesNoReferenceBehind)
{
    for (int throwingQuery = 7; throwingQuery <= 9; ++throwingQuery)
    {
        ConnectedEffect effect;
        const uint32_t before = referencesOn(effect.hosted.object);
        {
            HostedGUI hosted;
            // passing counts down on each controller query at position 0. For throwingQuery 7 it
            // starts at 6, lets six queries through and throws at the seventh. mutable keeps the
            // count between calls.
            effect.hosted.controller.log().failing = [passing = throwingQuery - 1](const std::string& object,
                                                                                   int position) mutable {
                if (object == "controller" && position == 0 && passing-- == 0)
                    throw std::bad_alloc();
            };
            EXPECT_THROW(hosted.call(slot::Connect, effect.controller()), std::bad_alloc) << throwingQuery;
            effect.hosted.controller.log().failing = nullptr;
        }
        // With the hook cleared and the GUI released, the effect's count is back at its baseline.
        EXPECT_EQ(referencesOn(effect.hosted.object), before) << throwingQuery;
        EXPECT_EQ(effect.hosted.call(effectSlot::Disconnect), AAX_SUCCESS);
        EXPECT_EQ(effect.hosted.release(), 0u);
        EXPECT_THAT(effect.hosted.controller.referenceImbalances(), IsEmpty()) << throwingQuery;
    }
}
