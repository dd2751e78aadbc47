#include "ExceptionStop.h"

#include <cxxabi.h>
#include <new>
#include <typeinfo>
#include <unwind.h>

namespace vexla::aaxtest::exceptionStop
{
namespace
{
// The header in front of every thrown object, as the Itanium C++ ABI lays it out. Phase one of
// the unwinding keeps in it the language-specific data of the frame it found a handler in and
// the handler's landing pad; an exception that meets a noexcept has its handler frame there with
// no landing pad, and terminate is called from that frame.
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

// The ABI's per-thread exception state; terminate begins a catch of the exception first.
struct ExceptionGlobals
{
    ExceptionHeader* caughtExceptions;
    unsigned int uncaughtExceptions;
};

struct Search
{
    const void* languageSpecificData;
    uintptr_t instruction;
};

// Stops at the innermost frame whose unwind table entry has that language-specific data.
_Unwind_Reason_Code findStoppingFrame(_Unwind_Context* context, void* argument)
{
    auto& search = *static_cast<Search*>(argument);
    if (_Unwind_GetLanguageSpecificData(context) != search.languageSpecificData)
        return _URC_NO_REASON;
    int beforeInstruction = 0;
    const auto address = _Unwind_GetIPInfo(context, &beforeInstruction);
    // A return address points past its call, which may be the function's last instruction.
    search.instruction = beforeInstruction != 0 ? address : address - 1;
    return _URC_END_OF_STACK;
}

const ExceptionHeader* exceptionEndedOn()
{
    return reinterpret_cast<ExceptionGlobals*>(abi::__cxa_get_globals())->caughtExceptions;
}
} // namespace

uintptr_t instructionThatStoppedIt() noexcept
{
    const auto* exception = exceptionEndedOn();
    if (exception == nullptr || exception->languageSpecificData == nullptr || exception->catchTemp != nullptr)
        return 0;
    Search search{exception->languageSpecificData, 0};
    _Unwind_Backtrace(&findStoppingFrame, &search);
    return search.instruction;
}

bool isFailedAllocation() noexcept
{
    const auto* type = abi::__cxa_current_exception_type();
    return type != nullptr && *type == typeid(std::bad_alloc);
}
} // namespace vexla::aaxtest::exceptionStop
