/*
 * Checks two float delegates from tables of cases: the linear taper's mapping between normalized
 * and real values in both directions, with clamping and with reversed or empty ranges, and the
 * number display's plain formatting, length-limited formatting and parsing. Each table is run in a
 * loop, and the failure message names the inputs of the row that failed.
 */
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using LinearTaper = AAX_CLinearTaperDelegate<float, 0>;
using NumberDisplay = AAX_CNumberDisplayDelegate<float, 3, 0>;

TEST(LinearTaper, NormalizedToRealStaysInTheRangeWhicheverWayItRuns)
{
    struct Case
    {
        float minimum;
        float maximum;
        double normalized;
        float real;
    };
    const Case cases[] = {
        {0, 1, 0.25, 0.25f}, {0, 1, 1.5, 1.0f},   {0, 1, -0.2, 0.0f},  {-12, 12, 0.5, 0.0f},
        {10, 0, 0, 10.0f},   {10, 0, 1, 0.0f},    {10, 0, 0.25, 7.5f}, {10, 0, 2, 0.0f},
        {10, 0, -1, 10.0f},  {5, 5, 0.3, 5.0f},   {5, 5, -3, 5.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinearTaper(c.minimum, c.maximum).NormalizedToReal(c.normalized), c.real)
            << c.minimum << ".." << c.maximum << " at " << c.normalized;
}

TEST(LinearTaper, RealToNormalizedIsExactInDoubleAndClamped)
{
    struct Case
    {
        float minimum;
        float maximum;
        float real;
        double normalized;
    };
    const Case cases[] = {
        {0, 1, 2, 1.0},   {0, 1, -1, 0.0},   {0, 1, 0.3f, 0.30000001192092896},
        {10, 0, 7.5f, 0.25}, {10, 0, 20, 0.0}, {10, 0, -5, 1.0},
        {5, 5, 5, 0.5},   {5, 5, -100, 0.5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinearTaper(c.minimum, c.maximum).RealToNormalized(c.real), c.normalized)
            << c.minimum << ".." << c.maximum << " at " << c.real;
}

// Constrain clamps between the two bounds whichever of them is larger, while GetMinimum and
// GetMaximum return the bounds in the order they were passed.
TEST(LinearTaper, ConstrainAndBoundsKeepTheFieldsAsGiven)
{
    const LinearTaper reversed(10, 0);
    EXPECT_EQ(reversed.Constrain(20), 10.0f);
    EXPECT_EQ(reversed.Constrain(-5), 0.0f);
    EXPECT_EQ(reversed.Constrain(3), 3.0f);
    EXPECT_EQ(reversed.GetMinimum(), 10.0f);
    EXPECT_EQ(reversed.GetMaximum(), 0.0f);
    EXPECT_EQ(LinearTaper(5, 5).Constrain(-7), 5.0f);

    // The copy is owned here and keeps the reversed bounds and the same mapping.
    const std::unique_ptr<AAX_ITaperDelegate<float>> copy(reversed.Copy());
    EXPECT_EQ(copy->GetMinimum(), 10.0f);
    EXPECT_EQ(copy->GetMaximum(), 0.0f);
    EXPECT_EQ(copy->NormalizedToReal(0.25), 7.5f);
}

// One string is reused across the cases and starts as "stale", so each Format must replace the
// whole text. 1234.5678 rounds to 1234.568.
TEST(NumberDisplay, FormatsThreeDecimals)
{
    struct Case
    {
        float value;
        const char* text;
    };
    const Case cases[] = {{0.5f, "0.500"}, {-2.0f, "-2.000"}, {1234.5678f, "1234.568"}, {0.1f, "0.100"}};
    AAX_CString text("stale");
    for (const auto& c : cases)
    {
        EXPECT_TRUE(NumberDisplay().Format(c.value, text));
        EXPECT_STREQ(text.Text(), c.text);
    }
}

// The three-decimal text is cut to maxChars, and a point left at the end is dropped. So 12.345 in
// 3 gives "12." and then "12", and 100.000 in 4 gives "100." and then "100". A zero or negative
// limit gives an empty text, still with a true result.
TEST(NumberDisplay, FormatLimitedCutsWithoutLeavingAPoint)
{
    struct Case
    {
        float value;
        int32_t maxChars;
        const char* text;
    };
    const Case cases[] = {
        {12.345f, 3, "12"}, {12.345f, 4, "12.3"}, {12.345f, 6, "12.345"}, {12.345f, 10, "12.345"},
        {12.345f, 0, ""},   {12.345f, -1, ""},    {100.0f, 3, "100"},     {100.0f, 4, "100"},
        {0.5f, 2, "0"},     {-0.5f, 3, "-0"},     {0.5f, 1, "0"},
    };
    for (const auto& c : cases)
    {
        AAX_CString text("stale");
        EXPECT_TRUE(NumberDisplay().FormatLimited(c.value, c.maxChars, text));
        EXPECT_STREQ(text.Text(), c.text) << c.value << " in " << c.maxChars;
    }
}

// Leading spaces are skipped and any text after the number is ignored. A text with no number
// returns false and sets the value to 0, as the 42 seed shows.
TEST(NumberDisplay, ParseReadsALeadingNumber)
{
    struct Case
    {
        const char* text;
        bool parsed;
        float value;
    };
    const Case cases[] = {{"3.25", true, 3.25f}, {" 7", true, 7.0f}, {"1.5dB", true, 1.5f},
                          {"x", false, 0.0f},    {"", false, 0.0f},  {"-0.125", true, -0.125f}};
    for (const auto& c : cases)
    {
        float value = 42.0f;
        EXPECT_EQ(NumberDisplay().Parse(AAX_CString(c.text), value), c.parsed) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}
