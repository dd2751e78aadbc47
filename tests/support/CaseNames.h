#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each case of a parameterised suite after its row's `name` member, so that its test
// name reads as the case it checks and stays the same from build to build. Names may hold only
// letters, digits and underscores.
struct NamedAfterRow
{
    template <typename Row>
    std::string operator() (const ::testing::TestParamInfo<Row>& info) const
    {
        return std::string (info.param.name);
    }
};
