/*
 * Checks the result-code helpers that the registration's traces are built from. resultName looks a
 * code up in a table of named results, resultCodeText writes it in signed decimal, and ResultError
 * joins the two as "NAME (code)". The tests also check how AAX::Exception::Any composes its
 * description from message, function and line, and that moving an exception empties its source.
 * Finally, AAX_CheckedResult must throw a ResultError whenever it is given a result outside its
 * accepted set.
 */
#include "AAX_CheckedResult.h"
#include "AAX_Exception.h"
#include "AAX_Results.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

TEST(ResultNames, NameEveryCodeOfTheTableAndNothingElse)
{
    // Probes the table's edges and gaps: -20029 is a hole inside the range, -20000 and -20047 lie
    // just outside it, and the ACF codes are not in the table at all.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "AAX_SUCCESS"},
        {-20001, "AAX_ERROR_INVALID_PARAMETER_ID"},
        {-20004, "AAX_ERROR_NULL_OBJECT"},
        {-20009, "AAX_ERROR_UNIMPLEMENTED"},
        {-20022, "AAX_RESULT_PACKET_STREAM_NOT_EMPTY"},
        {-20023, "AAX_RESULT_ADD_FIELD_UNSUPPORTED_FIELD_TYPE"},
        {-20027, "AAX_ERROR_TOD_BEHIND"},
        {-20028, "AAX_RESULT_NEW_PACKET_POSTED"},
        {-20029, "<unknown error code>"},
        {-20030, "AAX_ERROR_PLUGIN_NULL_PARAMETER"},
        {-20046, "AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW"},
        {-20047, "<unknown error code>"},
        {-20000, "<unknown error code>"},
        {1, "<unknown error code>"},
        {-333, "<unknown error code>"},
        {ACF_E_NOINTERFACE, "<unknown error code>"},
        {ACF_E_UNEXPECTED, "<unknown error code>"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(resultName(code), name) << code;
}

TEST(ResultNames, EveryCodeFromMinus20001ToMinus20046ButMinus20029HasAName)
{
    std::set<std::string> names;
    // Walks the whole named range, 46 codes, skipping the one hole. The 45 names collected in the
    // set must all differ.
    for (int32_t code = -20046; code <= -20001; ++code)
        if (code != -20029)
        {
            const auto name = resultName(code);
            EXPECT_NE(name, "<unknown error code>") << code;
            names.insert(name);
        }
    EXPECT_EQ(names.size(), 45u) << "no two codes share a name";
}

TEST(ResultCodeText, IsSignedDecimal)
{
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0"}, {-20004, "-20004"}, {42, "42"}, {INT32_MIN, "-2147483648"}, {INT32_MAX, "2147483647"}};
    for (const auto& [code, text] : cases)
        EXPECT_EQ(resultCodeText(code), text);
}

TEST(ResultError, CarriesTheCodeAndItsNameAsMessageAndDescription)
{
    const std::pair<int32_t, const char*> cases[] = {
        {-20004, "AAX_ERROR_NULL_OBJECT (-20004)"},
        {-333, "<unknown error code> (-333)"},
        {5, "<unknown error code> (5)"},
    };
    for (const auto& [code, message] : cases)
    {
        const AAX::Exception::ResultError error(code);
        EXPECT_EQ(error.ResultCode(), code);
        EXPECT_EQ(error.Message(), message);
        // A ResultError carries no function or line, so its description is just its message.
        EXPECT_EQ(error.Function(), "");
        EXPECT_EQ(error.Line(), "");
        EXPECT_EQ(error.Description(), message);
    }
}

TEST(ExceptionDescription, AppendsFunctionAndLineOnlyWhenPresent)
{
    struct Case
    {
        const char* function;
        const char* line;
        const char* description;
    };
    const Case cases[] = {
        {"", "", "failed"},
        {"Connect", "", "failed func:Connect"},
        {"", "128", "failed line:128"},
        {"Connect", "128", "failed func:Connect line:128"},
    };
    for (const auto& c : cases)
    {
        // The static composer and the constructor must agree. Function and line are each appended
        // with their own prefix only when not empty.
        EXPECT_EQ(AAX::Exception::Any::ComposeDescription("failed", c.function, c.line), c.description);
        EXPECT_EQ(AAX::Exception::Any("failed", c.function, c.line).Description(), c.description);
    }
}

TEST(ExceptionMove, LeavesTheSourceEmpty)
{
    AAX::Exception::Any source("message", "function", "line");
    const AAX::Exception::Any moved(std::move(source));
    EXPECT_EQ(moved.Description(), "message func:function line:line");
    // Moving takes every string from the source, leaving all its parts empty.
    EXPECT_EQ(source.Message(), "");
    EXPECT_EQ(source.Function(), "");
    EXPECT_EQ(source.Line(), "");
    EXPECT_EQ(source.Description(), "");

    AAX::Exception::ResultError error(-20009);
    const AAX::Exception::ResultError movedError(std::move(error));
    EXPECT_EQ(movedError.ResultCode(), -20009);
    EXPECT_EQ(movedError.Message(), "AAX_ERROR_UNIMPLEMENTED (-20009)");
    EXPECT_EQ(error.Description(), "");
}

TEST(CheckedResult, PassesOnlyAcceptedResults)
{
    // Starts with result 0 and accepts only 0; each later assignment is checked against that set.
    AAX_CheckedResult result(0, {0});
    for (const int32_t failing : {-20004, 1, 0x7FFFFFFF, ACF_E_UNEXPECTED})
    {
        try
        {
            // A rejected assignment throws without storing. Result stays at the last accepted 0,
            // while LastError records the rejected code.
            result = failing;
            ADD_FAILURE() << failing << " passed";
        }
        catch (const AAX::Exception::ResultError& error)
        {
            EXPECT_EQ(error.ResultCode(), failing);
            EXPECT_EQ(error.Description(), error.Message());
            EXPECT_EQ(result.Result(), 0);
            EXPECT_EQ(result.LastError(), failing);
        }
    }
    // ACF_E_UNEXPECTED was the loop's last rejected value, which is what LastError must still hold
    // after this accepted assignment.
    EXPECT_NO_THROW(result = 0);
    EXPECT_EQ(result.LastError(), ACF_E_UNEXPECTED) << "a pass leaves the last error alone";
}

TEST(CheckedResult, AcceptsAnyResultOfItsSet)
{
    // A set holding -20009 accepts that code, while -20004, outside the set, still throws.
    AAX_CheckedResult result(0, {0, -20009});
    EXPECT_NO_THROW(result = -20009);
    EXPECT_THROW(result = -20004, AAX::Exception::ResultError);
}

TEST(CheckedResult, AFirstResultOutsideTheSetThrowsAtOnce)
{
    // The constructor checks its first result too, so no object is made holding a rejected one.
    EXPECT_THROW(AAX_CheckedResult(-20004, {0}), AAX::Exception::ResultError);
}
