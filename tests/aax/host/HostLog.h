#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace vexla::aaxhost
{
struct TraceRecord
{
    int servicesVersion;
    int32_t priority;
    std::string text;
};

struct AssertRecord
{
    int servicesVersion;
    std::string sourceFile;
    int32_t line;
    std::string condition;
    int32_t flag;
};

struct Operation5Record
{
    int servicesVersion;
    int32_t priority;
    int32_t secondPriority;
    std::string text;
};

// Everything the host's services were asked to do, and what they answer.
struct HostLog
{
    std::vector<TraceRecord> traces;
    std::vector<AssertRecord> asserts;
    std::vector<Operation5Record> operation5Calls;
    int32_t serviceResult = 0;
    // What the trace throws instead of recording the text; none by default.
    std::exception_ptr traceFailure;
    // What each service object's Release throws once it has let go; none by default.
    std::exception_ptr releaseFailure;
};
} // namespace vexla::aaxhost
