/*
 * Checks how the processor saves and restores its state: the framework's binary wrapper around
 * single-line XML, round trips of parameters, routing, oversampling and an embedded cabinet file,
 * and how damaged or odd blocks are handled. Helpers save into and restore from memory blocks,
 * build blocks from parsed XML or from raw text the framework's writer would never produce, and
 * read parameter values back in their own units. cabinetOnlyScales prepares and runs a processor
 * with power off, which is how a test tells whether a cabinet is loaded. Parameterised suites
 * drive restores from tables of bad blocks, out-of-range routing values and stored parameter
 * values.
 */
#include "CaseNames.h"
#include "ParameterIds.h"
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace testing_support;

namespace
{
class ProcessorState : public ::testing::Test
{
protected:
    // Initialises the framework for the life of each test in the fixture.
    juce::ScopedJuceInitialiser_GUI juce;
};

juce::MemoryBlock saved (TolvernAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restore (TolvernAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

juce::MemoryBlock blockOf (const juce::String& xml)
{
    juce::MemoryBlock block;
    // The XML given must parse, since the result is dereferenced without a check.
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xml), block);
    return block;
}

// A block around text the framework's XML writer would never produce.
juce::MemoryBlock rawBlock (const std::string& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    // Lays out the same wrapper the first test checks: four magic bytes, a little-endian text
    // length, the text, then one zero byte, so n text bytes make a block of n + 9 bytes.
    out.write ("VC2!", 4);
    out.writeInt (static_cast<int> (text.size()));
    out.write (text.data(), text.size());
    out.writeByte (0);
    // Trims the block to the bytes written before it is returned; the stream's destructor would
    // trim only after the return value had been built.
    out.flush();
    return block;
}

// Opens `levels` tags and then closes as many, so nested (2) gives "<a><a></a></a>".
std::string nested (int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text;
}

// Each attribute gets a distinct name and an empty value, so attributes (2) gives ` a0="" a1=""`.
std::string attributes (int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string (i) + "=\"\"";
    return text;
}

std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& block)
{
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
}

// The raw value is in the parameter's own units, for example 7.5 for the default gain, not the
// normalised 0 to 1 value.
float valueOf (TolvernAudioProcessor& processor, const char* id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

// A cabinet that only scales the signal, at the processor's rate before preparation.
juce::MemoryBlock impulseWav()
{
    return testing_support::impulseWav (44100.0, 32);
}

// Runs the cabinet alone (power off, gate inactive) on the left channel.
bool cabinetOnlyScales (TolvernAudioProcessor& processor)
{
    // Power off and the gate at its floor of -150 leave only the cabinet to shape the signal; the
    // cabinet switch is forced on whatever a restore set it to.
    setParameter (processor, ParameterIds::power, 0.0f);
    setParameter (processor, ParameterIds::cabinet, 1.0f);
    setParameter (processor, ParameterIds::gate, -150.0f);
    // Two inputs and two outputs at 44.1 kHz are set before preparation so the engine is prepared
    // for this stereo buffer.
    processor.setPlayConfigDetails (2, 2, 44100.0, 256);
    processor.prepareToPlay (44100.0, 256);

    const auto input = noise (2, 256, 3);
    auto buffer = processed (processor, input);
    // In routing 1 the left output is fed from the right input, so that input channel is the
    // reference; routings 0 and 2 use the left one.
    const auto source = processor.routingMode == 1 ? 1 : 0;

    // The first sample's ratio is the candidate gain; every sample must then match it within 1e-5,
    // and a zero ratio fails the check.
    const auto scale = buffer.getSample (0, 0) / input.getSample (source, 0);
    for (int i = 0; i < 256; ++i)
        if (std::abs (buffer.getSample (0, i) - scale * input.getSample (source, i)) > 1e-5f)
            return false;
    return scale != 0.0f;
}

// Same order as the processor declares its parameters and as the values in the round-trip test.
const char* const allIds[] = { ParameterIds::gain, ParameterIds::focus, ParameterIds::bass, ParameterIds::mid,
                               ParameterIds::treble, ParameterIds::presence, ParameterIds::depth,
                               ParameterIds::master, ParameterIds::input, ParameterIds::output,
                               ParameterIds::cabinet, ParameterIds::gate, ParameterIds::dirty,
                               ParameterIds::stomp, ParameterIds::power };
} // namespace

