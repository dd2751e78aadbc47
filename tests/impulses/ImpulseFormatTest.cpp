/*
 * Parameterised checks that each embedded impulse response is a well-formed RIFF/WAVE file that
 * agrees with its row in the format table. The tests cover the exact byte size and the RIFF size
 * field. They check that the top-level chunks are fmt, data and LIST, with LIST ending the file.
 * They compare the fmt fields with the table, and check that the data length equals frames times
 * block align, with one zero pad byte after an odd cabinet body. The last test checks that JUCE's
 * WAV reader reports the same format and software tag. Each test runs once per row from
 * allEmbeddedImpulses, named by NamedAfterRow.
 */
#include "CaseNames.h"
#include "EmbeddedImpulses.h"

#include <gtest/gtest.h>

namespace
{
class ImpulseFormatTest : public ::testing::TestWithParam<EmbeddedImpulse>
{
};

TEST_P (ImpulseFormatTest, HasTheExactTotalSize)
{
    EXPECT_EQ (GetParam().size, expectedFormatFor (GetParam().kind).totalBytes);
}

TEST_P (ImpulseFormatTest, RiffHeaderCoversTheWholeFile)
{
    const auto& impulse = GetParam();
    // The 12-byte RIFF header is read below, so a shorter blob stops the test here instead of
    // reading past its end.
    ASSERT_GE (impulse.size, 12);
    EXPECT_EQ (std::string (impulse.data, 4), "RIFF");
    // The RIFF size counts every byte after the 8-byte id and size field, so a 1000-byte file must
    // store 992.
    EXPECT_EQ (readU32 (impulse.data, 4), static_cast<std::uint32_t> (impulse.size - 8));
    EXPECT_EQ (std::string (impulse.data + 8, 4), "WAVE");
}

TEST_P (ImpulseFormatTest, ChunksAreFmtDataAndListEndingAtTheEndOfTheFile)
{
    const auto& impulse = GetParam();
    const auto chunks = topLevelChunks (impulse);
    // Asserted rather than expected, because the lines below index chunks[2] and would go out of
    // range with fewer chunks.
    ASSERT_EQ (chunks.size(), 3u);
    EXPECT_EQ (chunks[0].id, "fmt ");
    EXPECT_EQ (chunks[1].id, "data");
    EXPECT_EQ (chunks[2].id, "LIST");

    const auto& list = chunks[2];
    EXPECT_EQ (list.bodySize, 24u);
    // The LIST body ending exactly at the blob's size means no bytes trail the last chunk.
    EXPECT_EQ (list.bodyOffset + list.bodySize, static_cast<std::size_t> (impulse.size));
    EXPECT_EQ (std::string (impulse.data + list.bodyOffset, 4), "INFO");
}

TEST_P (ImpulseFormatTest, FmtChunkDescribesTheTabledFormat)
{
    const auto& impulse = GetParam();
    const auto expected = expectedFormatFor (impulse.kind);
    const auto fmt = topLevelChunks (impulse).at (0);
    const auto at = fmt.bodyOffset;
    // Block align is the bytes in one frame across all channels, e.g. 2 channels of 24 bits give 2
    // * 24 / 8 = 6.
    const auto blockAlign = expected.numChannels * expected.bitsPerSample / 8;

    // A 16-byte body is the plain WAVE fmt layout with no extension, which the offsets 0 to 14
    // below read field by field.
    EXPECT_EQ (fmt.bodySize, 16u);
    EXPECT_EQ (readU16 (impulse.data, at), expected.formatCode);
    EXPECT_EQ (readU16 (impulse.data, at + 2), expected.numChannels);
    EXPECT_EQ (readU32 (impulse.data, at + 4), static_cast<std::uint32_t> (expected.sampleRate));
    // The byte rate is frames per second times block align, e.g. 48000 * 6 = 288000.
    EXPECT_EQ (readU32 (impulse.data, at + 8), static_cast<std::uint32_t> (expected.sampleRate * blockAlign));
    EXPECT_EQ (readU16 (impulse.data, at + 12), blockAlign);
    EXPECT_EQ (readU16 (impulse.data, at + 14), expected.bitsPerSample);
}

TEST_P (ImpulseFormatTest, DataChunkHoldsEveryFrameAndPadsAnOddLength)
{
    const auto& impulse = GetParam();
    const auto expected = expectedFormatFor (impulse.kind);
    const auto chunks = topLevelChunks (impulse);
    const auto& data = chunks.at (1);
    const auto blockAlign = static_cast<std::uint32_t> (expected.numChannels * expected.bitsPerSample / 8);

    EXPECT_EQ (data.bodySize, static_cast<std::uint32_t> (expected.numFrames) * blockAlign);
    // The LIST body starts 8 bytes after its chunk header, so this is the gap between the end of
    // the data body and the LIST header: the pad bytes.
    const auto padding = chunks.at (2).bodyOffset - 8 - (data.bodyOffset + data.bodySize);
    if (impulse.isCabinet())
    {
        // RIFF chunks start on even offsets, so an odd-length cabinet body needs exactly one pad
        // byte, and that byte must be zero.
        EXPECT_EQ (data.bodySize % 2, 1u);
        ASSERT_EQ (padding, 1u);
        EXPECT_EQ (impulse.data[data.bodyOffset + data.bodySize], 0);
    }
    else
    {
        EXPECT_EQ (padding, 0u);
    }
}

TEST_P (ImpulseFormatTest, FrameworkReaderReadsTheTabledFormat)
{
    const auto& impulse = GetParam();
    const auto expected = expectedFormatFor (impulse.kind);
    const auto reader = readerFor (impulse);
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (static_cast<int> (reader->numChannels), expected.numChannels);
    EXPECT_EQ (reader->sampleRate, expected.sampleRate);
    EXPECT_EQ (reader->lengthInSamples, expected.numFrames);
    EXPECT_EQ (static_cast<int> (reader->bitsPerSample), expected.bitsPerSample);
    // WAVE format code 3 is IEEE float, so the reader must report floating-point data exactly for
    // those rows.
    EXPECT_EQ (reader->usesFloatingPointData, expected.formatCode == 3);
    EXPECT_EQ (reader->metadataValues[juce::WavAudioFormat::riffInfoSoftware], "Vexla irgen");
}

INSTANTIATE_TEST_SUITE_P (Embedded, ImpulseFormatTest, ::testing::ValuesIn (allEmbeddedImpulses()), NamedAfterRow {});
} // namespace
