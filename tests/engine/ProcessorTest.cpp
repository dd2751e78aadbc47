/*
 * Checks the processor's public face: its fifteen parameters and their ranges, its fixed
 * description and starting figures, the laws each parameter change runs on the engine, how
 * preparation records rates and sizes, and how the three routings feed the outputs. Most tests
 * build a Prepared processor at 48 kHz in a chosen routing, push noise blocks through processed,
 * and compare buffers sample by sample with expectNear. Bypass tests switch power and cabinet off
 * to get an exact fixed gain, and parameterised tests cover extra outputs in each routing.
 */
#include "ParameterIds.h"
#include "ParameterLaws.h"
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

namespace
{
// The announced maximum block size; one test sends four times as many samples in a single call.
constexpr int blockSize = 256;

class Processor : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
};

struct ParameterRow
{
    const char* id;
    const char* name;
    float minimum, maximum, defaultValue;
    bool isInteger;
};

// Expected declaration of each parameter; a row's position must match the parameter's index in the
// processor's list.
const ParameterRow parameterTable[] = {
    { "paramGainId", "Gain", 0.0f, 10.0f, 7.5f, false },
    { "paramFocusId", "Focus", 0.0f, 10.0f, 0.0f, false },
    { "paramBassId", "Bass", 0.0f, 10.0f, 5.0f, false },
    { "paramMidId", "Mid", 0.0f, 10.0f, 5.0f, false },
    { "paramTrebleId", "Treble", 0.0f, 10.0f, 5.0f, false },
    { "paramPresenceId", "Presence", 0.0f, 10.0f, 5.0f, false },
    { "paramDepthId", "Depth", 0.0f, 10.0f, 5.0f, false },
    { "paramMasterId", "Master", 0.0f, 10.0f, 4.5f, false },
    { "paramInId", "In", -12.0f, 12.0f, 0.0f, false },
    { "paramOutId", "Out", -12.0f, 12.0f, 0.0f, false },
    { "paramCab", "Cab Enabled", 0.0f, 1.0f, 1.0f, true },
    { "GateID", "Gate", -150.0f, 0.0f, -150.0f, false },
    { "dirtyID", "---", 0.0f, 100.0f, 1.0f, true },
    { "paramScream", "Stomp", 0.0f, 1.0f, 0.0f, true },
    { "paramPowerId", "Power", 0.0f, 1.0f, 1.0f, true },
};

// A processor prepared at 48 kHz for stereo blocks, in the given routing.
struct Prepared
{
    // Play configuration and routing are set before prepareToPlay so that preparation sizes the
    // engine for that routing, as the preparation test checks for routings 0 and 2.
    explicit Prepared (int routing)
    {
        processor.setPlayConfigDetails (2, 2, 48000.0, blockSize);
        processor.selectRouting (routing);
        processor.prepareToPlay (48000.0, blockSize);
    }

    TolvernAudioProcessor processor;
};

// Fails at once if channelA is silent, so two silent buffers cannot pass; otherwise every sample
// must agree within 1e-6. A fatal assertion here ends only this helper, and the calling test
// carries on.
void expectNear (const juce::AudioBuffer<float>& a, int channelA, const juce::AudioBuffer<float>& b, int channelB)
{
    ASSERT_GT (a.getMagnitude (channelA, 0, a.getNumSamples()), 0.0f);
    for (int i = 0; i < a.getNumSamples(); ++i)
        ASSERT_NEAR (a.getSample (channelA, i), b.getSample (channelB, i), 1e-6f) << i;
}
} // namespace

TEST_F (Processor, DeclaresTheFifteenParametersInOrder)
{
    TolvernAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), 15);

    for (int index = 0; index < 15; ++index)
    {
        const auto& row = parameterTable[index];
        const auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[index]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->paramID, row.id);
        EXPECT_EQ (parameter->getName (100), row.name);
        const auto& range = parameter->getNormalisableRange();
        EXPECT_EQ (range.start, row.minimum) << row.id;
        EXPECT_EQ (range.end, row.maximum) << row.id;
        EXPECT_EQ (range.skew, 1.0f) << row.id;
        // The default is compared in parameter units, not normalised.
        EXPECT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), row.defaultValue) << row.id;
        // Exactly the rows marked integer are integer parameters.
        EXPECT_EQ (dynamic_cast<const juce::AudioParameterInt*> (parameter) != nullptr, row.isInteger) << row.id;
        EXPECT_EQ (parameter->getLabel(), "") << row.id;
    }
}

