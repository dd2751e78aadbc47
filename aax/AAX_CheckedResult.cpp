/*
 * Checks every result as soon as it is stored, the first one included, against the accepted set.
 */
#include "AAX_CheckedResult.h"

#include "AAX_Exception.h"
#include "AAX_HostServices.h"

#include <utility>

AAX_CheckedResult::AAX_CheckedResult(int32_t firstResult, std::set<int32_t> acceptedResults)
    : mResult(firstResult), mAcceptedResults(std::move(acceptedResults))
{
    Check();
}

AAX_CheckedResult& AAX_CheckedResult::operator=(int32_t result)
{
    mResult = result;
    Check();
    return *this;
}

void AAX_CheckedResult::Check()
{
    if (mAcceptedResults.count(mResult) != 0)
        return;

    AAX::Exception::ResultError error(mResult);
    mLastError = mResult;
    // The failing code moves to LastError and Result reads 0, so an object that outlives the throw
    // no longer holds the failure as its result.
    mResult = 0;
    hostTrace(0x4000000, "AAX_CheckedResult - throwing %s", error.Description().c_str());
    throw std::move(error);
}
