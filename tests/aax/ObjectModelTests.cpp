/*
 * Tests the library's object model in process, without loading the module. Interface IDs must be
 * distinct, laid out as the host expects, and equal to the host's copies. Each host-facing
 * operation of the effect-parameters and GUI objects must sit in its vtable slot. Queries must
 * answer by each object kind's rules. Reference counts and the live-object count that
 * ACFCanUnloadNow returns must rise and fall as objects are referenced and destroyed. All calls go
 * through the helpers below, by slot number on the pointer primaryOf gives, as a host would make
 * them.
 */
#include "AAX_IDs.h"
#include "AAX_Results.h"
#include "ACFEntryPoints.h"
#include "HostGuid.h"
#include "SlotCall.h"
#include "TestEffectObjects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

using vexla::aaxhost::callSlot;
using vexla::aaxtest::Lifetime;
using vexla::aaxtest::TestEffectGUI;
using vexla::aaxtest::TestEffectParameters;

namespace
{
// Host-side calls of IACFUnknown: by slot, on the pointer the host holds.
int32_t hostQuery(void* object, const AAX_GUID& id, void** out)
{
    // Slots 0, 1 and 2 are query, add-reference and release in that order, ahead of every
    // interface's own operations.
    return callSlot<int32_t>(object, 0, &id, out);
}

uint32_t hostAddRef(void* object)
{
    return callSlot<uint32_t>(object, 1);
}

uint32_t hostRelease(void* object)
{
    return callSlot<uint32_t>(object, 2);
}

void* primaryOf(TestEffectParameters* object)
{
    // Casting to the primary interface base gives the pointer a host holds; with several bases,
    // this address may differ from the object's own.
    return static_cast<AAX_IACFEffectParameters_V4*>(object);
}

void* primaryOf(TestEffectGUI* object)
{
    return static_cast<AAX_IACFEffectGUI*>(object);
}

std::vector<AAX_GUID> allLibraryIDs()
{
    using namespace AAX::IDs;
    // Any ID added here also raises the count checked in AreDistinctAndInStandardLayout.
    return {Unknown, EffectParameters, EffectParametersV2, EffectParametersV3, EffectParametersV4,
            EffectGUI, HostComponentFactory, PlugInDefinition, HostServicesClass, HostServicesV1,
            HostServicesV2, HostServicesV3, ViewContainerV1, ViewContainerV2, ControllerV1, ControllerV2,
            ControllerV3, ControllerV4, ControllerV5, TransportV1, TransportV2, AutomationDelegate,
            PageTableClass, PageTableV1, PageTableV2, DescriptionCollectionClass, DescriptionCollection,
            DescriptionHost, HostDefinition, FeatureInformation, EffectDescriptorClass,
            EffectDescriptorV1, EffectDescriptorV2, ComponentDescriptorClass, ComponentDescriptorV1,
            ComponentDescriptorV2, ComponentDescriptorV3, PropertyMapClass, PropertyMapV1,
            PropertyMapV2, PropertyMapV3};
}

bool sameBytes(const AAX_GUID& library, const vexla::aaxhost::Guid& host)
{
    // Ensures memcmp compares every byte of both types and reads past neither.
    static_assert(sizeof(library) == sizeof(host));
    return std::memcmp(&library, &host, sizeof(library)) == 0;
}
} // namespace

TEST(InterfaceIDs, AreDistinctAndInStandardLayout)
{
    const auto ids = allLibraryIDs();
    // Checks every pair once: for 41 IDs that is 41 × 40 / 2 = 820 comparisons.
    EXPECT_EQ(ids.size(), 41u);
    for (size_t a = 0; a < ids.size(); ++a)
        for (size_t b = a + 1; b < ids.size(); ++b)
            EXPECT_NE(ids[a], ids[b]) << "IDs " << a << " and " << b;

    // The 32-bit and 16-bit fields lie in native (little-endian) order, the last eight bytes as
    // written.
    const uint8_t expected[16] = {0x3D, 0x33, 0x4E, 0x96, 0x4C, 0x33, 0x3F, 0x53,
                                  0xC2, 0xC7, 0x38, 0x34, 0xC3, 0xC2, 0x3E, 0x3E};
    EXPECT_EQ(std::memcmp(&AAX::IDs::EffectParameters, expected, 16), 0);
}

