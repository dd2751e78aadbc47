#include "HandedOverWork.h"

#include "FrameInstruction.h"

#include <array>
#include <unwind.h>

namespace vexla::aaxtest::handedOverWork
{
namespace
{
// The functions the message thread runs a call's work in, and the framework's loop around them.
// Each is called through a pointer or a virtual table, so it keeps a frame of its own whatever
// the optimiser inlines.
const char* const handedOverFunctions[] = {
    "vexla::aax::(anonymous namespace)::runPendingCall(void*)",
    "vexla::aax::MessageThread::ReservedCall::Message::messageCallback()",
    "vexla::aax::(anonymous namespace)::StopMessage::messageCallback()",
};
const char* const loopFunction = "juce::MessageManager::runDispatchLoop()";

constexpr size_t maximumRanges = 16;

// Filled before the first case and read inside the allocator, so of a fixed size.
struct Ranges
{
    std::array<FunctionNames::Range, maximumRanges> ranges{};
    size_t count = 0;

    bool add(const std::vector<FunctionNames::Range>& found, uintptr_t base)
    {
        for (const auto& range : found)
        {
            if (count == maximumRanges)
                return false;
            ranges[count++] = {base + range.begin, base + range.end};
        }
        return !found.empty();
    }

    bool hold(uintptr_t address) const
    {
        for (size_t index = 0; index < count; ++index)
            if (address >= ranges[index].begin && address < ranges[index].end)
                return true;
        return false;
    }
};

Ranges handedOver;
Ranges loop;

enum class Found
{
    nothing,
    handedOver,
    loop
};

// Innermost first: handed-over work runs inside the loop.
_Unwind_Reason_Code findWork(_Unwind_Context* context, void* argument)
{
    auto& found = *static_cast<Found*>(argument);
    const auto address = instructionOf(context);
    if (handedOver.hold(address))
        found = Found::handedOver;
    else if (loop.hold(address))
        found = Found::loop;
    return found == Found::nothing ? _URC_NO_REASON : _URC_END_OF_STACK;
}
} // namespace

bool locate(const FunctionNames& names, uintptr_t base)
{
    bool all = true;
    for (const char* function : handedOverFunctions)
        all = handedOver.add(names.rangesOf(function), base) && all;
    return loop.add(names.rangesOf(loopFunction), base) && all;
}

bool runningNow() noexcept
{
    Found found = Found::nothing;
    _Unwind_Backtrace(&findWork, &found);
    return found != Found::loop;
}
} // namespace vexla::aaxtest::handedOverWork
