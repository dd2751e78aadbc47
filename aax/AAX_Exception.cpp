/*
 * Builds each exception's description once, at construction, from its message, function and line;
 * ResultError takes its message from resultName and resultCodeText of the code it carries.
 */
#include "AAX_Exception.h"

#include "AAX_Results.h"

#include <utility>

namespace AAX::Exception
{
Any::Any(std::string message, std::string function, std::string line)
    : mMessage(std::move(message)),
      mFunction(std::move(function)),
      mLine(std::move(line)),
      mDescription(ComposeDescription(mMessage, mFunction, mLine))
{
}

Any::Any(Any&& other) noexcept
{
    // The strings start empty and then take the other exception's texts, so the move cannot throw.
    TakeTextsFrom(other);
}

Any& Any::operator=(Any&& other) noexcept
{
    if (this != &other)
        TakeTextsFrom(other);
    return *this;
}

// A moved-from exception must read as empty, not as whatever the string moves left behind.
void Any::TakeTextsFrom(Any& other) noexcept
{
    mMessage = std::exchange(other.mMessage, {});
    mFunction = std::exchange(other.mFunction, {});
    mLine = std::exchange(other.mLine, {});
    mDescription = std::exchange(other.mDescription, {});
}

std::string Any::ComposeDescription(const std::string& message, const std::string& function,
                                    const std::string& line)
{
    std::string description = message;
    if (!function.empty())
        description += " func:" + function;
    if (!line.empty())
        description += " line:" + line;
    return description;
}

ResultError::ResultError(int32_t resultCode)
    : Any(resultName(resultCode) + " (" + resultCodeText(resultCode) + ")"),
      mResultCode(resultCode)
{
}
} // namespace AAX::Exception