TEST(InterfaceIDs, MatchWhatTheHostPasses)
{
    namespace host = vexla::aaxhost::ids;
    EXPECT_TRUE(sameBytes(AAX::IDs::Unknown, host::unknown));
    // Index 0 to 3 of the host's array correspond to versions 1 to 4.
    EXPECT_TRUE(sameBytes(AAX::IDs::EffectParameters, host::effectParameters[0]));
    EXPECT_TRUE(sameBytes(AAX::IDs::EffectParametersV2, host::effectParameters[1]));
    EXPECT_TRUE(sameBytes(AAX::IDs::EffectParametersV3, host::effectParameters[2]));
    EXPECT_TRUE(sameBytes(AAX::IDs::EffectParametersV4, host::effectParameters[3]));
    EXPECT_TRUE(sameBytes(AAX::IDs::EffectGUI, host::effectGUI));
    EXPECT_TRUE(sameBytes(AAX::IDs::HostComponentFactory, host::componentFactory));
    EXPECT_TRUE(sameBytes(AAX::IDs::HostServicesClass, host::hostServicesClass));
    EXPECT_TRUE(sameBytes(AAX::IDs::HostServicesV1, host::hostServices[0]));
    EXPECT_TRUE(sameBytes(AAX::IDs::HostServicesV2, host::hostServices[1]));
    EXPECT_TRUE(sameBytes(AAX::IDs::HostServicesV3, host::hostServices[2]));
}

TEST(HostFacingLayout, EffectParametersOperationsSitInTheirSlots)
{
    // Listed in slot order, 48 operations in all. Connect falls on slot 3, QueryChangeCount, the
    // last version-1 operation, on slot 39, and RefreshPageTable on slot 50.
    const std::vector<const char*> operations{
        "Connect", "Disconnect", "HandleNotification", "CountParameters", "QueryMasterBypassID",
        "QueryAutomatable", "QueryStepCount", "QueryParameterName", "QueryShortParameterName",
        "QueryDefaultNormalized", "AssignDefaultNormalized", "QueryParameterType", "QueryOrientation",
        "QueryParameterObject", "QueryParameterIndex", "QueryIDAtIndex", "HostHookI", "ParseValueText",
        "FormatNormalizedValue", "QueryValueText", "QueryNormalized", "AssignNormalized",
        "NudgeNormalized", "BeginEdit", "EndEdit", "HostHookG", "ApplyHostNormalized",
        "ApplyHostRelative", "DispatchPackets", "ClearFieldData", "CountChunks", "QueryChunkIDAtIndex",
        "QueryChunkSize", "FillChunk", "RestoreChunk", "CompareChunk", "QueryChangeCount",
        // version 2
        "HostHookA", "QueryCurveValues", "HostHookH",
        // version 3
        "HostHookB", "HostHookC", "HostHookD", "HostHookE", "HostHookF",
        // version 4
        "QueryCurveMeterIDs", "QueryCurveDisplayRange", "RefreshPageTable"};

    TestEffectParameters object;
    for (size_t i = 0; i < operations.size(); ++i)
    {
        // Slots 0 to 2 belong to the unknown's operations, so operation i sits at 3 + i; for i =
        // 0, Connect is called at slot 3.
        const int slot = 3 + static_cast<int>(i);
        // The test operations read no argument, so calling every slot without any is safe.
        EXPECT_EQ(callSlot<int32_t>(primaryOf(&object), slot), 0);
        EXPECT_EQ(object.lastOperation(), operations[i]) << "slot " << slot;
    }
}

TEST(HostFacingLayout, EffectGUIOperationsSitInTheirSlots)
{
    // Ten operations, so the loop below covers slots 3 to 12.
    const std::vector<const char*> operations{
        "Connect", "Disconnect", "GUIHookA", "AttachViewContainer", "QueryViewSize",
        "GUIHookB", "GUIHookC", "GUIHookD", "QueryCustomLabel", "SetParameterHighlight"};

    TestEffectGUI object;
    for (size_t i = 0; i < operations.size(); ++i)
    {
        const int slot = 3 + static_cast<int>(i);
        EXPECT_EQ(callSlot<int32_t>(primaryOf(&object), slot), 0);
        EXPECT_EQ(object.lastOperation(), operations[i]) << "slot " << slot;
    }
}

