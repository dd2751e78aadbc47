/*
 * Runs one shard of an allocation-failure sweep of an operation. It spawns this same executable as
 * worker processes and reads their reports from a pipe. A worker is given a first case and a
 * stride equal to the number of shards, so shard 2 of 5 runs cases 2, 7, 12 and on. Each report is
 * one line: a word (count, case, fault, stopped, problem, done, end) followed by a number.
 * runSweep folds these into a SweepSummary and starts a new worker at a later case of the shard
 * after a crash, a hang or a drift in the count. SweepSummary then derives the largest plain
 * count, the allocations no case failed, and a text report.
 */
#include "SweepDriver.h"

#include "FunctionNames.h"
#include "SweepWorker.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The parent's environment, handed unchanged to each worker by posix_spawn.
extern char** environ;

namespace vexla::aaxtest
{
namespace
{
// How long a worker may go without reporting before its case counts as hung: far longer than
// any case takes, even on a machine busy with other work.
constexpr int silenceMilliseconds = 180'000;
// The worker's descriptor for reports: the pipe's write end is duplicated onto it, and its number
// is also passed as the last argument.
constexpr int reportDescriptor = 3;
// At most this many frames of a stack are printed in a failure.
constexpr size_t framesShown = 24;

// A case whose allocation did not fail although an earlier run made that many is run again this
// many times at most before it counts as not covered.
constexpr int driftRetries = 3;
// The framework's code, whose noexcept functions that allocate end the process whatever the
// plug-in around them does: everything in its namespace.
constexpr const char* frameworkNamespace = "juce::";

const FunctionNames& functionNames()
{
    // Built once, on first use, from the path of this executable, and shared by every lookup.
    static const FunctionNames names(thisExecutable());
    return names;
}

// The function holding an offset the worker reported ("-" for an address outside the
// executable), `back` bytes before it: a return address lies past its call.
std::string functionAt(const std::string& offset, uintptr_t back = 0)
{
    if (offset == "-")
        return "(outside the executable)";
    // The offset is hex text. Subtracting `back` keeps a return address that falls just past a
    // function's last call attributed to that function and not to the next one.
    const auto name = functionNames().functionAt(std::stoull(offset, nullptr, 16) - back);
    // An address that no named function covers is still reported, with its offset.
    return name.empty() ? "(no function named at " + offset + ")" : name;
}

// The functions on a reported stack of return addresses, innermost first.
std::vector<std::string> functionsOn(const std::vector<std::string>& offsets)
{
    std::vector<std::string> functions;
    for (const auto& offset : offsets)
        functions.push_back(functionAt(offset, 1));
    return functions;
}

std::string describeStack(const std::vector<std::string>& functions)
{
    std::string text;
    // Stops at framesShown entries; deeper frames are left out.
    for (size_t index = 0; index < functions.size() && index < framesShown; ++index)
        text += "\n      " + functions[index];
    return text;
}

std::vector<std::string> wordsOf(const std::string& line)
{
    std::istringstream stream(line);
    std::vector<std::string> words;
    // Splits on any whitespace, so runs of spaces give no empty words.
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// One worker process and the pipe it reports on.
class Worker
{
public:
    Worker(const std::string& operation, long first, long stride)
    {
        int pipe[2];
        // O_CLOEXEC keeps both pipe ends out of the worker. If the pipe cannot be made, no process
        // is started and started() is false.
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copy on the worker's descriptor loses the close-on-exec flag.
        posix_spawn_file_actions_adddup2(&actions, pipe[1], reportDescriptor);
        const std::string path = thisExecutable();
        // The worker is this same executable, told by sweepWorkerFlag to run the operation from
        // case first in steps of stride and to report on reportDescriptor.
        std::vector<std::string> arguments{path, sweepWorkerFlag, operation, std::to_string(first),
                                           std::to_string(stride), std::to_string(reportDescriptor)};
        std::vector<char*> argv;
        // argv points into the strings of arguments, which must outlive the posix_spawn call.
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        // A failed spawn leaves process at -1, so started() reports it.
        if (posix_spawn(&process, path.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            process = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        // The parent has closed its write end, so reads see end of file once the worker's copy is
        // closed; only the read end is kept.
        reading = pipe[0];
    }

    ~Worker()
    {
        // A worker still running is killed and reaped before the pipe is closed.
        stop();
        if (reading >= 0)
            ::close(reading);
    }

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    bool started() const { return process > 0; }

    // The next line, or none once the worker has closed the pipe or stayed silent too long.
    std::optional<std::string> nextLine(bool& silent)
    {
        silent = false;
        for (;;)
        {
            // A complete line already buffered is returned before reading more, since one read can
            // bring several lines.
            if (const auto end = pending.find('\n'); end != std::string::npos)
            {
                auto line = pending.substr(0, end);
                pending.erase(0, end + 1);
                return line;
            }
            pollfd descriptor{reading, POLLIN, 0};
            // poll waits at most silenceMilliseconds; a signal that interrupts it just restarts
            // the wait.
            const int ready = ::poll(&descriptor, 1, silenceMilliseconds);
            if (ready < 0 && errno == EINTR)
                continue;
            // No data for the whole timeout marks the worker silent.
            if (ready == 0)
            {
                silent = true;
                return std::nullopt;
            }
            std::array<char, 4096> buffer{};
            const auto count = ::read(reading, buffer.data(), buffer.size());
            if (count < 0 && errno == EINTR)
                continue;
            // End of file, or a read error other than an interruption, ends the lines. A partial
            // line left in pending is not returned.
            if (count <= 0)
                return std::nullopt;
            pending.append(buffer.data(), static_cast<size_t>(count));
        }
    }

    // Ends the worker if it still runs; how it ended.
    int stop()
    {
        if (process <= 0)
            return status;
        // WNOHANG reaps a worker that already ended. One still running is killed with SIGKILL and
        // then waited for, so it is reaped in either case.
        if (::waitpid(process, &status, WNOHANG) == 0)
        {
            ::kill(process, SIGKILL);
            ::waitpid(process, &status, 0);
        }
        // With process cleared, later stop or wait calls just return the stored status.
        process = -1;
        return status;
    }

    // Waits for the worker to end by itself; how it ended.
    int wait()
    {
        // Only a wait that reaps this worker clears process; otherwise process is kept, so stop
        // can still kill it.
        if (process > 0 && ::waitpid(process, &status, 0) == process)
            process = -1;
        return status;
    }

private:
    pid_t process = -1;
    int reading = -1;
    int status = 0;
    std::string pending;
};

std::string describeEnd(int status)
{
    // A worker ended by a signal is described by the signal's name, any other by its exit status.
    if (WIFSIGNALED(status))
        return std::string("signal ") + ::strsignal(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// What the driver heard of the case under way.
struct CaseReport
{
    // The number of the case under way.
    long failing = 0;
    // Offsets of the return addresses where the failed allocation was made, innermost first; empty
    // until a fault line arrives.
    std::vector<std::string> stack;
    // The function of the executable whose noexcept stopped the failure, as an offset.
    std::string stoppedAt;
    // Problems the host's checks reported during the case.
    std::vector<std::string> problems;
};

// A case whose worker ended during it: the framework's limit only when the process ended on the
// failure, stopped by a noexcept in the framework's own code.
void recordDeath(SweepSummary& summary, const CaseReport& report, int status)
{
    // Counts as the framework's limit only on SIGABRT, with a fault already reported, and a
    // stopper whose name starts with the framework's namespace; rfind at 0 tests that prefix.
    const bool aborted = WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT;
    // With no stopper, or one outside the executable, the name stays empty.
    const auto stopper = report.stoppedAt.empty() || report.stoppedAt == "-" ? std::string() : functionAt(report.stoppedAt);
    if (aborted && !report.stack.empty() && stopper.rfind(frameworkNamespace, 0) == 0)
    {
        // Limits are grouped by the stopping function, each keeping its case numbers.
        summary.frameworkLimits[stopper].push_back(report.failing);
        return;
    }
    ++summary.crashed;
    std::string text = "case " + std::to_string(report.failing) + ": the worker ended (" + describeEnd(status) + ")";
    // With no fault reported, the worker died before the case's failing allocation.
    if (report.stack.empty())
        text += " before the failure was reached";
    else
    {
        if (!stopper.empty())
            text += ", the failure stopped by the noexcept of " + stopper;
        text += ", failing allocation made in:" + describeStack(functionsOn(report.stack));
    }
    summary.failures.push_back(text);
}

// "1, 3, ..., 99" for the allocations of a shard.
std::string describeAllocations(const std::vector<long>& allocations, long stride)
{
    std::ostringstream text;
    // Runs of numbers that step by stride collapse. With stride 2, {1, 3, 5, 7, 9} gives "1, ...,
    // 9", while {1, 3, 8} gives "1, 3, 8", since a run of two is listed in full.
    for (size_t first = 0; first < allocations.size();)
    {
        size_t last = first;
        while (last + 1 < allocations.size() && allocations[last + 1] == allocations[last] + stride)
            ++last;
        text << (first == 0 ? "" : ", ") << allocations[first];
        if (last > first)
            text << (last == first + 1 ? ", " : ", ..., ") << allocations[last];
        first = last + 1;
    }
    return text.str();
}
} // namespace

long SweepSummary::largestCount() const
{
    // plainCounts maps an allocation count to the number of runs that made it. The key at rbegin
    // is taken as the largest count, and 0 when there were no runs.
    return plainCounts.empty() ? 0 : plainCounts.rbegin()->first;
}

std::vector<long> SweepSummary::uncovered() const
{
    std::vector<long> missing;
    // Only the shard's own allocations are checked: for shard 2 of 5 with a largest count of 12,
    // allocations 2, 7 and 12.
    for (long allocation = shard; allocation <= largestCount(); allocation += shards)
        if (failedAllocations.count(allocation) == 0)
            missing.push_back(allocation);
    return missing;
}

std::string SweepSummary::describe() const
{
    std::ostringstream text;
    text << "Allocation sweep of " << operation << ", shard " << shard << " of " << shards << ": the call made "
         << largestCount() << " allocation(s)";
    // More than one count means runs with nothing failing made different numbers of allocations,
    // so each count is listed with its runs.
    if (plainCounts.size() > 1)
    {
        text << " in its largest run; the count drifts:";
        for (const auto& [count, runs] : plainCounts)
            text << " " << count << " in " << runs << " run(s);";
    }
    else
        text << " in each of its " << (plainCounts.empty() ? 0 : plainCounts.begin()->second) << " run(s) with nothing failing";
    text << "\n  " << cases << " case(s) run in " << seconds << " s, " << passed << " passed, " << failed
         << " failed the host's checks, " << crashed << " crashed, " << hung << " hung";
    // Adds up the cases that ended on a framework noexcept, across all stopping functions.
    size_t limits = 0;
    for (const auto& [function, cases] : frameworkLimits)
        limits += cases.size();
    text << ", " << limits << " ended on a noexcept of the framework's code";
    for (const auto& [function, cases] : frameworkLimits)
        text << "\n    " << cases.size() << " stopped in " << function << ": case(s) " << describeAllocations(cases, shards);
    text << "\n  allocations failed: "
         << describeAllocations(std::vector<long>(failedAllocations.begin(), failedAllocations.end()), shards);
    // Listed only when some allocation of the shard up to the largest count was never failed.
    if (const auto missing = uncovered(); !missing.empty())
        text << "\n  allocations up to " << largestCount() << " that no case failed: " << describeAllocations(missing, shards);
    text << "\n  " << messagesThrown << " message(s) on the module's thread threw";
    if (!casesWithMessagesThrown.empty())
        text << ", in case(s) " << describeAllocations(casesWithMessagesThrown, shards);
    if (!completed)
        text << "\n  the sweep did not complete";
    for (const auto& failure : failures)
        text << "\n  " << failure;
    return text.str();
}

SweepSummary runSweep(const std::string& operation, long shard, long shards)
{
    SweepSummary summary;
    summary.operation = operation;
    summary.shard = shard;
    summary.shards = shards;
    const auto start = std::chrono::steady_clock::now();
    // How many times a worker has come back at each case number without failing it, checked
    // against driftRetries.
    std::map<long, int> rerun;
    long next = shard;
    bool stopped = false;
    // Each pass starts one worker at next. The loop ends once a worker's end line marks the shard
    // complete, or when no usable worker remains.
    while (!summary.completed && !stopped)
    {
        Worker worker(operation, next, shards);
        if (!worker.started())
        {
            summary.failures.push_back("no worker could be started");
            break;
        }
        bool started = false;
        bool running = false;
        long ended = 0;
        CaseReport current;
        current.failing = next - shards;
        bool silent = false;
        // Reads until the worker closes the pipe or falls silent. Lines of fewer than two words
        // are skipped, and the second word is read as a number. A problem line keeps everything
        // after its number: "problem 7 leaked map" adds "leaked map".
        while (const auto line = worker.nextLine(silent))
        {
            const auto words = wordsOf(*line);
            if (words.size() < 2)
                continue;
            const long number = std::stol(words[1]);
            if (words[0] == "count")
            {
                // A count line reports a run with nothing failing, so problems gathered before it
                // belong to that run, not to a case.
                ++summary.plainCounts[number];
                for (const auto& problem : current.problems)
                    summary.failures.push_back("the call with nothing failing: " + problem);
                current.problems.clear();
            }
            else if (words[0] == "case")
            {
                started = true;
                running = true;
                // A new case replaces the report of the previous one.
                current = CaseReport{number, {}, {}, {}};
                ++summary.cases;
            }
            else if (words[0] == "fault")
            {
                // The words after the number are the stack offsets where the failed allocation was
                // made.
                current.stack.assign(words.begin() + 2, words.end());
                summary.failedAllocations.insert(number);
            }
            else if (words[0] == "stopped" && words.size() > 2)
                current.stoppedAt = words[2];
            else if (words[0] == "problem")
                current.problems.push_back(line->substr(line->find(' ', line->find(' ') + 1) + 1));
            else if (words[0] == "done" && words.size() > 3)
            {
                running = false;
                // A case that reported no fault never reached its failing allocation. The count it
                // made, the third word, therefore counts as one more plain run.
                if (current.stack.empty())
                    ++summary.plainCounts[std::stol(words[2])];
                // The fourth word is how many messages on the module's thread threw during the
                // case.
                if (const long thrown = std::stol(words[3]); thrown > 0)
                {
                    summary.messagesThrown += thrown;
                    summary.casesWithMessagesThrown.push_back(number);
                }
                if (current.problems.empty())
                    ++summary.passed;
                else
                {
                    ++summary.failed;
                    std::string text = "case " + std::to_string(number) + ":";
                    for (const auto& problem : current.problems)
                        text += " " + problem + ";";
                    summary.failures.push_back(text);
                }
            }
            else if (words[0] == "end")
                ended = number;
        }
        // A hung worker is killed and counted, and the next worker starts one stride after the
        // hung case. If no case had started, the sweep gives up instead.
        if (silent)
        {
            worker.stop();
            ++summary.hung;
            if (!started)
            {
                summary.failures.push_back("the worker for case " + std::to_string(next)
                                           + " on stopped reporting before its first case");
                break;
            }
            summary.failures.push_back("case " + std::to_string(current.failing) + ": the worker stopped reporting"
                                       + (current.stack.empty() ? std::string()
                                                                : ", failing allocation made in:"
                                                                      + describeStack(functionsOn(current.stack))));
            next = current.failing + shards;
            continue;
        }
        // The pipe has closed, so the worker is waited for to learn how it ended.
        const int status = worker.wait();
        // An end line names the case at which the worker stopped by itself. Past the largest plain
        // count the shard is complete; at or below it, the case is retried up to driftRetries
        // times and then skipped.
        if (ended != 0)
        {
            if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0))
                summary.failures.push_back("a worker that was done ended with " + describeEnd(status));
            // An earlier run made more allocations than this one: the case goes again.
            if (ended <= summary.largestCount() && ++rerun[ended] <= driftRetries)
                next = ended;
            else if (ended <= summary.largestCount())
                next = ended + shards;
            else
                summary.completed = true;
        }
        else if (running)
        {
            // Died during a case: recorded as a crash or a framework limit, and the next worker
            // starts one stride after that case.
            recordDeath(summary, current, status);
            next = current.failing + shards;
        }
        else
        {
            // A worker that dies between cases, or before any, cannot be tied to a case, so the
            // sweep stops.
            summary.failures.push_back((started ? "a worker ended between cases with " : "a worker ended before its first case with ")
                                       + describeEnd(status));
            stopped = true;
        }
    }
    // Wall time of the whole shard, including every restarted worker.
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return summary;
}
} // namespace vexla::aaxtest