TEST_F (Processor, DescribesItself)
{
    TolvernAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Vexla");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.hasEditor());
    // Before preparation the processor reports 44.1 kHz, 512-sample blocks, one channel, routing 0
    // and oversampling index 2.
    EXPECT_EQ (processor.routingMode, 0);
    EXPECT_EQ (processor.oversamplingIndex, 2);
    EXPECT_EQ (processor.currentSampleRate, 44100.0);
    EXPECT_EQ (processor.currentBlockSize, 512);
    EXPECT_EQ (processor.currentNumChannels, 1);
}

TEST_F (Processor, StartsWithTheLawsAtTheDefaults)
{
    TolvernAudioProcessor processor;
    // The constructor has already run the laws on the defaults: drive from gain 7.5, unity input
    // and output gain from 0 dB, both gates at -150 dB.
    EXPECT_EQ (processor.ampEngine.driveGain, ParameterLaws::driveGain (7.5f));
    EXPECT_EQ (processor.ampEngine.inputGain, 1.0f);
    EXPECT_EQ (processor.ampEngine.outputGain, 1.0f);
    for (int channel = 0; channel < 2; ++channel)
    {
        EXPECT_EQ (processor.ampEngine.getGate (channel).thresholdDb, -150.0f);
        EXPECT_EQ (processor.ampEngine.getGate (channel).thresholdGain, ParameterLaws::gateThresholdGain (-150.0f));
    }
}

TEST_F (Processor, ParameterChangesRunTheirLaws)
{
    TolvernAudioProcessor processor;
    setParameter (processor, ParameterIds::gain, 10.0f);
    setParameter (processor, ParameterIds::input, -12.0f);
    setParameter (processor, ParameterIds::output, 12.0f);
    setParameter (processor, ParameterIds::master, 10.0f);
    // The gate threshold reaches gate 1 in decibels and gate 0 as a gain; 3.59e-8 is 10 to the
    // power of -148.9 / 20.
    setParameter (processor, ParameterIds::gate, -148.9f);

    auto& engine = processor.ampEngine;
    EXPECT_EQ (engine.driveGain, ParameterLaws::driveGain (10.0f));
    EXPECT_EQ (engine.inputGain, ParameterLaws::decibelsToGain (-12.0f));
    EXPECT_EQ (engine.outputGain, ParameterLaws::decibelsToGain (12.0f));
    EXPECT_NEAR (engine.softClipFactor, 1.0769231f, 1e-6f);
    EXPECT_NEAR (engine.getGate (1).thresholdDb, -148.9f, 1e-4f);
    EXPECT_NEAR (engine.getGate (0).thresholdGain, 3.59e-8f, 0.01e-8f);

    // Master falling from 10 to 4.9 leaves the soft-clip factor where it was; only 5.0 sets it to
    // 0.
    setParameter (processor, ParameterIds::master, 4.9f);
    EXPECT_NEAR (engine.softClipFactor, 1.0769231f, 1e-6f);
    setParameter (processor, ParameterIds::master, 5.0f);
    EXPECT_EQ (engine.softClipFactor, 0.0f);
}

TEST_F (Processor, PowerAndCabinetRunNoLaw)
{
    TolvernAudioProcessor processor;
    // A hand-set drive of 2 would be overwritten if a power or cabinet change reran the gain law.
    processor.ampEngine.driveGain = 2.0f;
    setParameter (processor, ParameterIds::power, 0.0f);
    setParameter (processor, ParameterIds::cabinet, 0.0f);
    EXPECT_EQ (processor.ampEngine.driveGain, 2.0f);
    EXPECT_EQ (processor.ampEngine.getGate (0).thresholdDb, -150.0f);
}

TEST_F (Processor, FocusKeepsTheRateItWasDesignedAt)
{
    TolvernAudioProcessor processor;
    setParameter (processor, ParameterIds::focus, 10.0f);
    processor.setPlayConfigDetails (2, 2, 48000.0, blockSize);
    processor.selectRouting (2);
    processor.prepareToPlay (48000.0, blockSize);
    processed (processor, noise (2, blockSize, 1));

    using Array = juce::dsp::IIR::ArrayCoefficients<float>;
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    // With focus at 10 the expected peak is built at 44.1 kHz, even though the processor was
    // prepared at 48 kHz.
    const auto peak = Array::makePeakFilter (44100.0, 72.0f, 1.0f, ParameterLaws::focusPeakGain (10.0f));
    EXPECT_EQ (processor.ampEngine.getFocusPeakCoefficients().coefficients, Coefficients (peak).coefficients);

    setParameter (processor, ParameterIds::focus, 0.0f);
    setParameter (processor, ParameterIds::depth, 10.0f);
    processed (processor, noise (2, blockSize, 2));
    // At focus 0, a unity peak, and for the depth shelf the expected coefficients use the prepared
    // 48 kHz.
    const auto flat = Array::makePeakFilter (48000.0, 72.0f, 1.0f, 1.0f);
    const auto depth = Array::makeLowShelf (48000.0, 180.0f, 0.3f, ParameterLaws::depthShelfGain (10.0f));
    EXPECT_EQ (processor.ampEngine.getFocusPeakCoefficients().coefficients, Coefficients (flat).coefficients);
    EXPECT_EQ (processor.ampEngine.getDepthShelfCoefficients().coefficients, Coefficients (depth).coefficients);
}