TEST_F (ProcessorState, BlockIsTheFrameworksXmlWrapper)
{
    TolvernAudioProcessor processor;
    const auto block = saved (processor);
    const auto* bytes = static_cast<const unsigned char*> (block.getData());

    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (std::memcmp (bytes, "VC2!", 4), 0);
    // The length at byte 4 counts the text alone: block size minus four magic bytes, four length
    // bytes and the trailing zero, hence minus 9.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    // The text runs from byte 8 up to, but not including, the trailing zero.
    const juce::String text (juce::CharPointer_UTF8 (reinterpret_cast<const char*> (bytes + 8)), block.getSize() - 9);
    // The writer emits no XML declaration and puts the whole document on one line.
    EXPECT_FALSE (text.startsWith ("<?xml"));
    EXPECT_FALSE (text.containsChar ('\n'));

    const auto xml = xmlOf (block);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PARAMS");
    // A fresh processor saves routing 0 and oversampling 2, the values it was constructed with.
    EXPECT_EQ (xml->getStringAttribute ("routing"), "0");
    EXPECT_EQ (xml->getStringAttribute ("oversampling"), "2");
    // One PARAM child per declared parameter, fifteen in all.
    EXPECT_EQ (xml->getNumChildElements(), 15);
    for (auto* child : xml->getChildIterator())
        EXPECT_EQ (child->getTagName(), "PARAM");
}

TEST_F (ProcessorState, RoundTripsEveryValueRoutingOversamplingAndCabinet)
{
    // One value per entry of allIds in the same order, each inside its parameter's range and each
    // different from that parameter's default, e.g. gain 7.5 becomes 3, gate -150 becomes -60 and
    // the integer dirty 1 becomes 42.
    const float changed[] = { 3.0f, 6.5f, 1.0f, 9.0f, 2.5f, 8.0f, 0.5f, 7.0f, -6.0f, 4.0f, 0.0f, -60.0f, 42.0f, 1.0f, 0.0f };
    const auto wav = impulseWav();

    TolvernAudioProcessor source;
    for (size_t i = 0; i < std::size (allIds); ++i)
        setParameter (source, allIds[i], changed[i]);
    source.selectRouting (1);
    source.selectOversampling (3);
    // The cabinet file sits in the state tree as base64 text under cabdata, its name under
    // cabname.
    source.parameters.state.setProperty ("cabdata", wav.toBase64Encoding(), nullptr);
    source.parameters.state.setProperty ("cabname", "Impulse", nullptr);

    TolvernAudioProcessor target;
    restore (target, saved (source));

    for (size_t i = 0; i < std::size (allIds); ++i)
        EXPECT_NEAR (valueOf (target, allIds[i]), changed[i], 1e-4f) << allIds[i];
    EXPECT_EQ (target.routingMode, 1);
    // Index 3 gives an eightfold oversampler, and routing 1 is a mono routing, so it runs on one
    // channel.
    EXPECT_EQ (target.oversamplingIndex, 3);
    EXPECT_EQ (target.ampEngine.getOversamplingFactor(), 8);
    EXPECT_EQ (target.ampEngine.getOversamplingChannels(), 1);
    EXPECT_EQ (target.parameters.state.getProperty ("cabname").toString(), "Impulse");
    // Passes although cabinet was restored as 0, because cabinetOnlyScales switches the cabinet
    // back on; it shows the cabinet file itself arrived.
    EXPECT_TRUE (cabinetOnlyScales (target));

    // The restored index, not the constructor's 2, is what the next save writes.
    EXPECT_EQ (xmlOf (saved (target))->getStringAttribute ("oversampling"), "3");
}

