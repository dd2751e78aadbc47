/*
 * Checks how the chunk data parser encodes entries into a host chunk record's data area and
 * decodes them back. Encoded data begins with a four-byte header, and each entry follows as a
 * text: a type tag character, one character the decoder skips, the identifier and a NUL,
 * zero-padded to four bytes, then the value. ChunkBlock builds a record with guard bytes behind
 * its data area. The encode and decode helpers wrap GetChunkData and ParseChunkData around such
 * blocks, and describe turns entries into strings the tests can compare. The tests cover the exact
 * layout, truncated or headerless data, the look-up cursor and writing single entries.
 */
#include "AAX_CChunkDataParser.h"
#include "ChunkDataLayout.h"
#include "HostChunkRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <new>
#include <sstream>
#include <string>
#include <vector>

using namespace std::string_literals;
using Parser = AAX_CChunkDataParser;

namespace
{
// Every byte outside the data starts as this value, so a guard byte that has changed after
// encoding shows a write beyond the size the encoder was given.
constexpr unsigned char kGuard = 0xEE;
constexpr size_t kGuardBytes = 16;
// Encoded data begins with these bytes; the short-data test shows that data whose first four bytes
// differ decodes to no entries.
const std::string kHeader = "\x01\x01\x01\x01"s;

// Raw bytes from hex pairs; spaces only group them for the reader.
std::string hex(const char* pairs)
{
    // Reads two characters at a time as a base-16 byte and skips spaces, so "3FE0 0000" gives the
    // bytes 3F E0 00 00.
    std::string bytes;
    for (const char* p = pairs; *p != '\0';)
    {
        if (*p == ' ')
        {
            ++p;
            continue;
        }
        bytes.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
        p += 2;
    }
    return bytes;
}

std::string zeros(size_t count)
{
    return std::string(count, '\0');
}

// One block as the host hands it over: the record's head, then the data area and guard bytes
// that no operation may read as data or write.
class ChunkBlock
{
public:
    // The buffer is the record's head, then the data area, then kGuardBytes, and every byte is
    // first set to kGuard. The record is then constructed in place, and the area is copied over
    // the start of the data, so only the guard bytes keep kGuard. dataSize may differ from the
    // area's length, which lets tests place bytes beyond the data.
    explicit ChunkBlock(const std::string& dataArea, int32_t dataSize = 0, int32_t version = 7)
        : bytes(sizeof(HostChunkRecord) + dataArea.size() + kGuardBytes, kGuard)
    {
        // These fixed head fields let EncodingTouchesOnlyTheDataSizeAndTheData check that encoding
        // leaves them as they were.
        new (bytes.data()) HostChunkRecord{dataSize, version, {0xA1, 0xA2, 0xA3}, 0x656C636B, "head"};
        std::memcpy(record().data(), dataArea.data(), dataArea.size());
    }

    // std::launder is used because the record was created by placement new inside the vector's
    // storage.
    HostChunkRecord& record() { return *std::launder(reinterpret_cast<HostChunkRecord*>(bytes.data())); }

    std::string data(size_t count) { return std::string(reinterpret_cast<const char*>(record().data()), count); }