TEST_F (Processor, BandLawsSetTheToneStackTargets)
{
    TolvernAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 44100.0, blockSize);
    processor.prepareToPlay (44100.0, blockSize);
    setParameter (processor, ParameterIds::treble, 10.0f);
    processed (processor, noise (2, blockSize, 3));
    const auto& stack = processor.ampEngine.getToneStack();
    EXPECT_EQ (stack.trebleGain.getTargetValue(), ParameterLaws::bandGain (10.0f));
    // Bass, untouched at its default 5, targets unity gain.
    EXPECT_EQ (stack.bassGain.getTargetValue(), 1.0f);
}

TEST_F (Processor, PrepareRecordsTheFiguresAndPreparesForTheRouting)
{
    Prepared mono (0);
    EXPECT_EQ (mono.processor.currentSampleRate, 48000.0);
    EXPECT_EQ (mono.processor.currentBlockSize, blockSize);
    EXPECT_EQ (mono.processor.currentNumChannels, 2);
    // Two host channels come in, but routing 0 prepares the engine for one.
    EXPECT_EQ (mono.processor.ampEngine.getProcessSpec().numChannels, 1u);
    EXPECT_EQ (mono.processor.ampEngine.getProcessSpec().maximumBlockSize, static_cast<juce::uint32> (blockSize));

    Prepared stereo (2);
    EXPECT_EQ (stereo.processor.ampEngine.getProcessSpec().numChannels, 2u);
    EXPECT_EQ (stereo.processor.ampEngine.getOversamplingChannels(), 2);

    TolvernAudioProcessor odd;
    // Unprepared and given 44100.1, the processor records the rate as it comes out after passing
    // through a float.
    odd.prepareToPlay (44100.1, blockSize);
    EXPECT_EQ (odd.currentSampleRate, static_cast<double> (44100.1f));
}

TEST_F (Processor, MonoFromTheLeftFeedsBothOutputsFromTheLeftInput)
{
    Prepared first (0), second (0);
    auto input = noise (2, blockSize, 4);
    const auto a = processed (first.processor, input);
    // The second run changes only the right input; equal left outputs show routing 0 ignores it,
    // and equal left and right outputs show both are fed from one signal.
    input.copyFrom (1, 0, noise (1, blockSize, 5), 0, 0, blockSize);
    const auto b = processed (second.processor, input);

    expectNear (a, 0, a, 1);
    expectNear (a, 0, b, 0);
}

TEST_F (Processor, MonoFromTheRightFeedsBothOutputsFromTheRightInput)
{
    Prepared left (0), right (1);
    const auto input = noise (2, blockSize, 6);
    // Routing 1 on the input must give what routing 0 gives on the channel-swapped input.
    juce::AudioBuffer<float> swapped (2, blockSize);
    swapped.copyFrom (0, 0, input, 1, 0, blockSize);
    swapped.copyFrom (1, 0, input, 0, 0, blockSize);

    const auto fromRight = processed (right.processor, input);
    const auto fromLeft = processed (left.processor, swapped);
    expectNear (fromRight, 0, fromRight, 1);
    expectNear (fromRight, 0, fromLeft, 0);
}

TEST_F (Processor, StereoProcessesEachChannelWithItsOwnGateAndFilters)
{
    Prepared stereo (2), left (0), right (1);
    for (auto* processor : { &stereo.processor, &left.processor, &right.processor })
    {
        setParameter (*processor, ParameterIds::gate, -30.0f);
        setParameter (*processor, ParameterIds::bass, 9.0f);
    }

    // Noise at 0.5 with the right channel scaled down 50-fold, so only the left channel should
    // open a -30 dB gate.
    auto input = noise (2, blockSize, 7, 0.5f);
    input.applyGain (1, 0, blockSize, 0.02f); // the right channel sits below the gate's threshold

    // Four blocks in a row, so gate and filter state carried between blocks must match too; the
    // right channel is compared without expectNear's silence check because the gate may mute it.
    for (int block = 0; block < 4; ++block)
    {
        const auto both = processed (stereo.processor, input);
        const auto leftOnly = processed (left.processor, input);
        const auto rightOnly = processed (right.processor, input);
        expectNear (both, 0, leftOnly, 0);
        for (int i = 0; i < blockSize; ++i)
            ASSERT_NEAR (both.getSample (1, i), rightOnly.getSample (1, i), 1e-6f);
    }
}

