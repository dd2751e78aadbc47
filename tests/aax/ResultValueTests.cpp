#include "AAX_Results.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

// Hosts compare these codes with the values they know, so the values themselves are fixed: a
// constant that drifts would pass every test that compares with the constant.
TEST(ResultValues, AreTheOnesHostsKnow)
{
    const std::pair<int32_t, uint32_t> cases[] = {
        {ACF_E_NOINTERFACE, 0x80000004u},
        {ACF_E_NULLHOSTOBJECT, 0x80000005u},
        {ACF_E_UNEXPECTED, 0x8000FFFFu},
        {AAX_ERROR_NULL_OBJECT, static_cast<uint32_t>(-20004)},
        {AAX_ERROR_UNIMPLEMENTED, static_cast<uint32_t>(-20009)},
        {AAX_ERROR_PROPERTY_UNDEFINED, static_cast<uint32_t>(-20039)},
        {AAX_ERROR_UNKNOWN_EXCEPTION, static_cast<uint32_t>(-20042)},
        {AAX_ERROR_NULL_ARGUMENT, static_cast<uint32_t>(-20044)},
        {AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW, static_cast<uint32_t>(-20046)},
    };
    for (const auto& [constant, value] : cases)
        EXPECT_EQ(static_cast<uint32_t>(constant), value) << resultName(constant);
}
