#include "AAX_GuardedResult.h"

#include "AAX_Exception.h"
#include "AAX_HostServices.h"
#include "AAX_Results.h"

#include <exception>

namespace
{
constexpr int32_t kCaughtPriority = 0x8000000;
} // namespace

int32_t ResultOfCaughtException(const char* operation) noexcept
{
    try
    {
        throw;
    }
    catch (const AAX::Exception::ResultError& error)
    {
        hostTrace(kCaughtPriority, "%s exception caught: %s", operation, error.Description().c_str());
        return error.ResultCode();
    }
    catch (const AAX::Exception::Any& error)
    {
        hostTrace(kCaughtPriority, "%s exception caught: %s", operation, error.Description().c_str());
    }
    catch (const std::exception& error)
    {
        hostTrace(kCaughtPriority, "%s exception caught: %s", operation, error.what());
    }
    catch (...)
    {
        hostTrace(kCaughtPriority, "%s exception caught: unknown", operation);
    }
    return AAX_ERROR_UNKNOWN_EXCEPTION;
}