    // areaSize counts the data area plus the guard bytes, so an offset equal to the computed data
    // size checks every byte the encoder was not given.
    bool untouchedFrom(size_t offset)
    {
        const size_t areaSize = bytes.size() - sizeof(HostChunkRecord);
        for (size_t i = offset; i < areaSize; ++i)
            if (record().data()[i] != kGuard)
                return false;
        return true;
    }

private:
    std::vector<unsigned char> bytes;
};

// Encodes into a data area exactly as large as the computed size, followed by guard bytes.
std::string encode(const Parser& parser)
{
    // The area is exactly size bytes of kGuard. Encoding must return 0, store that size in
    // dataSize and leave the guard bytes behind it unchanged. For an empty parser, size is 4 and
    // the result is kHeader alone.
    const int32_t size = parser.ComputeChunkDataSize();
    ChunkBlock block(std::string(static_cast<size_t>(size), static_cast<char>(kGuard)));
    EXPECT_EQ(parser.GetChunkData(block.record()), 0);
    EXPECT_EQ(block.record().dataSize, size);
    EXPECT_TRUE(block.untouchedFrom(static_cast<size_t>(size))) << "wrote past the computed size";
    return block.data(static_cast<size_t>(size));
}

// Decodes dataSize bytes of the area; bytes of the area beyond dataSize lie outside the data.
void decode(Parser& parser, const std::string& dataArea, int32_t dataSize, int32_t version = 7)
{
    // Only dataSize bytes count as data; any bytes beyond it in the area stay in the buffer, and a
    // decoder that reads past the size would find them.
    ChunkBlock block(dataArea, dataSize, version);
    parser.ParseChunkData(block.record());
}

void decode(Parser& parser, const std::string& data)
{
    // The whole string is the data, with no bytes beyond it.
    decode(parser, data, static_cast<int32_t>(data.size()));
}

std::string describe(const Parser::Entry& entry)
{
    // Type names are indexed by mType in this order. mNumber is printed in hex, so a double shows
    // its raw bits: the round-trip test expects 0.5 as 3fe0000000000000, and string entries show
    // 0.
    static const char* const typeNames[] = {"none", "float", "int32", "double", "int16", "string"};
    char number[32];
    std::snprintf(number, sizeof(number), "%llx", static_cast<unsigned long long>(entry.mNumber));
    return std::string(typeNames[entry.mType]) + " '" + entry.mIdentifier.Text() + "' " + number + " '"
           + entry.mText.Text() + "'";
}

std::vector<std::string> describe(const Parser& parser)
{
    std::vector<std::string> descriptions;
    for (const auto& entry : parser.Entries())
        descriptions.push_back(describe(entry));
    return descriptions;
}

using Strings = std::vector<std::string>;

std::string numberText(double number)
{
    // Uses default stream formatting, so a found double of 0.25 compares as "0.25".
    std::ostringstream text;
    text << number;
    return text.str();
}
} // namespace

// Even with no entries, the decoded version is taken from the record (12 here).
TEST(ChunkDataParser, EmptyParserEncodesToTheHeaderAloneWhichDecodesToNoEntries)
{
    Parser parser;
    EXPECT_EQ(parser.ComputeChunkDataSize(), 4);
    const std::string data = encode(parser);
    EXPECT_EQ(data, kHeader);

    Parser decoded;
    decode(decoded, data, 4, 12);
    EXPECT_TRUE(decoded.Entries().empty());
    EXPECT_EQ(decoded.Version(), 12);
}

// The expected bytes show the tags d for double, l for int32 and r for string, with values written
// most significant byte first (-2 gives FFFFFFFE). The size is 4 + 16 + 12 + 12 = 44. "d_Gain" and
// its NUL take 7 bytes plus 1 of padding plus 8 for the value. "l_Mode" takes 7 + 1 + 4. "r_Cab"
// and its NUL take 6 + 2 of padding plus "Vex" and its NUL, which is 4.
TEST(ChunkDataParser, EncodesEachAppendedTypeInItsExactLayout)
{
    Parser parser;
    parser.AppendDouble("Gain", 0.5);
    parser.AppendInt32("Mode", -2);
    parser.AppendString("Cab", "Vex");

    const std::string expected = kHeader + "d_Gain\0"s + zeros(1) + hex("3FE00000 00000000") + "l_Mode\0"s
                                 + zeros(1) + hex("FFFFFFFE") + "r_Cab\0"s + zeros(2) + "Vex\0"s;
    EXPECT_EQ(parser.ComputeChunkDataSize(), 44);
    EXPECT_EQ(encode(parser), expected);
}

TEST(ChunkDataParser, PadsTheIdentifierSoTheValueStartsOnAFourByteBoundary)
{
    // Indexed by identifier length; index 0 is unused. The text "d_" plus the identifier plus a
    // NUL is length + 3 bytes, so length 2 gives 5 bytes and needs 3 bytes of padding, while
    // length 5 gives 8 bytes and needs none.
    const size_t paddingForLength[] = {0, 0, 3, 2, 1, 0};
    for (size_t length = 1; length <= 5; ++length)
    {
        const std::string identifier = std::string("abcde").substr(0, length);
        Parser parser;
        parser.AppendDouble(identifier.c_str(), 0.5);
        const std::string expected = kHeader + "d_" + identifier + '\0' + zeros(paddingForLength[length])
                                     + hex("3FE00000 00000000");
        EXPECT_EQ(encode(parser), expected) << "identifier length " << length;

        Parser decoded;
        decode(decoded, expected);
        EXPECT_EQ(describe(decoded), Strings{"double '" + identifier + "' 3fe0000000000000 ''"});
    }
}