namespace
{
// Primary means the query hands back the very pointer queried; innerUnknown means a different,
// non-null pointer; refused means ACF_E_NOINTERFACE and null.
enum class Answer
{
    primary,
    innerUnknown,
    refused
};

struct QueryCase
{
    bool guiObject;
    AAX_GUID id;
    Answer answer;
};
} // namespace

TEST(InterfaceQuery, AnswersByTheRulesOfEachObjectKind)
{
    using namespace AAX::IDs;
    const std::vector<QueryCase> cases{
        {false, EffectParameters, Answer::primary},
        {false, EffectParametersV2, Answer::primary},
        {false, EffectParametersV3, Answer::primary},
        {false, EffectParametersV4, Answer::primary},
        {false, Unknown, Answer::innerUnknown},
        {false, EffectGUI, Answer::refused},
        {false, HostServicesV1, Answer::refused},
        {true, EffectGUI, Answer::primary},
        {true, Unknown, Answer::innerUnknown},
        {true, EffectParameters, Answer::refused},
        {true, EffectParametersV2, Answer::refused},
        {true, EffectParametersV3, Answer::refused},
        {true, EffectParametersV4, Answer::refused},
        {true, ControllerV1, Answer::refused},
    };

    for (size_t i = 0; i < cases.size(); ++i)
    {
        const auto& c = cases[i];
        // Both objects are new for each case, so every case starts from count 0. The add-reference
        // below brings the queried object to 1.
        TestEffectParameters parameters;
        TestEffectGUI gui;
        void* object = c.guiObject ? primaryOf(&gui) : primaryOf(&parameters);
        hostAddRef(object);

        void* out = &gui; // anything but null, to see that a refusal writes null
        const int32_t result = hostQuery(object, c.id, &out);

        switch (c.answer)
        {
            case Answer::primary:
                EXPECT_EQ(result, 0) << "case " << i;
                EXPECT_EQ(out, object) << "case " << i;
                // A granting query took a reference, 1 to 2, so this add-reference returns 3. A
                // refusal takes none, so the refused case expects 2.
                EXPECT_EQ(hostAddRef(object), 3u) << "case " << i;
                break;
            case Answer::innerUnknown:
                EXPECT_EQ(result, 0) << "case " << i;
                EXPECT_NE(out, nullptr) << "case " << i;
                EXPECT_NE(out, object) << "case " << i;
                EXPECT_EQ(hostAddRef(object), 3u) << "case " << i;
                break;
            case Answer::refused:
                EXPECT_EQ(result, ACF_E_NOINTERFACE) << "case " << i;
                EXPECT_EQ(out, nullptr) << "case " << i;
                EXPECT_EQ(hostAddRef(object), 2u) << "case " << i;
                break;
        }
    }
}

TEST(InterfaceQuery, ANullOutPointerIsRefusedWithoutTakingAReference)
{
    TestEffectParameters object;
    hostAddRef(primaryOf(&object));
    // Refused even for IDs the object supports, and the count stays at 1, so the next
    // add-reference returns 2.
    EXPECT_EQ(hostQuery(primaryOf(&object), AAX::IDs::EffectParameters, nullptr), ACF_E_NOINTERFACE);
    EXPECT_EQ(hostQuery(primaryOf(&object), AAX::IDs::Unknown, nullptr), ACF_E_NOINTERFACE);
    EXPECT_EQ(hostAddRef(primaryOf(&object)), 2u);
}

