/*
 * Checks two StateBlock routines. isValidUtf8 must accept exactly the rows of a named table marked
 * valid, given each row's bytes and length. decodeBinaryText must give back the bytes of any block
 * the framework's own encoding produced, at any size. It must also refuse each text in a set that
 * breaks the count, dot, characters form in one way.
 */
#include "CaseNames.h"
#include "StateBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// One row of the UTF-8 table: a case name, the bytes to check, and whether they must be accepted.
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
    // The length is passed explicitly, so the check sees exactly the row's bytes and nothing past
    // them.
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
    NamedAfterRow{});

// Wraps a C string's bytes in a block, without its terminating null.
juce::MemoryBlock bytesOf (const char* text)
{
    return juce::MemoryBlock (text, std::strlen (text));
}

TEST (BinaryText, DecodesWhatTheFrameworkEncodes)
{
    // Covers an empty block, short blocks of one to three bytes and a sixteen-byte block shaped
    // like the start of a WAV file, each encoded by the framework and then decoded again.
    for (const auto& block : { juce::MemoryBlock(), bytesOf ("a"), bytesOf ("ab"), bytesOf ("abc"),
                               bytesOf ("RIFF....WAVEfmt ") })
    {
        const auto decoded = StateBlock::decodeBinaryText (block.toBase64Encoding());
        // ASSERT rather than EXPECT, since the next line dereferences the optional; on failure the
        // encoded text is printed.
        ASSERT_TRUE (decoded.has_value()) << block.toBase64Encoding();
        // As bytes: the framework's own comparison hands memcmp the null data of an empty block.
        EXPECT_EQ (std::vector<char> (decoded->begin(), decoded->end()), std::vector<char> (block.begin(), block.end()));
    }
}

// A cabinet file's bytes travel in the state whatever their size.
TEST (BinaryText, DecodesTextsOfAnySize)
{
    // Just over seventeen mebibytes, filled with a repeating pattern of values below 251 so that a
    // decoded block can only match if every byte came back in place.
    juce::MemoryBlock block (17 * 1024 * 1024 + 3);
    for (size_t i = 0; i < block.getSize(); ++i)
        block[i] = static_cast<char> (i * 7919 % 251);

    const auto decoded = StateBlock::decodeBinaryText (block.toBase64Encoding());
    ASSERT_TRUE (decoded.has_value());
    // Compared as blocks here, since this block is not empty.
    EXPECT_TRUE (*decoded == block);
}

// One text that must be refused, and the name its case is shown under.
struct MalformedText
{
    const char* name;
    const char* text;
};

// Lets googletest print a case by its name alone when it reports a failure.
void PrintTo (const MalformedText& c, std::ostream* out)
{
    *out << c.name;
}

class MalformedBinaryText : public ::testing::TestWithParam<MalformedText>
{
};

TEST_P (MalformedBinaryText, IsRefused)
{
    // Every row must make the decoder return no value at all.
    EXPECT_FALSE (StateBlock::decodeBinaryText (GetParam().text).has_value());
}

// "3.YWJj" is a well-formed text for three bytes; each case breaks one thing about it.
INSTANTIATE_TEST_SUITE_P (
    Texts, MalformedBinaryText,
    ::testing::Values (MalformedText { "negative_count", "-1.YWJj" },
                       MalformedText { "count_far_beyond_the_characters", "1000000000.YWJj" },
                       MalformedText { "count_of_twenty_three_digits", "99999999999999999999999.YWJj" },
                       // Three bytes plus 2^61: eight times it wraps round to what four characters carry.
                       MalformedText { "count_wrapping_round_to_the_characters", "2305843009213693955.YWJj" },
                       MalformedText { "count_with_a_sign", "+3.YWJj" },
                       MalformedText { "count_after_a_space", " 3.YWJj" },
                       MalformedText { "no_dot", "3" },
                       MalformedText { "no_count", ".YWJj" },
                       MalformedText { "count_one_too_high", "4.YWJj" },
                       MalformedText { "count_one_too_low", "2.YWJj" },
                       MalformedText { "character_missing", "3.YWJ" },
                       MalformedText { "character_too_many", "3.YWJjY" },
                       MalformedText { "character_outside_the_alphabet", "3.YW-j" },
                       MalformedText { "space_among_the_characters", "3.YW j" }),
    NamedAfterRow{});
} // namespace