// The writer turns '&', '<', '>' and '"' into named references and each character beyond ASCII
// into a numeric one, so a state naming such a cabinet is full of references.
TEST_F (ProcessorState, ACabinetNameWrittenAsCharacterReferencesRestoresExactly)
{
    const auto name = juce::String::fromUTF8 ("B\xc3\xa4sse & <Box> \"1\".wav");
    TolvernAudioProcessor source;
    setParameter (source, ParameterIds::bass, 8.0f);
    // The choice pairs a display name with the file's base64 text.
    source.storeCabinetChoice ({ name, impulseWav().toBase64Encoding() });
    const auto block = saved (source);

    // The XML text between the 8-byte header and the trailing zero, as in the first test.
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, static_cast<int> (block.getSize() - 9));
    for (const auto* reference : { "&amp;", "&lt;", "&gt;", "&quot;", "&#228;" })
        ASSERT_TRUE (text.contains (reference)) << reference;

    TolvernAudioProcessor target;
    restore (target, block);
    EXPECT_EQ (target.getCabinetChoice().name, name);
    EXPECT_NEAR (valueOf (target, ParameterIds::bass), 8.0f, 1e-5f);
    // The restored processor saves a block byte-for-byte equal to the one it read, so every
    // reference decodes and re-encodes without loss.
    EXPECT_TRUE (saved (target) == block);
    EXPECT_TRUE (cabinetOnlyScales (target));
}

// A cabinet file travels in the state whatever its size, as the cabinet menu stores it.
TEST_F (ProcessorState, RestoresACabinetLargerThan16Megabytes)
{
    const auto large = testing_support::impulseWav (44100.0, 6'000'000);
    // Only a file past 17,000,000 bytes makes the round trip prove anything beyond 16 MB.
    ASSERT_GT (large.getSize(), 17'000'000u);

    TolvernAudioProcessor source;
    source.storeCabinetChoice ({ "Large", large.toBase64Encoding() });

    TolvernAudioProcessor target;
    restore (target, saved (source));
    EXPECT_TRUE (cabinetOnlyScales (target));
}

// A float file can hold subnormal numbers, far too quiet to normalise.
TEST_F (ProcessorState, ACabinetOfSubnormalSamplesPlaysFinitely)
{
    juce::MemoryOutputStream wav;
    wav.write ("RIFF", 4);
    // The RIFF size counts everything after its own field: 36 bytes of WAVE tag, fmt chunk and
    // data header plus 4 × 512 sample bytes.
    wav.writeInt (36 + 4 * 512);
    wav.write ("WAVEfmt ", 8);
    for (const auto field : { 16, 0x00010003, 48000, 4 * 48000, 0x00200004 })
        wav.writeInt (field);
    wav.write ("data", 4);
    wav.writeInt (4 * 512);
    // Alternates a tiny positive and a tiny negative sample, both below float's normal range.
    for (int i = 0; i < 512; ++i)
        wav.writeFloat (i % 2 == 0 ? 1.0e-41f : -3.0e-42f);

    TolvernAudioProcessor source;
    source.storeCabinetChoice ({ "Quiet", wav.getMemoryBlock().toBase64Encoding() });

    TolvernAudioProcessor target;
    // Preparing before the restore means the cabinet is loaded into an engine already prepared at
    // 48 kHz.
    target.setPlayConfigDetails (2, 2, 48000.0, 256);
    target.prepareToPlay (48000.0, 256);
    restore (target, saved (source));

    const auto output = processed (target, noise (2, 256, 6));
    // Every sample on both channels must be finite.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 256; ++i)
            ASSERT_TRUE (std::isfinite (output.getSample (channel, i))) << channel << ", " << i;
}