class ExtraOutputs : public ::testing::TestWithParam<int>
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
};

TEST_P (ExtraOutputs, AreClearedWhateverTheRouting)
{
    TolvernAudioProcessor processor;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::stereo());
    // Three outputs from two inputs: the third output has no input of its own.
    layout.outputBuses.add (juce::AudioChannelSet::discreteChannels (3));
    ASSERT_TRUE (processor.setBusesLayout (layout));
    processor.selectRouting (GetParam());
    processor.prepareToPlay (48000.0, blockSize);

    const auto output = processed (processor, noise (3, blockSize, 8));
    // The third output must be silent in every routing while the first carries signal.
    EXPECT_EQ (output.getMagnitude (2, 0, blockSize), 0.0f);
    EXPECT_GT (output.getMagnitude (0, 0, blockSize), 0.0f);
}

namespace
{
// Names each instance after its routing value, which indexes the array and must be 0, 1 or 2.
std::string routingNamed (const ::testing::TestParamInfo<int>& info)
{
    constexpr const char* routings[] = { "mono_from_the_left", "mono_from_the_right", "stereo" };
    return routings[info.param];
}
} // namespace

INSTANTIATE_TEST_SUITE_P (Routings, ExtraOutputs, ::testing::Values (0, 1, 2), routingNamed);

TEST_F (Processor, PowerOffWithTheCabinetOffIsAFixedAttenuation)
{
    Prepared off (2), on (2);
    setParameter (off.processor, ParameterIds::power, 0.0f);
    for (auto* processor : { &off.processor, &on.processor })
        setParameter (*processor, ParameterIds::cabinet, 0.0f);

    const auto input = noise (2, blockSize, 9);
    const auto bypassed = processed (off.processor, input);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (bypassed.getSample (channel, i), input.getSample (channel, i) * 0.2f);

    const auto amplified = processed (on.processor, input);
    // With power on, the magnitude over both channels must differ from the bypass by more than
    // 0.01.
    EXPECT_GT (std::abs (amplified.getMagnitude (0, blockSize) - bypassed.getMagnitude (0, blockSize)), 0.01f);
}

TEST_F (Processor, AOneChannelBufferGoesThroughTheEngine)
{
    TolvernAudioProcessor processor;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (processor.setBusesLayout (layout));
    setParameter (processor, ParameterIds::cabinet, 0.0f);
    setParameter (processor, ParameterIds::power, 0.0f);

    // Each routing in turn, re-prepared on a single channel, must give the same exact 0.2
    // attenuation.
    for (const auto routing : { 0, 1, 2 })
    {
        processor.selectRouting (routing);
        processor.prepareToPlay (48000.0, blockSize);
        const auto input = noise (1, blockSize, 10);
        const auto output = processed (processor, input);
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (output.getSample (0, i), input.getSample (0, i) * 0.2f) << routing;
    }
}

TEST_F (Processor, BlocksLongerThanAnnouncedAreProcessedInPieces)
{
    Prepared whole (2), pieces (2);
    // Four announced blocks' worth of quiet noise in one buffer.
    const auto input = noise (2, 4 * blockSize, 11, 0.05f);

    auto expected = input;
    // The reference cuts the input into announced-size pieces for an identically prepared
    // processor.
    processInBlocks (expected, blockSize, [&] (juce::AudioBuffer<float>& piece)
                     {
                         juce::MidiBuffer midi;
                         whole.processor.processBlock (piece, midi);
                     });

    // The second processor gets the whole long buffer in one call and must match the reference.
    expectSame (processed (pieces.processor, input), expected);
}

TEST_F (Processor, OversamplingChoiceRebuildsOnlyTheOversampler)
{
    Prepared stereo (2);
    // Chosen after preparation, so the prepared engine must take the change: factor 8 on both
    // stereo channels.
    stereo.processor.selectOversampling (3);
    EXPECT_EQ (stereo.processor.oversamplingIndex, 3);
    EXPECT_EQ (stereo.processor.ampEngine.getOversamplingFactor(), 8);
    EXPECT_EQ (stereo.processor.ampEngine.getOversamplingChannels(), 2);

    Prepared mono (0);
    // Index 1 doubles the rate on the single channel of mono routing.
    mono.processor.selectOversampling (1);
    EXPECT_EQ (mono.processor.ampEngine.getOversamplingFactor(), 2);
    EXPECT_EQ (mono.processor.ampEngine.getOversamplingChannels(), 1);
}
