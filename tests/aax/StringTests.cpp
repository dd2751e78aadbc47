#include "AAX_CString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <locale>
#include <stdexcept>
#include <string>
#include <utility>

TEST(CString, ConstructionGivesTheExpectedText)
{
    EXPECT_EQ(AAX_CString().Length(), 0u);
    EXPECT_STREQ(AAX_CString().Text(), "");
    // A null text pointer yields empty text.
    EXPECT_STREQ(AAX_CString(static_cast<const char*>(nullptr)).Text(), "");
    EXPECT_STREQ(AAX_CString("Gain").Text(), "Gain");
    EXPECT_EQ(AAX_CString("Gain").Length(), 4u);
    // MaxLength is one below the largest uint32_t.
    EXPECT_EQ(AAX_CString().MaxLength(), 0xFFFFFFFEu);

    const AAX_CString original("Bass");
    const AAX_IString& asInterface = original;
    // Copying through the interface reference must still copy the text.
    EXPECT_STREQ(AAX_CString(asInterface).Text(), "Bass");
}

TEST(CString, CopiesAreIndependentOfTheirSource)
{
    AAX_CString source("Treble");
    AAX_CString copy(source);
    AAX_CString assigned;
    assigned = source;
    source.Erase(0, 3);
    EXPECT_STREQ(copy.Text(), "Treble");
    EXPECT_STREQ(assigned.Text(), "Treble");
    EXPECT_STREQ(source.Text(), "ble");
}

TEST(CString, SelfAssignmentLeavesTheTextAlone)
{
    AAX_CString text("Presence");
    AAX_CString& alias = text;
    // Both operator= and AssignFrom are tried with the string as its own source.
    text = alias;
    EXPECT_STREQ(text.Text(), "Presence");
    text.AssignFrom(alias);
    EXPECT_STREQ(text.Text(), "Presence");
}

TEST(CString, MoveEmptiesTheSourceWhichStaysUsable)
{
    AAX_CString source("Master");
    // A moved-from string reads as empty with length 0 and can be assigned again.
    AAX_CString target(std::move(source));
    EXPECT_STREQ(target.Text(), "Master");
    EXPECT_EQ(source.Length(), 0u);
    EXPECT_STREQ(source.Text(), "");
    source.AssignText("again");
    EXPECT_STREQ(source.Text(), "again");
}

TEST(CString, InterfaceAssignmentsReplaceTheText)
{
    AAX_CString text("old");
    // The assignments return the string itself, so calls can be chained.
    EXPECT_EQ(&text.AssignText("new"), &text);
    EXPECT_STREQ(text.Text(), "new");
    text.SetText("");
    EXPECT_EQ(text.Length(), 0u);
    const AAX_CString other("other");
    EXPECT_EQ(&text.AssignFrom(other), &text);
    EXPECT_STREQ(text.Text(), "other");
}

TEST(CString, EraseRemovesAtMostWhatFollows)
{
    struct Case
    {
        uint32_t position;
        uint32_t count;
        const char* result;
    };
    // Each case erases from "abcdef". A count reaching past the end stops at the end, so {2, 100}
    // leaves "ab". Position 6 equals the length and erases nothing, and a count of 0xFFFFFFFF from
    // 0 clears everything.
    const Case cases[] = {{2, 5, "ab"}, {2, 100, "ab"}, {0, 1, "bcdef"}, {6, 1, "abcdef"}, {1, 0, "abcdef"},
                          {0, 0xFFFFFFFFu, ""}};
    for (const auto& c : cases)
    {
        AAX_CString text("abcdef");
        text.Erase(c.position, c.count);
        EXPECT_STREQ(text.Text(), c.result) << c.position << ", " << c.count;
    }
}

TEST(CString, EraseBeyondTheEndThrowsAndChangesNothing)
{
    AAX_CString text("abcdef");
    // Position 7 is past the length 6 and throws std::out_of_range before anything changes, unlike
    // position 6.
    EXPECT_THROW(text.Erase(7, 0), std::out_of_range);
    EXPECT_STREQ(text.Text(), "abcdef");
}

TEST(CString, ClearEmptiesTheText)
{
    AAX_CString text("Depth");
    text.Clear();
    EXPECT_EQ(text.Length(), 0u);
    EXPECT_STREQ(text.Text(), "");
}

TEST(CString, AppendNumberWritesThreeDecimals)
{
    const std::pair<double, const char*> cases[] = {
        {0.5, "0.500"}, {-1.0, "-1.000"}, {1234.5678, "1234.568"}, {0.0, "0.000"},
        {2.0005, "2.001"}, {0.0625, "0.062"}, {-0.0004, "-0.000"}, {1e21, "1000000000000000000000.000"}};
    for (const auto& [value, text] : cases)
    {
        AAX_CString number;
        number.AppendNumber(value);
        EXPECT_STREQ(number.Text(), text) << value;
    }

    for (const double value : {1e300, -1.7976931348623157e308, 123456.0004999, 5e-324})
    {
        // -1.7976931348623157e308 needs 309 integer digits plus a sign and ".000", which fits in
        // 400 chars. The expected text comes from snprintf itself.
        char expected[400];
        std::snprintf(expected, sizeof(expected), "%.3f", value);
        AAX_CString number;
        number.AppendNumber(value);
        EXPECT_STREQ(number.Text(), expected);
    }

    AAX_CString appended("x");
    // AppendNumber returns the string, and appends after the existing text instead of replacing
    // it.
    EXPECT_STREQ(appended.AppendNumber(2).Text(), "x2.000");
}

TEST(CString, ToDoubleReadsALeadingNumber)
{
    struct Case
    {
        const char* text;
        bool read;
        double value;
    };
    // Leading whitespace is skipped and trailing text ignored. When no number starts the text, the
    // call returns false and still writes 0 over the 99 placed in out beforehand.
    const Case cases[] = {{"", false, 0.0},       {"abc", false, 0.0},     {" 2.5", true, 2.5},
                          {"2.5 dB", true, 2.5},  {"1e3", true, 1000.0},   {"-12.25", true, -12.25},
                          {"+3", true, 3.0},      {"\t\n7", true, 7.0},    {"dB 2", false, 0.0},
                          {".5", true, 0.5},      {"-", false, 0.0}};
    for (const auto& c : cases)
    {
        double out = 99.0;
        EXPECT_EQ(AAX_CString(c.text).ToDouble(&out), c.read) << '"' << c.text << '"';
        EXPECT_EQ(out, c.value) << '"' << c.text << '"';
    }
}

namespace
{
struct CommaDecimals : std::numpunct<char>
{
    // Uses a comma as the decimal point and a dot as the thousands separator, grouped by three. A
    // conversion that followed the global locale would write or read 1234.5 differently.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};
} // namespace

TEST(CString, ConversionsIgnoreTheProcessLocale)
{
    // The locale takes ownership of the facet made with new; the previous global locale is kept so
    // it can be put back.
    const auto previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));

    AAX_CString number;
    number.AppendNumber(1234.5);
    double out = 0;
    const bool read = AAX_CString("1234.5").ToDouble(&out);

    // Restored before the checks, so the rest of the run sees the previous locale.
    std::locale::global(previous);
    EXPECT_STREQ(number.Text(), "1234.500");
    EXPECT_TRUE(read);
    EXPECT_EQ(out, 1234.5);
}
