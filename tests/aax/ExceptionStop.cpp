#include "ExceptionStop.h"

#include "FrameInstruction.h"

#include <cxxabi.h>
#include <exception>
#include <typeinfo>
#include <unwind.h>

namespace vexla::aaxtest::exceptionStop
{
namespace
{
// The header in front of every thrown object, as the Itanium C++ ABI lays it out. Phase one of
// the unwinding keeps in it the language-specific data of the frame it found a handler in and
// the handler's landing pad.
struct ExceptionHeader
{
    std::type_info* exceptionType;
    void (*exceptionDestructor)(void*);
    void (*unexpectedHandler)();
    void (*terminateHandler)();
    ExceptionHeader* nextException;
    int handlerCount;
    int handlerSwitchValue;
    const unsigned char* actionRecord;
    const unsigned char* languageSpecificData;
    void* catchTemp;
    void* adjustedPtr;
    _Unwind_Exception unwindHeader;
};

// The ABI's per-thread exception state.
struct ExceptionGlobals
{
    ExceptionHeader* caughtExceptions;
    unsigned int uncaughtExceptions;
};

struct FrameWithData
{
    const void* languageSpecificData;
    uintptr_t instruction;
};

_Unwind_Reason_Code findFrameWithData(_Unwind_Context* context, void* argument)
{
    auto& search = *static_cast<FrameWithData*>(argument);
    if (_Unwind_GetLanguageSpecificData(context) != search.languageSpecificData)
        return _URC_NO_REASON;
    search.instruction = instructionOf(context);
    return _URC_END_OF_STACK;
}

struct CallerOfTerminate
{
    uintptr_t begin;
    uintptr_t end;
    bool pastTerminate;
    uintptr_t instruction;
};

// The frames of the terminate handler lie in the code, the runtime's terminate outside it, and
// the frame that called terminate in it again.
_Unwind_Reason_Code findCallerOfTerminate(_Unwind_Context* context, void* argument)
{
    auto& search = *static_cast<CallerOfTerminate*>(argument);
    const auto instruction = instructionOf(context);
    const bool inCode = instruction >= search.begin && instruction < search.end;
    if (!inCode)
        search.pastTerminate = true;
    else if (search.pastTerminate)
    {
        search.instruction = instruction;
        return _URC_END_OF_STACK;
    }
    return _URC_NO_REASON;
}
} // namespace

// A noexcept ends an exception in one of two ways. Where nothing is left to clean up on the way,
// the personality routine finds no entry for the call in the function's table and calls
// terminate itself, during the unwinding, having begun a catch of the exception: the function is
// the frame whose language-specific data phase one kept, with no landing pad. Where the function
// has objects to destroy first, its landing pad destroys them and calls terminate itself, with
// the exception still uncaught: the function is the one that called terminate.
uintptr_t instructionThatStoppedIt(uintptr_t begin, uintptr_t end) noexcept
{
    const auto* caught = reinterpret_cast<ExceptionGlobals*>(abi::__cxa_get_globals())->caughtExceptions;
    if (caught != nullptr && caught->languageSpecificData != nullptr && caught->catchTemp == nullptr)
    {
        FrameWithData search{caught->languageSpecificData, 0};
        _Unwind_Backtrace(&findFrameWithData, &search);
        return search.instruction;
    }
    if (caught == nullptr && std::uncaught_exceptions() > 0)
    {
        CallerOfTerminate search{begin, end, false, 0};
        _Unwind_Backtrace(&findCallerOfTerminate, &search);
        return search.instruction;
    }
    return 0;
}
} // namespace vexla::aaxtest::exceptionStop
