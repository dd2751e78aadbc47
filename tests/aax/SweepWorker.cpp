#include "SweepWorker.h"

#include "ACFEntryPoints.h"
#include "AllocationFaults.h"
#include "ExceptionStop.h"
#include "FunctionNames.h"
#include "HandedOverWork.h"
#include "MessageThread.h"
#include "SweptOperations.h"
#include "TestHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <link.h>
#include <optional>
#include <unistd.h>

namespace vexla::aaxtest
{
namespace
{
int reportTo = -1;

// Where the executable lies in memory: the stack of a failure is reported relative to it, so the
// driver can name the functions from the same file.
struct ExecutableRange
{
    uintptr_t base = 0;
    uintptr_t begin = UINTPTR_MAX;
    uintptr_t end = 0;
};

ExecutableRange executable;

int findExecutable(dl_phdr_info* info, size_t, void*)
{
    executable.base = info->dlpi_addr;
    for (int index = 0; index < info->dlpi_phnum; ++index)
    {
        const auto& header = info->dlpi_phdr[index];
        if (header.p_type != PT_LOAD)
            continue;
        executable.begin = std::min<uintptr_t>(executable.begin, info->dlpi_addr + header.p_vaddr);
        executable.end = std::max<uintptr_t>(executable.end, info->dlpi_addr + header.p_vaddr + header.p_memsz);
    }
    return 1; // the executable comes first
}

bool inExecutable(uintptr_t address)
{
    return address >= executable.begin && address < executable.end;
}

// Builds a line in a buffer of its own: the failure is reported from inside the allocator.
class Line
{
public:
    void text(const char* part)
    {
        while (*part != '\0' && length < sizeof(buffer) - 1)
            buffer[length++] = *part++;
    }

    void hex(uintptr_t value)
    {
        char digits[2 * sizeof(value)];
        int count = 0;
        do
        {
            digits[count++] = "0123456789abcdef"[value & 0xf];
            value >>= 4;
        } while (value != 0);
        while (count > 0 && length < sizeof(buffer) - 1)
            buffer[length++] = digits[--count];
    }

    void number(long value)
    {
        char digits[24];
        int count = 0;
        do
        {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count > 0 && length < sizeof(buffer) - 1)
            buffer[length++] = digits[--count];
    }

    void send()
    {
        buffer[length++] = '\n';
        const char* next = buffer;
        while (length > 0)
        {
            const auto written = ::write(reportTo, next, length);
            if (written <= 0)
                return;
            next += written;
            length -= static_cast<size_t>(written);
        }
    }

private:
    char buffer[2048];
    size_t length = 0;
};

void reportFailure(long allocation, void* const* stack, int depth)
{
    Line line;
    line.text("fault ");
    line.number(allocation);
    for (int frame = 0; frame < depth; ++frame)
    {
        const auto address = reinterpret_cast<uintptr_t>(stack[frame]);
        line.text(" ");
        if (inExecutable(address))
            line.hex(address - executable.base);
        else
            line.text("-");
    }
    line.send();
}

// The case under way, for a process that ends during it.
std::atomic<long> currentCase{0};

// The process ends: when it ends on an exception that met a noexcept, the driver is told in which
// function of the executable the exception was stopped.
[[noreturn]] void reportWhereItStopped()
{
    const auto instruction = exceptionStop::instructionThatStoppedIt(executable.begin, executable.end);
    Line line;
    line.text("stopped ");
    line.number(currentCase.load());
    line.text(" ");
    if (instruction != 0 && inExecutable(instruction))
        line.hex(instruction - executable.base);
    else
        line.text("-");
    line.send();
    std::abort();
}

void report(const std::string& text)
{
    Line line;
    line.text(text.c_str());
    line.send();
}

// The host as the worker's cases share it: its services installed in the module, and the message
// thread kept running unless the operation is the one that stops it.
class Session
{
public:
    explicit Session(bool holdMessageThread)
    {
        ACFStartup(static_cast<IACFUnknown*>(host.unknown()));
        if (holdMessageThread)
            messageThread.emplace();
    }