TEST_F (ProcessorState, ARestoreWithoutCabinetDataKeepsTheLoadedCabinet)
{
    TolvernAudioProcessor source;
    source.parameters.state.setProperty ("cabdata", impulseWav().toBase64Encoding(), nullptr);

    TolvernAudioProcessor withoutCabinet, target;
    // A fresh processor has no cabinet, so the check fails before any restore.
    EXPECT_FALSE (cabinetOnlyScales (target));
    restore (target, saved (source));
    // This state carries no cabdata; the cabinet loaded by the previous restore must survive it.
    restore (target, saved (withoutCabinet));
    EXPECT_TRUE (cabinetOnlyScales (target));
}

TEST_F (ProcessorState, StereoRestoreBeforePreparationStillProcessesBothChannels)
{
    TolvernAudioProcessor source;
    source.selectRouting (2);

    TolvernAudioProcessor target;
    restore (target, saved (source));
    // The restore selects stereo routing, but until preparation the oversampler stays on one
    // channel.
    EXPECT_EQ (target.ampEngine.getOversamplingChannels(), 1);
    target.setPlayConfigDetails (2, 2, 48000.0, 256);
    target.prepareToPlay (48000.0, 256);
    EXPECT_EQ (target.ampEngine.getOversamplingChannels(), 2);

    const auto input = noise (2, 256, 4);
    const auto output = processed (target, input);
    for (int channel = 0; channel < 2; ++channel)
    {
        bool changed = false;
        // Each channel must differ from its input in at least one sample, so neither passes
        // through unprocessed.
        for (int i = 0; i < 256; ++i)
            changed = changed || output.getSample (channel, i) != input.getSample (channel, i);
        EXPECT_TRUE (changed) << channel;
    }
}

// One unreadable state: a readable case name and the bytes handed to the restore.
struct BadBlock
{
    const char* name;
    juce::MemoryBlock block;
};

// Lets GoogleTest print a case by its name instead of dumping the block's bytes.
void PrintTo (const BadBlock& bad, std::ostream* out)
{
    *out << bad.name;
}

// Most blocks carry a gain of 1.0 and routing 2, so a restore that took in any part of them would
// fail the checks below.
std::vector<BadBlock> unreadableBlocks()
{
    auto good = blockOf ("<PARAMS routing=\"2\" oversampling=\"1\"><PARAM id=\"paramGainId\" value=\"1.0\"/></PARAMS>");

    // Spoils only the first magic byte; the length and text stay valid.
    auto wrongMagic = good;
    static_cast<char*> (wrongMagic.getData())[0] = 'X';

    // Zeroes the length field at bytes 4 to 7 while the text is still there.
    auto zeroLength = good;
    std::memset (static_cast<char*> (zeroLength.getData()) + 4, 0, 4);

    // In order: a block cut to its eight header bytes, a spoiled magic, a zero length, a root
    // other than PARAMS, a 14-byte block (4 + 4 + 5 + 1) whose five text bytes are not XML, then
    // raw texts with broken UTF-8 at the end or in an attribute, nesting 100000 deep, 2000
    // attributes, a processing instruction before text, a character reference cut off by the end,
    // a self-referring entity, and a multi-byte sequence cut short.
    return { { "eight_bytes", juce::MemoryBlock (good.getData(), 8) },
             { "wrong_magic", wrongMagic },
             { "zero_length", zeroLength },
             { "other_root", blockOf ("<STATE routing=\"2\"><PARAM id=\"paramGainId\" value=\"1.0\"/></STATE>") },
             { "not_xml", juce::MemoryBlock ("VC2!\x05\0\0\0<<<<<\0", 14) },
             { "invalid_utf8_lead_byte_near_the_end",
               rawBlock ("<PARAMS routing=\"2\" oversampling=\"1\"><PARAM id=\"paramGainId\" value=\"1.0\"/>"
                         "</PARAMS>\xff") },
             { "invalid_utf8_in_an_attribute",
               rawBlock ("<PARAMS routing=\"2\" cabname=\"\xf8\x88\x80\"><PARAM id=\"paramGainId\" value=\"1.0\"/>"
                         "</PARAMS>") },
             { "elements_nested_deeper_than_any_stack",
               rawBlock ("<PARAMS routing=\"2\"><PARAM id=\"paramGainId\" value=\"1.0\"/>" + nested (100000)
                         + "</PARAMS>") },
             { "far_more_attributes_than_any_state_holds",
               rawBlock ("<PARAMS routing=\"2\"" + attributes (2000) + "><PARAM id=\"paramGainId\" value=\"1.0\"/></PARAMS>") },
             { "processing_instruction_inside_the_root_before_text",
               rawBlock ("<PARAMS routing=\"2\"><?pi?>text<PARAM id=\"paramGainId\" value=\"1.0\"/></PARAMS>") },
             { "hexadecimal_reference_running_to_the_end",
               rawBlock ("<PARAMS routing=\"2\"><PARAM id=\"paramGainId\" value=\"1.0\"/>&#x") },
             { "a_document_type_whose_entity_refers_to_itself",
               rawBlock ("<!DOCTYPE PARAMS [<!ENTITY loop \"&loop;\">]><PARAMS routing=\"2\" cabname=\"&loop;\">"
                         "<PARAM id=\"paramGainId\" value=\"1.0\"/></PARAMS>") },
             { "multi_byte_sequence_cut_off_by_the_end",
               rawBlock ("<PARAMS routing=\"2\"><PARAM id=\"paramGainId\" value=\"1.0\"/></PARAMS>\xe2\x82") } };
}

