#pragma once

#include <cstdint>

// The result a host gets instead of an exception that reached an operation it called: a result
// error's own code, AAX_ERROR_UNKNOWN_EXCEPTION for anything else. The exception is traced to the
// host as an error caught in that operation; a trace that fails in turn is dropped. Call it only
// from inside a catch handler.
int32_t ResultOfCaughtException(const char* operation) noexcept;

// For a destructor, which has no result to tell the host with: traces the exception being handled.
inline void TraceCaughtException(const char* operation) noexcept
{
    ResultOfCaughtException(operation);
}

// Runs a step whose failure has nowhere to go (a destructor's, or a clean-up after a failure that
// is already on its way): what it throws is traced to the host and dropped.
template <typename Step>
void TracedIfItThrows(const char* operation, Step&& step) noexcept
{
    try
    {
        step();
    }
    catch (...)
    {
        TraceCaughtException(operation);
    }
}

// Runs an operation the host calls so that nothing it throws unwinds into the host, which calls
// it through a plain table of functions and knows of no exceptions: what it throws becomes its
// result.
template <typename Body>
int32_t GuardedResult(const char* operation, Body&& body) noexcept
{
    try
    {
        return body();
    }
    catch (...)
    {
        return ResultOfCaughtException(operation);
    }
}
