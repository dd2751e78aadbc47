// A cabinet load makes its response for the rate it finds, then posts it. A preparation at a new
// rate that comes in between makes every response again from its source, among which the cabinet
// being loaded is not yet, so the load has to make its response again. Here the load is held at
// that point on a thread of its own while the host's thread prepares. Run under ThreadSanitizer
// as well, which reports any unguarded access on the way.
#include "CaseNames.h"
#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <utility>
#include <vector>

using namespace testing_support;

namespace
{
constexpr int blockSize = 256;
constexpr int readBackBlocks = 5;

struct HeldLoadCase
{
    const char* name;
    float rateAtLoad;
    std::vector<float> ratesWhileHeld; // the engine plays at the last one
};

void PrintTo (const HeldLoadCase& c, std::ostream* out)
{
    *out << c.name;
}

class HeldCabinetLoad : public ::testing::TestWithParam<HeldLoadCase>
{
};
} // namespace

TEST_P (HeldCabinetLoad, GivesWhatAFreshEngineAtTheNewRateGivesWithThatCabinet)
{
    const auto& c = GetParam();
    const auto cabinet = responseWithChannels (0.5f, 0.2f);
    const auto newRate = c.ratesWhileHeld.back();

    // The fresh engine is given its cabinet once it runs at the new rate.
    AmpEngine raced, fresh;
    fresh.prepare (newRate, 2, blockSize);
    ASSERT_TRUE (fresh.loadCabinet (cabinet.getData(), cabinet.getSize()));
    raced.prepare (c.rateAtLoad, 2, blockSize);

    // Only the first pass is held; the load's later passes go straight on.
    std::promise<void> responseMade, released;
    bool firstPass = true;
    raced.beforePostingCabinet = [&]
    {
        if (std::exchange (firstPass, false))
        {
            responseMade.set_value();
            released.get_future().wait();
        }
    };

    bool taken = false;
    std::thread load ([&] { taken = raced.loadCabinet (cabinet.getData(), cabinet.getSize()); });
    responseMade.get_future().wait();
    for (const auto rate : c.ratesWhileHeld)
        raced.prepare (rate, 2, blockSize);
    released.set_value();
    load.join();
    ASSERT_TRUE (taken);

    // A second preparation at the same figures, as hosts often make, hands a posted cabinet to
    // the convolution at once, where the audio thread's next block would crossfade to it.
    for (auto* engine : { &fresh, &raced })
        engine->prepare (newRate, 2, blockSize);

    const auto expected = cabinetImpulseResponse (fresh, blockSize, readBackBlocks);
    ASSERT_GT (expected.getMagnitude (0, expected.getNumSamples()), 0.0f);
    expectSame (cabinetImpulseResponse (raced, blockSize, readBackBlocks), expected);
}

INSTANTIATE_TEST_SUITE_P (
    Table, HeldCabinetLoad,
    ::testing::Values (HeldLoadCase { "from_44100_to_96000", 44100.0f, { 96000.0f } },
                       HeldLoadCase { "from_96000_to_48000", 96000.0f, { 48000.0f } },
                       HeldLoadCase { "from_44100_to_96000_and_back", 44100.0f, { 96000.0f, 44100.0f } }),
    NamedAfterRow{});