class UnreadableState : public ::testing::TestWithParam<BadBlock>
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
};

TEST_P (UnreadableState, LeavesParametersAndTakesTheRestFromTheCurrentTree)
{
    const auto& bad = GetParam();
    TolvernAudioProcessor processor;
    setParameter (processor, ParameterIds::bass, 8.0f);

    restore (processor, bad.block);

    EXPECT_NEAR (valueOf (processor, ParameterIds::bass), 8.0f, 1e-5f);
    // Gain keeps its default 7.5 rather than the 1.0 most blocks carry, and bass keeps the 8 set
    // before the restore.
    EXPECT_NEAR (valueOf (processor, ParameterIds::gain), 7.5f, 1e-5f);
    // Routing and oversampling come from the current tree, which on a processor never saved yields
    // routing 0 and index 0 (factor 1), not the constructed index 2.
    EXPECT_EQ (processor.routingMode, 0);
    EXPECT_EQ (processor.oversamplingIndex, 0);
    EXPECT_EQ (processor.ampEngine.getOversamplingFactor(), 1);
}

INSTANTIATE_TEST_SUITE_P (Blocks, UnreadableState, ::testing::ValuesIn (unreadableBlocks()), NamedAfterRow{});

TEST_F (ProcessorState, AnUnreadableBlockAfterASaveKeepsRoutingAndOversampling)
{
    TolvernAudioProcessor processor;
    processor.selectRouting (2);
    processor.selectOversampling (1);
    // The save writes routing 2 and index 1 into the tree, which the unreadable restore then falls
    // back on.
    saved (processor);

    // Only the four magic bytes, too short to hold a length.
    restore (processor, juce::MemoryBlock ("VC2!", 4));
    EXPECT_EQ (processor.routingMode, 2);
    EXPECT_EQ (processor.oversamplingIndex, 1);
}

TEST_F (ProcessorState, AcceptsALowerCaseRoot)
{
    TolvernAudioProcessor processor;
    // The root name is matched without regard to case.
    restore (processor, blockOf ("<params routing=\"2\" oversampling=\"1\"><PARAM id=\"paramGainId\" value=\"1.0\"/></params>"));
    EXPECT_NEAR (valueOf (processor, ParameterIds::gain), 1.0f, 1e-5f);
    EXPECT_EQ (processor.routingMode, 2);
    EXPECT_EQ (processor.oversamplingIndex, 1);
}

