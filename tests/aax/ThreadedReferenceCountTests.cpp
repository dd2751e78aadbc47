/*
 * Checks TestEffectParameters' reference counting while many threads call slots 1 and 2 of its
 * primary table at once; as the expectations show, slot 1 adds a reference and slot 2 drops one,
 * each returning the new count, and reaching zero destroys the object once.
 */
#include "ACFEntryPoints.h"
#include "SlotCall.h"
#include "TestEffectObjects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using vexla::aaxhost::callSlot;
using vexla::aaxtest::Lifetime;
using vexla::aaxtest::TestEffectParameters;

namespace
{
constexpr int threadCount = 8;
constexpr int roundsPerThread = 20000;

// Lets every thread start together, so that their calls really overlap.
void runTogether(int threads, const std::function<void(int)>& body)
{
    // Each thread counts itself down and spins until the count reaches zero, so no body starts
    // before every thread exists.
    std::atomic<int> waiting{threads};
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&, t] {
            --waiting;
            while (waiting.load() > 0)
                std::this_thread::yield();
            body(t);
        });
    for (auto& thread : running)
        thread.join();
}
} // namespace

TEST(ThreadedReferenceCount, ConcurrentAddRefAndReleaseLoseNoCount)
{
    Lifetime lifetime;
    auto* object = new TestEffectParameters(&lifetime);
    void* primary = static_cast<AAX_IACFEffectParameters_V4*>(object);
    // A new object starts at zero: this add makes the count 1, so the add/release pairs below
    // leave it at 1 and the next add returns 2.
    callSlot<uint32_t>(primary, 1);

    runTogether(threadCount, [&](int) {
        for (int i = 0; i < roundsPerThread; ++i)
        {
            callSlot<uint32_t>(primary, 1);
            callSlot<uint32_t>(primary, 2);
        }
    });

    EXPECT_EQ(lifetime.destructions, 0);
    EXPECT_EQ(callSlot<uint32_t>(primary, 1), 2u);
    EXPECT_EQ(callSlot<uint32_t>(primary, 2), 1u);
    EXPECT_EQ(callSlot<uint32_t>(primary, 2), 0u);
    EXPECT_EQ(lifetime.destructions, 1);
}

TEST(ThreadedReferenceCount, RacingLastReleasesDeleteExactlyOnce)
{
    const int32_t liveBefore = ACFCanUnloadNow(nullptr);
    for (int round = 0; round < 200; ++round)
    {
        Lifetime lifetime;
        auto* object = new TestEffectParameters(&lifetime);
        void* primary = static_cast<AAX_IACFEffectParameters_V4*>(object);
        // One reference per thread makes the count 8, so exactly one of the eight releases should
        // return 0.
        for (int t = 0; t < threadCount; ++t)
            callSlot<uint32_t>(primary, 1);

        std::atomic<int> sawZero{0};
        runTogether(threadCount, [&](int) {
            if (callSlot<uint32_t>(primary, 2) == 0)
                ++sawZero;
        });

        ASSERT_EQ(sawZero, 1) << "round " << round;
        ASSERT_EQ(lifetime.finalReleases, 1) << "round " << round;
        ASSERT_EQ(lifetime.destructions, 1) << "round " << round;
    }
    // Deleting each round's object must bring ACFCanUnloadNow back to its starting value.
    EXPECT_EQ(ACFCanUnloadNow(nullptr), liveBefore);
}
