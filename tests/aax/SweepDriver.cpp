#include "SweepDriver.h"

#include "SweepWorker.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vexla::aaxtest
{
namespace
{
// How long a worker may go without reporting before its case counts as hung: far longer than
// any case takes, even on a machine busy with other work.
constexpr int silenceMilliseconds = 180'000;
constexpr int reportDescriptor = 3;
constexpr size_t framesShown = 24;

// Framework functions declared noexcept that allocate: when one of their allocations fails, the
// process ends there, whatever the plug-in around them does.
const char* const frameworkNoexceptFunctions[] = {
    "juce::AudioProcessorEditor::AudioProcessorEditor(",
    "juce::ChangeBroadcaster::ChangeBroadcaster()",
    "juce::Font::SharedFontInternal::SharedFontInternal(",
};

std::string executablePath()
{
    std::array<char, 4096> path{};
    const auto length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<size_t>(length)) : std::string();
}

// The functions on a reported stack, innermost first, inlined ones included.
std::vector<std::string> functionsOn(const std::vector<std::string>& offsets)
{
    std::string command = "addr2line -C -f -i -e '" + executablePath() + "'";
    bool any = false;
    for (const auto& offset : offsets)
    {
        if (offset == "-")
            continue;
        // A return address points past its call.
        std::array<char, 32> address{};
        std::snprintf(address.data(), address.size(), " 0x%llx", std::stoull(offset, nullptr, 16) - 1);
        command += address.data();
        any = true;
    }
    std::vector<std::string> functions;
    if (!any)
        return functions;
    FILE* output = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (output == nullptr)
        return functions;
    std::array<char, 4096> line{};
    for (int index = 0; std::fgets(line.data(), static_cast<int>(line.size()), output) != nullptr; ++index)
        if (index % 2 == 0)
            functions.emplace_back(line.data(), std::strcspn(line.data(), "\n"));
    ::pclose(output);
    return functions;
}

std::optional<std::string> frameworkLimitOn(const std::vector<std::string>& functions)
{
    for (const auto& function : functions)
        for (const char* limit : frameworkNoexceptFunctions)
            if (function.rfind(limit, 0) == 0)
                return std::string(limit);
    return std::nullopt;
}

std::string describeStack(const std::vector<std::string>& functions)
{
    std::string text;
    for (size_t index = 0; index < functions.size() && index < framesShown; ++index)
        text += "\n      " + functions[index];
    return text;
}

std::vector<std::string> wordsOf(const std::string& line)
{
    std::istringstream stream(line);
    std::vector<std::string> words;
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
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copy on the worker's descriptor loses the close-on-exec flag.
        posix_spawn_file_actions_adddup2(&actions, pipe[1], reportDescriptor);
        const std::string path = executablePath();
        std::vector<std::string> arguments{path, sweepWorkerFlag, operation, std::to_string(first),
                                           std::to_string(stride), std::to_string(reportDescriptor)};
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&process, path.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            process = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        reading = pipe[0];
    }

    ~Worker()
    {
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
            if (const auto end = pending.find('\n'); end != std::string::npos)
            {
                auto line = pending.substr(0, end);
                pending.erase(0, end + 1);
                return line;
            }
            pollfd descriptor{reading, POLLIN, 0};
            const int ready = ::poll(&descriptor, 1, silenceMilliseconds);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready == 0)
            {
                silent = true;
                return std::nullopt;
            }
            std::array<char, 4096> buffer{};
            const auto count = ::read(reading, buffer.data(), buffer.size());
            if (count < 0 && errno == EINTR)
                continue;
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
        if (::waitpid(process, &status, WNOHANG) == 0)
        {
            ::kill(process, SIGKILL);
            ::waitpid(process, &status, 0);
        }
        process = -1;
        return status;
    }

    // Waits for the worker to end by itself; how it ended.
    int wait()
    {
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
    if (WIFSIGNALED(status))
        return std::string("signal ") + ::strsignal(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// A case whose worker ended during it.
void recordDeath(SweepSummary& summary, long failing, int status, const std::vector<std::string>& stack)
{
    const auto functions = functionsOn(stack);
    const auto limit = frameworkLimitOn(functions);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT && limit)
    {
        ++summary.frameworkLimits[*limit];
        return;
    }
    ++summary.crashed;
    summary.failures.push_back("case " + std::to_string(failing) + ": the worker ended (" + describeEnd(status) + ")"
                               + (stack.empty() ? std::string(" before the failure was reached")
                                                : ", failing allocation made in:" + describeStack(functions)));
}
} // namespace

std::string SweepSummary::describe() const
{
    std::ostringstream text;
    text << "Allocation sweep of " << operation << ": " << cases << " case(s) run in " << seconds << " s, " << passed
         << " passed, " << failed << " failed the host's checks, " << crashed << " crashed, " << hung << " hung";
    long limits = 0;
    for (const auto& [function, count] : frameworkLimits)
        limits += count;
    text << ", " << limits << " ended inside the framework's noexcept code";
    for (const auto& [function, count] : frameworkLimits)
        text << "\n  " << count << " in " << function;
    text << "\n  the call without a failure made " << allocations << " allocation(s)"
         << (completed ? "" : "; the sweep did not complete");
    for (const auto& failure : failures)
        text << "\n  " << failure;
    return text.str();
}

SweepSummary runSweep(const std::string& operation, long shard, long shards)
{
    SweepSummary summary;
    summary.operation = operation;
    const auto start = std::chrono::steady_clock::now();
    long next = shard;
    while (!summary.completed)
    {
        Worker worker(operation, next, shards);
        if (!worker.started())
        {
            summary.failures.push_back("no worker could be started");
            break;
        }
        // The case under way, 0 between cases.
        long running = 0;
        long latest = next - shards;
        std::vector<std::string> stack;
        std::vector<std::string> problems;
        bool silent = false;
        while (const auto line = worker.nextLine(silent))
        {
            const auto words = wordsOf(*line);
            if (words.size() < 2)
                continue;
            const long failing = std::stol(words[1]);
            if (words[0] == "case")
            {
                running = failing;
                latest = failing;
                ++summary.cases;
                stack.clear();
                problems.clear();
            }
            else if (words[0] == "fault")
                stack.assign(words.begin() + 2, words.end());
            else if (words[0] == "problem")
                problems.push_back(line->substr(line->find(' ', line->find(' ') + 1) + 1));
            else if (words[0] == "done")
            {
                running = 0;
                summary.allocations = words.size() > 2 ? std::stol(words[2]) : -1;
                if (problems.empty())
                    ++summary.passed;
                else
                {
                    ++summary.failed;
                    std::string text = "case " + std::to_string(failing) + ":";
                    for (const auto& problem : problems)
                        text += " " + problem + ";";
                    summary.failures.push_back(text);
                }
            }
            else if (words[0] == "end")
                summary.completed = true;
        }
        if (silent)
        {
            worker.stop();
            ++summary.hung;
            summary.failures.push_back("case " + std::to_string(latest) + ": the worker stopped reporting"
                                       + (stack.empty() ? std::string()
                                                        : ", failing allocation made in:" + describeStack(functionsOn(stack))));
        }
        else
        {
            const int status = worker.wait();
            if (summary.completed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
                summary.failures.push_back("the last worker ended with " + describeEnd(status));
            if (!summary.completed && running != 0)
                recordDeath(summary, running, status, stack);
            else if (!summary.completed)
            {
                summary.failures.push_back("a worker ended between cases with " + describeEnd(status));
                break;
            }
        }
        next = latest + shards;
    }
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return summary;
}
} // namespace vexla::aaxtest
