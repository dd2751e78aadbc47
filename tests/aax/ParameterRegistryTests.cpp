/*
 * Tests of the parameter registry: it keeps parameters in registration order, finds them by exact
 * identifier, refuses a second parameter with a taken identifier, and deletes what it holds on
 * Clear and on destruction. The fixture's host logs each register and unregister request from an
 * automation delegate. A parameter getting a delegate shows as a register and its deletion as an
 * unregister, which is how these tests see what the registry passed a delegate to and what it
 * deleted.
 */
#include "AAX_CParameterRegistry.h"
#include "AAX_VAutomationDelegate.h"
#include "ParameterFixtures.h"
#include "TestController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;
using vexla::aaxhost::AutomationRequest;
using vexla::aaxhost::TestController;

namespace
{
// Released because the registry deletes what is still registered.
AAX_IParameter* newParameter(const char* identifier, float value = 0.0f)
{
    return vexla::aaxtest::makeFloatParameter(identifier, value).release();
}

class ParameterRegistryTest : public testing::Test
{
protected:
    // The automation requests the host received, as "register gain" or "unregister gain".
    std::vector<std::string> hostRequests()
    {
        std::vector<std::string> texts;
        for (const auto& r : host.log().automation)
            texts.push_back((r.request == AutomationRequest::registerParameter ? "register " : "unregister ")
                            + r.identifier);
        return texts;
    }

    TestController host;
    // Built from host.unknown(), so it is declared after host.
    AAX_VAutomationDelegate automation{static_cast<IACFUnknown*>(host.unknown())};
    AAX_CParameterRegistry registry;
};
} // namespace

TEST_F(ParameterRegistryTest, AnEmptyRegistryFindsNothing)
{
    EXPECT_EQ(registry.Count(), 0);
    EXPECT_EQ(registry.Find("gain"), nullptr);
    EXPECT_EQ(registry.IndexOf("gain"), -1);
    EXPECT_EQ(registry.Find(nullptr), nullptr);
    EXPECT_EQ(registry.IndexOf(nullptr), -1);
}

TEST_F(ParameterRegistryTest, KeepsRegistrationOrderAndFindsExactIdentifiersOnly)
{
    AAX_IParameter* zeta = newParameter("zeta");
    AAX_IParameter* alpha = newParameter("alpha");
    AAX_IParameter* gain = newParameter("gain");
    registry.Register(zeta);
    registry.Register(alpha);
    registry.Register(gain);

    EXPECT_EQ(registry.Count(), 3);
    EXPECT_EQ(registry.At(0), zeta);
    EXPECT_EQ(registry.At(2), gain);
    EXPECT_EQ(registry.IndexOf("gain"), 2);
    EXPECT_EQ(registry.IndexOf("zeta"), 0);
    EXPECT_EQ(registry.Find("alpha"), alpha);

    // Matching is exact: a different case, a prefix, a longer name, the empty string and a
    // trailing space all miss.
    for (const char* absent : {"Gain", "gai", "gain2", "", "alpha "})
    {
        EXPECT_EQ(registry.Find(absent), nullptr) << '"' << absent << '"';
        EXPECT_EQ(registry.IndexOf(absent), -1) << '"' << absent << '"';
    }
    EXPECT_EQ(registry.Find(nullptr), nullptr);
    EXPECT_EQ(registry.IndexOf(nullptr), -1);
}

TEST_F(ParameterRegistryTest, ADuplicateIdentifierKeepsTheFirstAndLeavesTheSecondAlone)
{
    registry.AttachAutomationDelegate(&automation);
    AAX_IParameter* first = newParameter("gain", 0.25f);
    // The registry refuses this one and does not own it, so the test keeps it in a unique pointer
    // to delete it.
    std::unique_ptr<AAX_IParameter> second(newParameter("gain", 0.75f));
    registry.Register(first);
    registry.Register(second.get());

    EXPECT_EQ(registry.Count(), 1);
    EXPECT_EQ(registry.Find("gain"), first);
    EXPECT_THAT(hostRequests(), ElementsAre("register gain")) << "the second never reached the host";
    // It never got the registry's delegate, so deleting it sends no unregister.
    second.reset();
    EXPECT_THAT(hostRequests(), ElementsAre("register gain")) << "and has no delegate to leave";
}

TEST_F(ParameterRegistryTest, AnOwnedParameterRefusedForItsIdentifierGoesWithTheCallersPointer)
{
    registry.Register(vexla::aaxtest::makeFloatParameter("gain", 0.25f));
    auto second = vexla::aaxtest::makeFloatParameter("gain", 0.75f);
    // A delegate of its own, so that its deletion shows at the host.
    second->AttachAutomationDelegate(&automation);

    // A refused owned parameter is deleted at once; the unregister comes from the delegate it was
    // given itself.
    registry.Register(std::move(second));
    EXPECT_EQ(registry.Count(), 1);
    EXPECT_THAT(hostRequests(), ElementsAre("register gain", "unregister gain")) << "refused and deleted";

    registry.Register(vexla::aaxtest::makeFloatParameter("bass"));
    EXPECT_EQ(registry.Count(), 2) << "one whose identifier is free is taken";
}

TEST_F(ParameterRegistryTest, TheDelegateGoesToLaterRegistrationsOnly)
{
    registry.Register(newParameter("early"));
    registry.AttachAutomationDelegate(&automation);
    // Only parameters registered after the delegate is attached get it, so early is never
    // registered with the host.
    registry.Register(newParameter("late"));
    EXPECT_THAT(hostRequests(), ElementsAre("register late"));
}

TEST_F(ParameterRegistryTest, ClearDeletesInOrderAndKeepsTheDelegate)
{
    registry.AttachAutomationDelegate(&automation);
    registry.Register(newParameter("b"));
    registry.Register(newParameter("a"));
    registry.Register(newParameter("c"));
    host.log().automation.clear();

    // Parameters are deleted in registration order, not identifier order: b, a, c.
    registry.Clear();
    EXPECT_THAT(hostRequests(), ElementsAre("unregister b", "unregister a", "unregister c"));
    EXPECT_EQ(registry.Count(), 0);
    EXPECT_EQ(registry.Find("a"), nullptr);
    EXPECT_EQ(registry.IndexOf("c"), -1);

    host.log().automation.clear();
    AAX_IParameter* again = newParameter("a");
    // The delegate survives Clear, so a new registration registers with the host and takes index
    // 0.
    registry.Register(again);
    EXPECT_EQ(registry.Find("a"), again);
    EXPECT_EQ(registry.IndexOf("a"), 0);
    EXPECT_THAT(hostRequests(), ElementsAre("register a"));
}

TEST_F(ParameterRegistryTest, DestructionDeletesWhatIsStillRegistered)
{
    {
        AAX_CParameterRegistry local;
        local.AttachAutomationDelegate(&automation);
        local.Register(newParameter("x"));
        local.Register(newParameter("y"));
    }
    // Destruction deletes in registration order, as Clear does.
    EXPECT_THAT(hostRequests(), ElementsAre("register x", "register y", "unregister x", "unregister y"));
}
