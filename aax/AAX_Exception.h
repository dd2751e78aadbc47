#pragma once

#include <cstdint>
#include <string>

namespace AAX::Exception
{
// Carries a failure through code that must not fail silently; entry points turn it back into a
// result code before it could reach the host.
class Any
{
public:
    explicit Any(std::string message, std::string function = {}, std::string line = {});
    Any(const Any&) = default;
    Any& operator=(const Any&) = default;
    Any(Any&& other) noexcept;
    Any& operator=(Any&& other) noexcept;
    virtual ~Any() = default;

    static std::string ComposeDescription(const std::string& message, const std::string& function,
                                          const std::string& line);

    const std::string& Message() const { return mMessage; }
    const std::string& Function() const { return mFunction; }
    const std::string& Line() const { return mLine; }
    const std::string& Description() const { return mDescription; }

private:
    void TakeTextsFrom(Any& other) noexcept;

    std::string mMessage;
    std::string mFunction;
    std::string mLine;
    std::string mDescription;
};

class ResultError : public Any
{
public:
    explicit ResultError(int32_t resultCode);
    ResultError(const ResultError&) = default;
    ResultError(ResultError&&) noexcept = default;

    int32_t ResultCode() const { return mResultCode; }

private:
    int32_t mResultCode;
};
} // namespace AAX::Exception