TEST_F (ProcessorState, AcceptsAnXmlDeclarationBeforeTheRoot)
{
    TolvernAudioProcessor processor;
    // An XML declaration and a space before the root are accepted.
    restore (processor, rawBlock ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMS routing=\"2\" oversampling=\"1\">"
                                  "<PARAM id=\"paramGainId\" value=\"1.0\"/></PARAMS>"));
    EXPECT_NEAR (valueOf (processor, ParameterIds::gain), 1.0f, 1e-5f);
    EXPECT_EQ (processor.routingMode, 2);
    EXPECT_EQ (processor.oversamplingIndex, 1);
}

TEST_F (ProcessorState, MissingOversamplingSwitchesItOff)
{
    TolvernAudioProcessor processor;
    // With no oversampling attribute the index becomes 0, no oversampling, while routing and gain
    // are still taken.
    restore (processor, blockOf ("<PARAMS routing=\"1\"><PARAM id=\"paramGainId\" value=\"2.0\"/></PARAMS>"));
    EXPECT_EQ (processor.routingMode, 1);
    EXPECT_EQ (processor.oversamplingIndex, 0);
    EXPECT_EQ (processor.ampEngine.getOversamplingFactor(), 1);
    EXPECT_NEAR (valueOf (processor, ParameterIds::gain), 2.0f, 1e-5f);
}

// Attribute texts as stored, and the routing, index and factor a restore must end up with.
struct RangeCase
{
    const char* name;
    const char* routing;
    const char* oversampling;
    int expectedRouting, expectedOversampling, expectedFactor;
};

// A table-driven restore test: one case per run, the framework set up around it.
template <typename Case>
class StateCases : public ::testing::TestWithParam<Case>
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
};

using OutOfRangeState = StateCases<RangeCase>;

TEST_P (OutOfRangeState, IsClampedIntoRange)
{
    const auto& c = GetParam();
    TolvernAudioProcessor processor;
    // A root holding just the two attributes and no PARAM children.
    restore (processor, blockOf (juce::String ("<PARAMS routing=\"") + c.routing + "\" oversampling=\"" + c.oversampling
                                 + "\"/>"));
    EXPECT_EQ (processor.routingMode, c.expectedRouting);
    EXPECT_EQ (processor.oversamplingIndex, c.expectedOversampling);
    EXPECT_EQ (processor.ampEngine.getOversamplingFactor(), c.expectedFactor);
}

// Routing clamps to 0 to 2 and the index to 0 to 3, the factor being 2 to the power of the index;
// text that is no number reads as 0.
INSTANTIATE_TEST_SUITE_P (Values, OutOfRangeState,
                          ::testing::Values (RangeCase { "both_above", "7", "9", 2, 3, 8 },
                                             RangeCase { "both_below", "-3", "-1", 0, 0, 1 },
                                             RangeCase { "oversampling_one_above", "2", "4", 2, 3, 8 },
                                             RangeCase { "no_numbers", "x", "y", 0, 0, 1 }),
                          NamedAfterRow{});

// A stored value text for one parameter and the exact value the restore must give it.
struct StoredValueCase
{
    const char* name;
    const char* stored;
    const char* id;
    float restored;
};

using StoredParameterValue = StateCases<StoredValueCase>;

TEST_P (StoredParameterValue, NonFiniteKeepsTheDefaultAndOutOfRangeIsClamped)
{
    const auto& c = GetParam();
    TolvernAudioProcessor processor;
    // Moving the parameter to 3 first tells a restored default apart from a value left unchanged.
    setParameter (processor, c.id, 3.0f);

    restore (processor, blockOf (juce::String ("<PARAMS><PARAM id=\"") + c.id + "\" value=\"" + c.stored + "\"/></PARAMS>"));
    EXPECT_EQ (valueOf (processor, c.id), c.restored);

    // Whatever was stored, the next save writes only finite values for every parameter.
    const auto xml = xmlOf (saved (processor));
    for (auto* child : xml->getChildIterator())
        EXPECT_TRUE (std::isfinite (child->getDoubleAttribute ("value"))) << child->getStringAttribute ("id");
}

