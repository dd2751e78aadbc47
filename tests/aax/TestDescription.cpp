/*
 * Supplies the binary's DescribeEffects entry point by forwarding the collection to whatever
 * function a test stored in testDescription.
 */
#include "TestDescription.h"

#include "AAX_RegisterPlugin.h"
#include "AAX_Results.h"

namespace vexla::aaxtest
{
std::function<int32_t(AAX_ICollection*)> testDescription;
} // namespace vexla::aaxtest

int32_t DescribeEffects(AAX_ICollection* collection)
{
    if (!vexla::aaxtest::testDescription)
        return AAX_ERROR_UNIMPLEMENTED;
    return vexla::aaxtest::testDescription(collection);
}
