#pragma once

#include <map>
#include <string>
#include <vector>

namespace vexla::aaxtest
{
// What a sweep of one operation found, case by case.
struct SweepSummary
{
    std::string operation;
    long cases = 0;
    long passed = 0;
    // Cases whose host found something wrong, whose worker died or stopped reporting, each
    // described; none is allowed.
    std::vector<std::string> failures;
    long failed = 0;
    long crashed = 0;
    long hung = 0;
    // Cases that ended the process inside a framework function that promises not to throw and
    // allocates, by function.
    std::map<std::string, long> frameworkLimits;
    // The number of allocations of the call that completed without reaching its failure.
    long allocations = -1;
    bool completed = false;
    double seconds = 0.0;

    std::string describe() const;
};

// Runs the cases shard, shard + shards, ... (counting from 1) of the operation, each case failing
// that allocation of the call, in worker processes of this same executable: a worker runs case
// after case until one completes without reaching its failure; one that dies or falls silent
// is replaced by a new worker from the next case on.
SweepSummary runSweep(const std::string& operation, long shard, long shards);
} // namespace vexla::aaxtest
