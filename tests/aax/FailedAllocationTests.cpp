// Objects of the library and of the plug-in layer whose construction runs out of memory at the
// step that matters: what they were given or had made by then goes where it belongs.
#include "AAX_CParameterRegistry.h"
#include "AllocationFaults.h"
#include "ParameterFixtures.h"
#include "VexlaEffectParameters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>

namespace faults = vexla::aaxtest::allocationFaults;

namespace
{
// How many allocations the step makes on this thread.
template <typename Step>
long allocationsOf(Step&& step)
{
    const faults::OperationThread operation;
    faults::arm(0, nullptr);
    step();
    return faults::disarm();
}

// Runs the step with its allocation number `failing` failing; false when the step went through.
template <typename Step>
bool failsAt(long failing, Step&& step, faults::FailureObserver observer = nullptr)
{
    const faults::OperationThread operation;
    faults::arm(failing, observer);
    try
    {
        step();
    }
    catch (const std::bad_alloc&)
    {
        faults::disarm();
        return true;
    }
    faults::disarm();
    return false;
}
} // namespace

// The parameter is in the map before the list takes it, the last step of a registration: a list
// that cannot grow must take it out of the map again, or the map would find a parameter that the
// caller deletes.
TEST(FailedAllocation, ARegistrationWhoseListCannotGrowLeavesTheRegistryAsItWas)
{
    const auto registerGain = [](AAX_CParameterRegistry& registry) {
        registry.Register(vexla::aaxtest::makeFloatParameter("gain"));
    };
    const auto registryWithBass = [] {
        auto registry = std::make_unique<AAX_CParameterRegistry>();
        registry->Register(vexla::aaxtest::makeFloatParameter("bass"));
        return registry;
    };
    auto probe = registryWithBass();
    const long listGrowth = allocationsOf([&] { registerGain(*probe); });
    ASSERT_EQ(probe->Count(), 2);

    auto registry = registryWithBass();
    ASSERT_TRUE(failsAt(listGrowth, [&] { registerGain(*registry); }));
    EXPECT_EQ(registry->Count(), 1);
    EXPECT_EQ(registry->Find("gain"), nullptr);
    EXPECT_EQ(registry->IndexOf("gain"), -1);

    registerGain(*registry);
    EXPECT_EQ(registry->Count(), 2) << "the identifier is free again";
    EXPECT_EQ(registry->IndexOf("gain"), 1);
}

namespace
{
// A message made beforehand and posted from inside a failing allocation, which posting a message
// made already allows: it holds the message thread for a while, so that whatever the failure
// sends there waits behind it.
class HoldingMessage final : public juce::MessageManager::MessageBase
{
public:
    void messageCallback() override
    {
        holding.signal();
        released.wait(5000);
        over = true;
    }

    juce::WaitableEvent holding;
    juce::WaitableEvent released;
    std::atomic<bool> over{false};
};

HoldingMessage* holdingMessage = nullptr;

void holdTheMessageThread(long, void* const*, int)
{
    holdingMessage->post();
    holdingMessage->holding.wait(-1);
}
} // namespace

// The processor is made on the message thread, before the members that follow it. When one of
// those cannot be made, the processor still goes on the message thread: the failing thread waits
// for it there, behind the message that holds that thread, instead of deleting it itself.
TEST(FailedAllocation, AProcessorWhoseInstanceCannotBeFinishedIsDeletedOnTheMessageThread)
{
    using vexla::aax::VexlaEffectParameters;
    std::unique_ptr<VexlaEffectParameters> made;
    const long lastAllocation = allocationsOf([&made] { made = std::make_unique<VexlaEffectParameters>(); });
    made.reset();

    const juce::ReferenceCountedObjectPtr<HoldingMessage> hold(new HoldingMessage);
    holdingMessage = hold.get();
    const bool failed =
        failsAt(lastAllocation, [&made] { made = std::make_unique<VexlaEffectParameters>(); }, &holdTheMessageThread);
    const bool deletedBehindTheHold = hold->over;
    hold->released.signal();
    holdingMessage = nullptr;

    ASSERT_TRUE(failed) << "the last allocation of the construction failed it";
    EXPECT_TRUE(deletedBehindTheHold) << "the processor was deleted while the message thread was held";
}