    ~Session()
    {
        messageThread.reset();
        ACFShutdown(nullptr);
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool holdsMessageThread() const { return messageThread.has_value(); }

    // How many messages on the module's thread have thrown so far, as the loop traces them to
    // the host; read on that thread while it runs, since it is the one that traces them.
    long messagesThrown()
    {
        long thrown = 0;
        const auto count = [this, &thrown] {
            for (const auto& trace : host.log().traces)
                if (trace.text.rfind(messageThrewTrace, 0) == 0)
                    ++thrown;
        };
        if (holdsMessageThread())
            aax::MessageThread::call(count);
        else
            count();
        return thrown;
    }

private:
    static constexpr const char* messageThrewTrace = "Vexla message thread exception caught";

    aaxhost::TestHost host;
    std::optional<juce::SharedResourcePointer<aax::MessageThread>> messageThread;
};

int componentsOnTheDesktop()
{
    int count = 0;
    aax::MessageThread::call([&count] { count = juce::Desktop::getInstance().getNumComponents(); });
    return count;
}

std::vector<std::string> checksAfterEveryCase(const Session& session)
{
    std::vector<std::string> problems;
    checkDeletions(problems);
    if (const int live = ACFCanUnloadNow(nullptr); live != 0)
        problems.push_back(std::to_string(live) + " of the module's objects still live");
    if (session.holdsMessageThread())
        if (const int left = componentsOnTheDesktop(); left != 0)
            problems.push_back(std::to_string(left) + " window(s) left on the desktop");
    return problems;
}

struct CaseOutcome
{
    // The allocations the call made, the failing one included.
    long counted = 0;
    std::vector<std::string> problems;
    long messagesThrown = 0;
};

// Runs the call with allocation `failing` failing (none for 0) and checks what it left.
CaseOutcome runCall(const SweptOperation& operation, Session& session, long failing)
{
    CaseOutcome outcome;
    const long thrownBefore = session.messagesThrown();
    resetDeletions();
    auto swept = operation.prepare();
    // The operation that stops the message thread starts a new one for each case.
    aax::MessageThread::call(&allocationFaults::countAsMessageThread);
    int32_t result = 0;
    bool escaped = false;
    {
        const allocationFaults::OperationThread operationThread;
        currentCase = failing;
        allocationFaults::arm(failing, &reportFailure);
        try
        {
            result = swept->call();
        }
        catch (...)
        {
            escaped = true;
        }
        outcome.counted = allocationFaults::disarm();
    }
    outcome.problems = swept->finish(result);
    swept.reset();
    if (escaped)
        outcome.problems.emplace_back("an exception came out of the call");
    for (auto& problem : checksAfterEveryCase(session))
        outcome.problems.push_back(std::move(problem));
    outcome.messagesThrown = session.messagesThrown() - thrownBefore;
    return outcome;
}

void reportProblems(long failing, const CaseOutcome& outcome)
{
    for (const auto& problem : outcome.problems)
        report("problem " + std::to_string(failing) + " " + problem);
}

// Runs the case; the number of allocations its call made.
long runCase(const SweptOperation& operation, Session& session, long failing)
{
    report("case " + std::to_string(failing));
    const auto outcome = runCall(operation, session, failing);
    reportProblems(failing, outcome);
    report("done " + std::to_string(failing) + " " + std::to_string(outcome.counted) + " "
           + std::to_string(outcome.messagesThrown));
    return outcome.counted;
}
} // namespace

int runSweepWorker(const std::string& operationName, long first, long stride, int reportDescriptor)
{
    reportTo = reportDescriptor;
    dl_iterate_phdr(&findExecutable, nullptr);
    std::set_terminate(&reportWhereItStopped);
    const auto* operation = findSweptOperation(operationName);
    if (operation == nullptr || first < 1 || stride < 1)
        return 2;
    if (!handedOverWork::locate(FunctionNames(thisExecutable()), executable.base))
        return 3;
    allocationFaults::filterMessageThread(&handedOverWork::runningNow);
    Session session(operation->messageThreadHeld);
    // What the framework makes once per process (fonts, images, look and feel) is made before
    // the first case, so every case of every worker meets the same allocations.
    const auto warmUp = operation->prepare();
    warmUp->finish(warmUp->call());
    // Then the call runs once with nothing failing, counted, and checked as every case is.
    const auto plain = runCall(*operation, session, 0);
    reportProblems(0, plain);
    report("count " + std::to_string(plain.counted));
    for (long failing = first;; failing += stride)
        if (runCase(*operation, session, failing) < failing)
        {
            report("end " + std::to_string(failing));
            return 0;
        }
}
} // namespace vexla::aaxtest
