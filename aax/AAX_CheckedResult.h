#pragma once

#include <cstdint>
#include <set>

// Turns a result that is not among the accepted ones into an AAX::Exception::ResultError, for
// calls that are required to succeed.
class AAX_CheckedResult
{
public:
    AAX_CheckedResult(int32_t firstResult, std::set<int32_t> acceptedResults);

    AAX_CheckedResult& operator=(int32_t result);

    void Check();

    int32_t Result() const { return mResult; }
    int32_t LastError() const { return mLastError; }

private:
    int32_t mResult;
    int32_t mLastError = 0;
    std::set<int32_t> mAcceptedResults;
};
