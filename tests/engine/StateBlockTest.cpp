#include "StateBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
struct Utf8Case
{
    const char* name;
    std::string bytes;
    bool valid;
};

class Utf8 : public ::testing::TestWithParam<Utf8Case>
{
};

TEST_P (Utf8, IsAcceptedOnlyWhenWellFormed)
{
    const auto& c = GetParam();
    EXPECT_EQ (StateBlock::isValidUtf8 (c.bytes.data(), c.bytes.size()), c.valid);
}

INSTANTIATE_TEST_SUITE_P (
    Sequences, Utf8,
    ::testing::Values (Utf8Case { "ascii", "<PARAMS routing=\"2\"/>", true },
                       Utf8Case { "two_three_and_four_bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb8", true },
                       Utf8Case { "highest_code_point", "\xf4\x8f\xbf\xbf", true },
                       Utf8Case { "byte_ff", "abc\xff", false },
                       Utf8Case { "five_byte_lead", "\xf8\x88\x80\x80\x80", false },
                       Utf8Case { "lone_continuation", "a\x80", false },
                       Utf8Case { "cut_off_at_the_end", "abc\xe2\x82", false },
                       Utf8Case { "overlong_slash", "\xc0\xaf", false },
                       Utf8Case { "overlong_three_bytes", "\xe0\x80\xaf", false },
                       Utf8Case { "surrogate", "\xed\xa0\x80", false },
                       Utf8Case { "beyond_the_last_code_point", "\xf4\x90\x80\x80", false },
                       Utf8Case { "continuation_missing", "\xc3" "a", false }),
    [] (const auto& info) { return std::string (info.param.name); });

juce::MemoryBlock bytesOf (const char* text)
{
    return juce::MemoryBlock (text, std::strlen (text));
}

TEST (BinaryText, DecodesWhatTheFrameworkEncodes)
{
    for (const auto& block : { juce::MemoryBlock(), bytesOf ("a"), bytesOf ("ab"), bytesOf ("abc"),
                               bytesOf ("RIFF....WAVEfmt ") })
    {
        const auto decoded = StateBlock::decodeBinaryText (block.toBase64Encoding(), 100);
        ASSERT_TRUE (decoded.has_value()) << block.toBase64Encoding();
        EXPECT_EQ (*decoded, block);
    }
}

TEST (BinaryText, RefusesCountsBeyondTheLimit)
{
    const auto text = juce::MemoryBlock (100, true).toBase64Encoding();
    EXPECT_TRUE (StateBlock::decodeBinaryText (text, 100).has_value());
    EXPECT_FALSE (StateBlock::decodeBinaryText (text, 99).has_value());
}

class MalformedBinaryText : public ::testing::TestWithParam<const char*>
{
};

TEST_P (MalformedBinaryText, IsRefused)
{
    EXPECT_FALSE (StateBlock::decodeBinaryText (GetParam(), 1 << 24).has_value());
}

// "3.YWJj" is a well-formed text for three bytes; each case breaks one thing about it.
INSTANTIATE_TEST_SUITE_P (Texts, MalformedBinaryText,
                          ::testing::Values ("-1.YWJj", "1000000000.YWJj", "99999999999999999999999.YWJj",
                                             "+3.YWJj", " 3.YWJj", "3", ".YWJj", "4.YWJj", "2.YWJj",
                                             "3.YWJ", "3.YWJjY", "3.YW-j", "3.YW j"));
} // namespace