TEST(ChunkDataParser, PadsStringValuesAfterTheirNulAndReadsTheNextEntryBehindThem)
{
    struct Case
    {
        const char* value;
        size_t fieldSize;
    };
    // fieldSize is the value plus its NUL, rounded up to four bytes: "" needs 1 byte and gets 4,
    // "abcd" needs 5 and gets 8, "abcdefgh" needs 9 and gets 12.
    const Case cases[] = {{"", 4}, {"a", 4}, {"abc", 4}, {"abcd", 8}, {"abcdefg", 8}, {"abcdefgh", 12}};
    for (const auto& c : cases)
    {
        Parser parser;
        parser.AppendString("S", c.value);
        parser.AppendInt32("N", 9);
        const std::string expected = kHeader + "r_S\0"s + c.value + zeros(c.fieldSize - std::strlen(c.value))
                                     + "l_N\0"s + hex("00000009");
        EXPECT_EQ(encode(parser), expected) << "value '" << c.value << "'";

        Parser decoded;
        decode(decoded, expected);
        EXPECT_EQ(describe(decoded), (Strings{"string 'S' 0 '"s + c.value + "'", "int32 'N' 9 ''"}));
    }
}

// The entries include -0.0, a denormal, NaN, both int32 limits, a repeated identifier, an empty
// identifier and value, non-ASCII bytes and a 300-character string. describe compares raw bits, so
// NaN and -0.0 count as equal to themselves. Re-encoding the decoded parser must reproduce the
// data byte for byte.
TEST(ChunkDataParser, EncodingAndDecodingGiveBackTheSameEntriesInOrder)
{
    Parser parser;
    parser.AppendDouble("paramGainId", 0.1);
    parser.AppendDouble("paramBassId", -0.0);
    parser.AppendDouble("tiny", std::numeric_limits<double>::denorm_min());
    parser.AppendDouble("nan", std::numeric_limits<double>::quiet_NaN());
    parser.AppendInt32("low", std::numeric_limits<int32_t>::min());
    parser.AppendInt32("high", std::numeric_limits<int32_t>::max());
    parser.AppendInt32("paramGainId", -1);
    parser.AppendString("", "");
    parser.AppendString("cabname", "\xC3\x9C" "berdrive 4x12");
    parser.AppendString("long", AAX_CString(std::string(300, 'w').c_str()));

    const std::string data = encode(parser);
    Parser decoded;
    decode(decoded, data, static_cast<int32_t>(data.size()), -5);

    EXPECT_EQ(describe(decoded), describe(parser));
    EXPECT_EQ(decoded.Version(), -5);
    EXPECT_EQ(encode(decoded), data);
}

