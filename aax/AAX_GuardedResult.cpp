#include "AAX_GuardedResult.h"

#include "AAX_Exception.h"
#include "AAX_HostServices.h"
#include "AAX_Results.h"

#include <exception>

namespace
{
constexpr int32_t kCaughtPriority = 0x8000000;

// The host's trace is a host object like any other and may throw in turn; the report of a caught
// exception then goes unheard rather than ending the process.
void TraceCaught(const char* operation, const char* what) noexcept
{
    try
    {
        hostTrace(kCaughtPriority, "%s exception caught: %s", operation, what);
    }
    catch (...)
    {
    }
}
} // namespace

int32_t ResultOfCaughtException(const char* operation) noexcept
{
    try
    {
        throw;
    }
    catch (const AAX::Exception::ResultError& error)
    {
        TraceCaught(operation, error.Description().c_str());
        return error.ResultCode();
    }
    catch (const AAX::Exception::Any& error)
    {
        TraceCaught(operation, error.Description().c_str());
    }
    catch (const std::exception& error)
    {
        TraceCaught(operation, error.what());
    }
    catch (...)
    {
        TraceCaught(operation, "unknown");
    }
    return AAX_ERROR_UNKNOWN_EXCEPTION;
}