TEST(ReferenceCounting, FirstReferenceOfANewObjectIsOne)
{
    // Lifetime records the object's final releases and destructions, and the object is heap-made
    // because its last release deletes it.
    Lifetime byAddRef;
    auto* counted = new TestEffectParameters(&byAddRef);
    // A new object starts at 0, so the first add-reference returns 1 and the matching release
    // returns 0 and destroys it.
    EXPECT_EQ(hostAddRef(primaryOf(counted)), 1u);
    EXPECT_EQ(hostRelease(primaryOf(counted)), 0u);
    EXPECT_EQ(byAddRef.destructions, 1);

    Lifetime byQuery;
    auto* queried = new TestEffectGUI(&byQuery);
    void* out = nullptr;
    // The granting query itself takes the first reference, 0 to 1, so one release destroys the
    // object.
    ASSERT_EQ(hostQuery(primaryOf(queried), AAX::IDs::EffectGUI, &out), 0);
    EXPECT_EQ(hostRelease(out), 0u) << "a granting query on a new object leaves the count at 1";
    EXPECT_EQ(byQuery.destructions, 1);
}

TEST(ReferenceCounting, InnerUnknownSharesTheObjectsCount)
{
    Lifetime lifetime;
    auto* object = new TestEffectParameters(&lifetime);
    void* primary = primaryOf(object);
    EXPECT_EQ(hostAddRef(primary), 1u);

    void* inner = nullptr;
    // The inner unknown shares the object's count: the query makes it 2 and the add-reference
    // through inner returns 3.
    ASSERT_EQ(hostQuery(primary, AAX::IDs::Unknown, &inner), 0);
    EXPECT_EQ(hostAddRef(inner), 3u);
    EXPECT_EQ(hostRelease(inner), 2u);
    EXPECT_EQ(hostRelease(inner), 1u);

    // The inner unknown answers the same queries as the object.
    void* again = nullptr;
    // Asked through the inner unknown, the query yields the primary pointer and raises the shared
    // count from 1 to 2.
    ASSERT_EQ(hostQuery(inner, AAX::IDs::EffectParametersV3, &again), 0);
    EXPECT_EQ(again, primary);
    EXPECT_EQ(hostRelease(again), 1u);

    EXPECT_EQ(lifetime.destructions, 0);
    EXPECT_EQ(hostRelease(primary), 0u);
    EXPECT_EQ(lifetime.destructions, 1);
}

TEST(ReferenceCounting, LastReleaseRunsFinalReleaseThenDestroysAndLowersTheLiveCount)
{
    // Read first so the checks below hold whatever other objects already live.
    const int32_t before = ACFCanUnloadNow(nullptr);
    Lifetime lifetime;
    auto* object = new TestEffectGUI(&lifetime);
    hostAddRef(primaryOf(object));
    hostAddRef(primaryOf(object));

    EXPECT_EQ(hostRelease(primaryOf(object)), 1u);
    EXPECT_EQ(lifetime.finalReleases, 0);
    // One release left the count at 1; the object is still alive and still counted.
    EXPECT_EQ(ACFCanUnloadNow(nullptr), before + 1);

    EXPECT_EQ(hostRelease(primaryOf(object)), 0u);
    EXPECT_EQ(lifetime.finalReleases, 1);
    // Final release still sees the object counted as live; destruction lowers the count only
    // afterwards.
    EXPECT_EQ(lifetime.liveObjectsAtFinalRelease, before + 1) << "final release runs before destruction";
    EXPECT_EQ(lifetime.destructions, 1);
    EXPECT_EQ(ACFCanUnloadNow(nullptr), before);
}

TEST(LiveObjectCount, CountsLiveObjectsWhateverTheirReferences)
{
    // Needs no objects alive at the start; a test that leaves one behind would make these exact
    // counts fail.
    ASSERT_EQ(ACFCanUnloadNow(nullptr), 0);

    auto* parameters = new TestEffectParameters;
    auto* gui = new TestEffectGUI;
    // Objects are counted from construction, before any reference is taken.
    EXPECT_EQ(ACFCanUnloadNow(nullptr), 2) << "objects still at count 0";

    for (int i = 0; i < 3; ++i)
        hostAddRef(primaryOf(parameters));
    hostAddRef(primaryOf(gui));
    EXPECT_EQ(ACFCanUnloadNow(nullptr), 2);

    for (int i = 0; i < 3; ++i)
        hostRelease(primaryOf(parameters));
    // The third release takes the parameters object to 0 and destroys it; the GUI object is still
    // counted.
    EXPECT_EQ(ACFCanUnloadNow(nullptr), 1);
    hostRelease(primaryOf(gui));
    EXPECT_EQ(ACFCanUnloadNow(nullptr), 0);
}