TEST(ChunkDataParser, DecodesEachEntryByTheFirstCharacterOfItsText)
{
    struct Case
    {
        std::string entries;
        Strings expected;
    };
    // An int32 entry after each case shows where the decoder resumes after the padding of an entry
    // of unknown type.
    const std::string next = "l_N\0"s + hex("00000005");
    // Tag f gives float and tag s gives int16, whose value is read from the first two of its four
    // bytes. The second character is skipped whatever it is ('x' in "dxAB"), and "d" with a NUL
    // gives an empty identifier. Unknown tags such as 'x' and 'z', or an empty text, give type
    // none with no value bytes.
    const Case cases[] = {
        {"f_G\0"s + hex("3F800000"), {"float 'G' 3f800000 ''"}},
        {"s_Q\0"s + hex("FFFE0000"), {"int16 'Q' fffe ''"}},
        {"l_I\0"s + hex("FFFFFFFE"), {"int32 'I' fffffffe ''"}},
        {"dxAB\0"s + zeros(3) + hex("3FF00000 00000000"), {"double 'AB' 3ff0000000000000 ''"}},
        {"d\0"s + zeros(2) + hex("3FF00000 00000000"), {"double '' 3ff0000000000000 ''"}},
        {"r_T\0"s + "ab\0\0"s, {"string 'T' 0 'ab'"}},
        {"x_Foo\0"s + zeros(2) + next, {"none 'Foo' 0 ''", "int32 'N' 5 ''"}},
        {"zzz\0"s + next, {"none 'z' 0 ''", "int32 'N' 5 ''"}},
        {"x\0"s + zeros(2) + next, {"none '' 0 ''", "int32 'N' 5 ''"}},
        {zeros(4) + next, {"none '' 0 ''", "int32 'N' 5 ''"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        Parser parser;
        decode(parser, kHeader + cases[i].entries);
        EXPECT_EQ(describe(parser), cases[i].expected) << "case " << i;
    }
}

TEST(ChunkDataParser, DecodedEntriesOfEveryTypeAreWrittenBackUnderTheirIdentifiers)
{
    // Float, int16 and none entries cannot be appended, so decoding is the only way to get them
    // into a parser.
    const std::string decodedOnly = kHeader + "f_G\0"s + hex("3F800000") + "s_Q\0"s + hex("FFFE0000")
                                    + "x_Foo\0"s + zeros(2) + "l_N\0"s + hex("00000005");
    Parser parser;
    decode(parser, decodedOnly);
    const std::string reencoded = encode(parser);

    // The none entry decoded from tag 'x' is written back with tag 'n'; every other entry keeps
    // its tag.
    EXPECT_EQ(reencoded, kHeader + "f_G\0"s + hex("3F800000") + "s_Q\0"s + hex("FFFE0000") + "n_Foo\0"s + zeros(2)
                             + "l_N\0"s + hex("00000005"));
    Parser again;
    decode(again, reencoded);
    EXPECT_EQ(describe(again), describe(parser));
}

TEST(ChunkDataParser, ShortOrHeaderlessDataDecodesToNoEntriesYetTakesTheVersion)
{
    // Every area holds a valid entry behind its first four bytes: a decoder that looked past
    // the data size or ignored the header would find it.
    const std::string entry = "d_A\0"s + hex("3FF00000 00000000");
    struct Case
    {
        std::string area;
        int32_t dataSize;
    };
    // Each of these cases decodes to nothing. A dataSize of 4 or less holds the header at most,
    // negative sizes include the int32 minimum, and the last three cases have a wrong header with
    // a size large enough to cover the entry.
    const Case cases[] = {
        {kHeader + entry, 0},
        {kHeader + entry, 1},
        {kHeader + entry, 3},
        {kHeader + entry, 4},
        {kHeader + entry, -1},
        {kHeader + entry, std::numeric_limits<int32_t>::min()},
        {hex("01010100") + entry, 16},
        {hex("02010101") + entry, 16},
        {hex("00000000") + entry, 16},
    };
    // The version rises with each case, so every check sees a value that was newly decoded, not
    // one left over from an earlier case.
    int32_t version = 100;
    for (const auto& c : cases)
    {
        Parser parser;
        // This entry exists before decoding; the expected empty result shows that decoding drops
        // earlier entries even when it rejects the data.
        parser.AppendDouble("Old", 1.0);
        decode(parser, c.area, c.dataSize, ++version);
        EXPECT_TRUE(parser.Entries().empty()) << "data size " << c.dataSize;
        EXPECT_EQ(parser.Version(), version);
    }
}

TEST(ChunkDataParser, StopsAtTheFirstEntryThatRunsPastTheDataKeepingThoseBefore)
{
    // Each area continues past the data size with the bytes that would complete its last entry.
    const std::string first = kHeader + "l_A\0"s + hex("00000001");
    const std::string kept = "int32 'A' 1 ''";
    struct Case
    {
        std::string inside;
        std::string beyond;
        Strings expected;
    };
    // Doubles, int32s and floats cut short, and strings whose NUL lies beyond the size, are
    // dropped. An int16 is kept once its two value bytes lie inside the data. A none entry is kept
    // once its padded text is complete, as in "x_Q" followed by the stray "x", where only the
    // stray start is lost.
    const Case cases[] = {
        {"d_Ga", "in\0\0"s + hex("3FE00000 00000000"), {kept}},
        {"d_G\0"s, hex("3FE00000 00000000"), {kept}},
        {"d_G\0"s + hex("3FE00000"), hex("00000000"), {kept}},
        {"l_G\0"s + hex("0000"), hex("0005"), {kept}},
        {"f_G\0"s + hex("3F80"), hex("0000"), {kept}},
        {"r_S\0abc"s, "\0"s, {kept}},
        {"r_S\0"s, zeros(4), {kept}},
        {"r_\0"s, "\0ab\0"s, {kept}},
        {"s_G\0"s + hex("FFFE"), zeros(2), {kept, "int16 'G' fffe ''"}},
        {"x_Q\0"s, hex("3FE00000"), {kept, "none 'Q' 0 ''"}},
        {"x_Q\0x"s, "\0"s, {kept, "none 'Q' 0 ''"}},
    };
    for (const auto& c : cases)
    {
        const std::string data = first + c.inside;
        Parser parser;
        decode(parser, data + c.beyond, static_cast<int32_t>(data.size()));
        EXPECT_EQ(describe(parser), c.expected) << "last entry '" << c.inside << "'";
    }
}

TEST(ChunkDataParser, ReadsTagIdentifierAndNulWithinA255ByteWindow)
{
    struct Case
    {
        size_t identifierLength;
        size_t decodedEntries;
    };
    // At 253 bytes the NUL is the 256th byte of the text: decoding stops before that entry.
    const Case cases[] = {{251, 2}, {252, 2}, {253, 0}, {400, 0}};
    for (const auto& c : cases)
    {
        const std::string identifier(c.identifierLength, 'i');
        Parser parser;
        parser.AppendDouble(identifier.c_str(), 0.5);
        parser.AppendInt32("N", 5);

        Parser decoded;
        decode(decoded, encode(parser));
        EXPECT_EQ(decoded.Entries().size(), c.decodedEntries) << "identifier length " << c.identifierLength;
        if (c.decodedEntries == 2)
        {
            EXPECT_EQ(describe(decoded), describe(parser));
        }
    }
}

TEST(ChunkDataParser, LooksUpOnlyEntriesOfItsOwnTypeAndLeavesTheOutputAloneOtherwise)
{
    Parser parser;
    decode(parser, kHeader + "d_D\0"s + hex("3FD00000 00000000") + "l_I\0"s + hex("FFFFFFF9") + "r_S\0Vox\0"s
                       + "f_F\0"s + hex("3F800000") + "s_Q\0"s + hex("00070000") + "x_X\0"s);
    ASSERT_EQ(parser.Entries().size(), 6u);

    enum Kind { asDouble, asInt32, asString };
    struct Case
    {
        Kind kind;
        const char* identifier;
        bool found;
        const char* value;
    };
    // Double look-ups match only tag-d entries and not floats, int32 look-ups do not match int16,
    // identifiers are case-sensitive, and a null identifier matches nothing here because no entry
    // has an empty identifier.
    const Case cases[] = {
        {asDouble, "D", true, "0.25"}, {asInt32, "D", false, ""},  {asString, "D", false, ""},
        {asInt32, "I", true, "-7"},    {asDouble, "I", false, ""}, {asString, "S", true, "Vox"},
        {asDouble, "S", false, ""},    {asDouble, "F", false, ""}, {asInt32, "F", false, ""},
        {asInt32, "Q", false, ""},     {asDouble, "X", false, ""}, {asString, "X", false, ""},
        {asDouble, "d", false, ""},    {asInt32, "i", false, ""},  {asString, "Missing", false, ""},
        {asDouble, nullptr, false, ""}, {asDouble, "", false, ""},
    };
    for (const auto& c : cases)
    {
        double number = 42.0;
        int32_t integer = 42;
        AAX_CString text("untouched");
        bool found = false;
        std::string value;
        switch (c.kind)
        {
            case asDouble:
                found = parser.LookUpDouble(c.identifier, number);
                value = found ? numberText(number) : "";
                break;
            case asInt32:
                found = parser.LookUpInt32(c.identifier, integer);
                value = found ? std::to_string(integer) : "";
                break;
            case asString:
                found = parser.LookUpString(c.identifier, text);
                value = found ? text.Text() : "";
                break;
        }
        const std::string name = c.identifier != nullptr ? c.identifier : "(null)";
        EXPECT_EQ(found, c.found) << name << " as kind " << c.kind;
        EXPECT_EQ(value, c.value) << name << " as kind " << c.kind;
        // On a miss, none of the outputs may change, including the output that this look-up's kind
        // writes to.
        if (!found)
        {
            EXPECT_EQ(number, 42.0) << name;
            EXPECT_EQ(integer, 42) << name;
            EXPECT_STREQ(text.Text(), "untouched") << name;
        }
    }
}

TEST(ChunkDataParser, NullIdentifierIsLookedUpAsEmpty)
{
    Parser parser;
    double value = 0.0;
    EXPECT_FALSE(parser.LookUpDouble(nullptr, value)) << "empty parser";

    // The second entry has an empty identifier ("d_" followed by NUL and one byte of padding),
    // which a null identifier finds at index 1.
    decode(parser, kHeader + "l_A\0"s + hex("00000001") + "d_\0"s + zeros(1) + hex("3FF00000 00000000"));
    EXPECT_TRUE(parser.LookUpDouble(nullptr, value));
    EXPECT_EQ(value, 1.0);
    EXPECT_EQ(parser.IndexOfIdentifier(AAX_CString()), 1);
}

TEST(ChunkDataParser, EachLookUpStartsAfterTheLastHit)
{
    // Entries in order: A = 1, B = 2, A = 3, C = 4, all doubles.
    struct Step
    {
        bool asInt32;
        const char* identifier;
        double found; // NAN for a look-up that must fail
    };
    const double fail = std::nan("");
    // Each look-up searches from the entry after the last hit and wraps to the start: A gives 1,
    // then 3, then 1 again. After C, A wraps to 1. A miss on Z leaves the cursor where it was. In
    // the fourth scenario, the int32 look-up of A fails, yet the next double look-up of A gives 3,
    // not 1.
    const std::vector<std::vector<Step>> scenarios = {
        {{false, "A", 1}, {false, "A", 3}, {false, "A", 1}, {false, "A", 3}},
        {{false, "B", 2}, {false, "A", 3}},
        {{false, "B", 2}, {false, "Z", fail}, {false, "A", 3}},
        {{true, "A", fail}, {false, "A", 3}},
        {{false, "C", 4}, {false, "A", 1}},
        {{false, "A", 1}, {false, "C", 4}, {false, "B", 2}, {false, "A", 3}},
    };
    for (size_t s = 0; s < scenarios.size(); ++s)
    {
        Parser parser;
        parser.AppendDouble("A", 1);
        parser.AppendDouble("B", 2);
        parser.AppendDouble("A", 3);
        parser.AppendDouble("C", 4);
        for (size_t i = 0; i < scenarios[s].size(); ++i)
        {
            const Step& step = scenarios[s][i];
            double value = -1;
            int32_t integer = -1;
            const bool found = step.asInt32 ? parser.LookUpInt32(step.identifier, integer)
                                            : parser.LookUpDouble(step.identifier, value);
            EXPECT_EQ(found, !std::isnan(step.found)) << "scenario " << s << " step " << i;
            if (found)
            {
                EXPECT_EQ(value, step.found) << "scenario " << s << " step " << i;
            }
        }
    }
}

TEST(ChunkDataParser, ResetsForgetTheLastHitAndTheVersion)
{
    // A new parser reports version -1.
    Parser twoOfOne;
    EXPECT_EQ(twoOfOne.Version(), -1);
    twoOfOne.AppendDouble("A", 1);
    twoOfOne.AppendDouble("A", 2);
    const std::string data = encode(twoOfOne);

    // Both resets must send the next search back to the first entry: clearing and appending again,
    // and decoding again. Clearing also sets the version back to -1.
    const std::vector<std::function<void(Parser&)>> resets = {
        [](Parser& parser) {
            parser.RemoveAllEntries();
            EXPECT_EQ(parser.Version(), -1);
            parser.AppendDouble("A", 1);
            parser.AppendDouble("A", 2);
        },
        [&data](Parser& parser) { decode(parser, data); },
    };
    for (const auto& reset : resets)
    {
        Parser parser;
        decode(parser, data, static_cast<int32_t>(data.size()), 3);
        double value = 0;
        ASSERT_TRUE(parser.LookUpDouble("A", value));
        reset(parser);
        ASSERT_TRUE(parser.LookUpDouble("A", value));
        EXPECT_EQ(value, 1.0) << "the search must start from the first entry again";
    }

    // With no entries, a look-up fails and leaves its output unchanged.
    twoOfOne.RemoveAllEntries();
    double untouched = 9;
    EXPECT_FALSE(twoOfOne.LookUpDouble("A", untouched));
    EXPECT_EQ(untouched, 9);
}

TEST(ChunkDataParser, EncodingTouchesOnlyTheDataSizeAndTheData)
{
    Parser parser;
    parser.AppendInt32("N", 1);
    // dataSize starts at 999 and the area is exactly the 12 bytes needed: 4 for the header, 4 for
    // "l_N" and its NUL, and 4 for the value.
    ChunkBlock block(zeros(12), 999, 55);
    ASSERT_EQ(parser.GetChunkData(block.record()), 0);

    const HostChunkRecord& record = block.record();
    EXPECT_EQ(record.dataSize, 12);
    EXPECT_EQ(record.version, 55);
    EXPECT_EQ(record.hostFields[0], 0xA1u);
    EXPECT_EQ(record.hostFields[2], 0xA3u);
    EXPECT_EQ(record.chunkID, 0x656C636Bu);
    EXPECT_STREQ(record.name, "head");
}

TEST(ChunkDataParser, AnEntryThatDoesNotFitTheSizeIsNotWrittenAtAll)
{
    using AAX::ChunkDataLayout::EncodedSize;
    using AAX::ChunkDataLayout::WriteEntry;

    Parser appended;
    appended.AppendDouble("Gain", 0.5);
    appended.AppendInt32("N", 1);
    appended.AppendString("S", "abcd");
    // Bytes for a none entry and an int16 entry are added by hand after the encoded data, so the
    // parser ends up holding all five entry types. The expected sizes are then 16, 8, "r_S" with
    // "abcd" and its NUL padded (4 + 8 = 12), and 8 and 8.
    const std::string data = encode(appended) + "n_Foo\0"s + zeros(2) + "s_Q\0"s + hex("00010000");
    Parser parser;
    decode(parser, data);
    const size_t expectedSizes[] = {16, 8, 12, 8, 8};
    ASSERT_EQ(parser.Entries().size(), std::size(expectedSizes));

    // offset walks through the decoded data, starting behind the header, so each written entry can
    // be compared with its original bytes.
    size_t offset = 4;
    for (size_t i = 0; i < std::size(expectedSizes); ++i)
    {
        const Parser::Entry& entry = parser.Entries()[i];
        const size_t entrySize = EncodedSize(entry);
        EXPECT_EQ(entrySize, expectedSizes[i]) << describe(entry);

        // Zeroed room for the entry at 4, guard bytes behind it.
        std::vector<unsigned char> untouched(64, kGuard);
        std::fill_n(untouched.begin(), 4 + entrySize, 0);
        // The size passed is the whole area's size, counted from index 0 while writing starts at
        // position 4. Sizes of 0, 3 and one byte short must all fail without moving position or
        // changing any byte.
        for (const size_t size : {size_t{0}, size_t{3}, 4 + entrySize - 1})
        {
            std::vector<unsigned char> area = untouched;
            size_t position = 4;
            EXPECT_FALSE(WriteEntry(entry, area.data(), size, position)) << describe(entry) << " size " << size;
            EXPECT_EQ(position, 4u);
            EXPECT_EQ(area, untouched) << describe(entry) << " size " << size;
        }

        std::vector<unsigned char> area = untouched;
        size_t position = 4;
        // With exactly enough room, the entry's bytes match its original, position advances by
        // EncodedSize and the guard bytes behind it stay unchanged.
        EXPECT_TRUE(WriteEntry(entry, area.data(), 4 + entrySize, position)) << describe(entry);
        EXPECT_EQ(position, 4 + entrySize);
        EXPECT_EQ(std::string(area.begin() + 4, area.begin() + static_cast<std::ptrdiff_t>(position)),
                  data.substr(offset, entrySize))
            << describe(entry);
        EXPECT_TRUE(std::all_of(area.begin() + static_cast<std::ptrdiff_t>(position), area.end(),
                                [](unsigned char byte) { return byte == kGuard; }))
            << describe(entry);
        offset += entrySize;
    }
}