// Non-finite texts, including 1e999, which lies beyond any double's range, give the parameter's
// default (gain 7.5, bass 5, master 4.5, input 0, gate -150) rather than a clamped end; finite
// values out of range clamp to the nearest end, so gain 25 gives 10, output -40 gives -12 and
// power 7 gives 1.
INSTANTIATE_TEST_SUITE_P (Values, StoredParameterValue,
                          ::testing::Values (StoredValueCase { "gain_nan", "nan", ParameterIds::gain, 7.5f },
                                             StoredValueCase { "bass_negative_nan", "-nan", ParameterIds::bass, 5.0f },
                                             StoredValueCase { "master_infinite", "inf", ParameterIds::master, 4.5f },
                                             StoredValueCase { "input_negative_infinite", "-inf", ParameterIds::input, 0.0f },
                                             StoredValueCase { "gate_beyond_any_double", "1e999", ParameterIds::gate, -150.0f },
                                             StoredValueCase { "gain_above_range", "25", ParameterIds::gain, 10.0f },
                                             StoredValueCase { "output_below_range", "-40", ParameterIds::output, -12.0f },
                                             StoredValueCase { "power_above_range", "7", ParameterIds::power, 1.0f }),
                          NamedAfterRow{});

TEST_F (ProcessorState, ANonFiniteStoredValueLeavesTheEngineFinite)
{
    TolvernAudioProcessor processor;
    // Gain and focus both arrive non-finite; only the left output channel is checked afterwards.
    restore (processor, blockOf ("<PARAMS><PARAM id=\"paramGainId\" value=\"nan\"/>"
                                 "<PARAM id=\"paramFocusId\" value=\"inf\"/></PARAMS>"));
    processor.setPlayConfigDetails (2, 2, 44100.0, 256);
    processor.prepareToPlay (44100.0, 256);

    const auto output = processed (processor, noise (2, 256, 5));
    for (int i = 0; i < 256; ++i)
        ASSERT_TRUE (std::isfinite (output.getSample (0, i))) << i;
}

TEST_F (ProcessorState, CabinetDataWhoseCountDisagreesWithItsTextKeepsTheCabinet)
{
    const auto wav = impulseWav();
    const auto text = wav.toBase64Encoding();
    // toBase64Encoding writes a byte count, a dot and then the characters; this keeps the
    // characters so that wrong counts can be put in front.
    const auto characters = text.fromFirstOccurrenceOf (".", false, false);

    // Counts of twice the size, one byte short, negative and a billion bytes must each leave the
    // processor without a cabinet.
    for (const auto& lie : { juce::String (wav.getSize() * 2) + "." + characters,
                             juce::String (wav.getSize() - 1) + "." + characters,
                             "-1." + characters,
                             "1000000000." + characters })
    {
        TolvernAudioProcessor processor;
        processor.parameters.state.setProperty ("cabdata", lie, nullptr);
        // Saving and restoring the same processor sends the forged cabdata through the restore
        // path.
        restore (processor, saved (processor));
        EXPECT_FALSE (cabinetOnlyScales (processor)) << lie.substring (0, 12);
    }
}

TEST_F (ProcessorState, AnEntryNamingItsValueTwiceSavesTheValueTheParameterTook)
{
    TolvernAudioProcessor processor;
    // Raw text, because the framework's writer never repeats an attribute.
    restore (processor, rawBlock ("<PARAMS><PARAM id=\"paramGainId\" value=\"2.5\" value=\"9.0\"/></PARAMS>"));
    const auto taken = valueOf (processor, ParameterIds::gain);

    TolvernAudioProcessor copy;
    restore (copy, saved (processor));
    // Whichever of 2.5 and 9.0 the restore took must survive a save and a second restore.
    EXPECT_EQ (valueOf (copy, ParameterIds::gain), taken);
}

