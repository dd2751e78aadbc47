#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vexla::aaxtest
{
// What a sweep of one operation found, case by case.
struct SweepSummary
{
    std::string operation;
    long shard = 1;
    long shards = 1;
    long cases = 0;
    long passed = 0;
    // Cases whose host found something wrong, whose worker died or stopped reporting, each
    // described; none is allowed.
    std::vector<std::string> failures;
    long failed = 0;
    long crashed = 0;
    long hung = 0;
    // Cases that ended the process on a failed allocation stopped by a noexcept of the
    // framework's own code, by the function that stopped it.
    std::map<std::string, std::vector<long>> frameworkLimits;
    // How many allocations the call made in each run that completed with nothing failing, and
    // in how many runs: more than one entry means the count drifts from run to run.
    std::map<long, long> plainCounts;
    // The allocations that were made to fail, one case each.
    std::set<long> failedAllocations;
    // Messages on the module's thread that threw during the cases, and the cases they threw in.
    long messagesThrown = 0;
    std::vector<long> casesWithMessagesThrown;
    bool completed = false;
    double seconds = 0.0;

    // The most allocations any run of the call made.
    long largestCount() const;
    // The shard's allocations up to the largest count that no case made fail.
    std::vector<long> uncovered() const;
    std::string describe() const;
};

// Runs the cases shard, shard + shards, ... (counting from 1) of the operation, each case failing
// that allocation of the call, in worker processes of this same executable: a worker runs case
// after case until one completes without reaching its failure; one that dies or falls silent
// is replaced by a new worker from the next case on. The sweep goes on up to the largest count
// any run of the call made; a case that completed without reaching its failure below that
// count is run again, a few times at most.
SweepSummary runSweep(const std::string& operation, long shard, long shards);
} // namespace vexla::aaxtest
