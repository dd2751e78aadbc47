// Memory running out anywhere inside a host call: for each operation, every allocation through
// operator new the call makes (on the host's thread, and on the module's message thread in the
// work the call hands to it) fails in turn, one case per allocation, up to the most allocations
// any run of the call made. Each case
// must answer with a result code, never end or hang the process (other than where a noexcept of
// the framework's own code stops the failure), delete the processor and the editor on the
// message thread, leave no object alive and leave the objects working as a host goes on using
// them.
#include "SweepDriver.h"
#include "SweepWorker.h"
#include "TemporaryHome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using testing::IsEmpty;
using namespace vexla::aaxtest;

namespace
{
// The longer sweeps run in shards side by side, each every shards-th case.
struct Shard
{
    const char* operation;
    long shard;
    long shards;
    // Whether the call allocates at all; the effect's disconnection and the release that deletes
    // an instance on the message thread allocate nothing through operator new while they run.
    bool allocates;
};

std::ostream& operator<<(std::ostream& stream, const Shard& shard)
{
    return stream << shard.operation << " " << shard.shard << "/" << shard.shards;
}

const Shard sweeps[] = {
    {"EffectConnect", 1, 2, true},
    {"EffectConnect", 2, 2, true},
    {"EffectDisconnect", 1, 1, false},
    {"EffectRelease", 1, 1, false},
    {"LastRelease", 1, 1, true},
    {"GetChunk", 1, 1, true},
    {"SetChunk", 1, 2, true},
    {"SetChunk", 2, 2, true},
    {"GuiDisconnect", 1, 1, true},
    {"GuiRelease", 1, 1, true},
    {"GuiConnectWithView", 1, 4, true},
    {"GuiConnectWithView", 2, 4, true},
    {"GuiConnectWithView", 3, 4, true},
    {"GuiConnectWithView", 4, 4, true},
};

class AllocationSweep : public testing::TestWithParam<Shard>
{
protected:
    // The editors' settings file goes to a home of the sweep's own, which the workers inherit.
    test_support::TemporaryHome home;
};

TEST_P(AllocationSweep, EveryFailedAllocationEndsInAResultAndObjectsThatGoOnWorking)
{
    const auto& sweep = GetParam();
    const auto summary = runSweep(sweep.operation, sweep.shard, sweep.shards);
    std::cout << summary.describe() << std::endl;

    EXPECT_TRUE(summary.completed);
    EXPECT_EQ(summary.largestCount() > 0, sweep.allocates);
    EXPECT_THAT(summary.uncovered(), IsEmpty()) << "allocations no case made fail";
    EXPECT_THAT(summary.failures, IsEmpty());
}

std::string shardName(const testing::TestParamInfo<Shard>& info)
{
    return std::string(info.param.operation) + "_" + std::to_string(info.param.shard) + "of"
           + std::to_string(info.param.shards);
}

INSTANTIATE_TEST_SUITE_P(Operations, AllocationSweep, testing::ValuesIn(sweeps), shardName);
} // namespace

// The same executable serves as the sweep's worker processes.
int main(int argc, char** argv)
{
    if (argc == 6 && std::string(argv[1]) == sweepWorkerFlag)
        return runSweepWorker(argv[2], std::atol(argv[3]), std::atol(argv[4]), std::atoi(argv[5]));
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