// Whatever a restore took from a root naming a property twice, the next save writes.
TEST_F (ProcessorState, ARootNamingItsPropertiesTwiceSavesWhatTheRestoreTook)
{
    TolvernAudioProcessor processor;
    restore (processor, rawBlock ("<PARAMS routing=\"0\" routing=\"2\" oversampling=\"1\" oversampling=\"3\""
                                  " cabname=\"first\" cabname=\"second\"/>"));
    // The first occurrence of each attribute wins: routing 0, index 1, name "first".
    ASSERT_EQ (processor.routingMode, 0);
    ASSERT_EQ (processor.oversamplingIndex, 1);
    ASSERT_EQ (processor.getCabinetChoice().name, "first");

    TolvernAudioProcessor copy;
    restore (copy, saved (processor));
    EXPECT_EQ (copy.routingMode, 0);
    EXPECT_EQ (copy.oversamplingIndex, 1);
    EXPECT_EQ (copy.getCabinetChoice().name, "first");
}

// Text between the root's children is no part of a state. Kept, it would be a child without a
// type, and the framework's single-line writer crashes on the element after such a child when
// that element holds another: it writes a line break from a null pointer.
TEST_F (ProcessorState, TextBetweenTheRootsChildrenIsLeftOutAndTheNextSaveRestores)
{
    TolvernAudioProcessor processor;
    restore (processor, rawBlock ("<PARAMS routing=\"2\" oversampling=\"1\">text<PARAM id=\"paramGainId\" value=\"3.0\"/>"
                                  " more text <LATER><ENTRY/></LATER>the last<PARAM id=\"paramBassId\" value=\"8.0\"/>"
                                  "</PARAMS>"));
    EXPECT_EQ (processor.routingMode, 2);
    EXPECT_NEAR (valueOf (processor, ParameterIds::gain), 3.0f, 1e-5f);
    EXPECT_NEAR (valueOf (processor, ParameterIds::bass), 8.0f, 1e-5f);
    // Looked at before the save, which would crash on such a child.
    for (const auto& child : processor.parameters.state)
        ASSERT_TRUE (child.getType().isValid()) << "a child the writer cannot write";

    TolvernAudioProcessor copy;
    restore (copy, saved (processor));
    EXPECT_EQ (copy.routingMode, 2);
    EXPECT_EQ (copy.oversamplingIndex, 1);
    EXPECT_NEAR (valueOf (copy, ParameterIds::gain), 3.0f, 1e-5f);
    EXPECT_NEAR (valueOf (copy, ParameterIds::bass), 8.0f, 1e-5f);
    // The unknown LATER element keeps its ENTRY child in the tree and through the save.
    EXPECT_TRUE (copy.parameters.state.getChildWithName ("LATER").getChildWithName ("ENTRY").isValid());
}

// The framework would decode an attribute named "base64:..." as binary data of the size its text
// claims, whatever the text holds; no state holds binary data, so such an attribute stays text.
TEST_F (ProcessorState, AnAttributeClaimingBinaryDataRestoresAsText)
{
    TolvernAudioProcessor processor;
    EXPECT_NO_THROW (restore (processor, rawBlock ("<PARAMS routing=\"2\" base64:x=\"-1.A\">"
                                                   "<PARAM id=\"paramGainId\" value=\"3.0\"/></PARAMS>")));
    EXPECT_EQ (processor.routingMode, 2);
    EXPECT_NEAR (valueOf (processor, ParameterIds::gain), 3.0f, 1e-5f);
    // The attribute keeps its literal text under its full name.
    EXPECT_EQ (processor.parameters.state.getProperty ("base64:x").toString(), "-1.A");
}
