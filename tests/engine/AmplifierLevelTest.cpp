// The amplifier section's absolute level: the engine against a chain built here from the same
// framework stages, the responses made by the loading rule (ImpulseResponse, which the prepared
// response fixture checks on its own) and the fixed gains, with the tone controls flat and no
// oversampling.
#include "CaseNames.h"
#include "EngineFixture.h"
#include "ImpulseResponse.h"
#include "TestSignals.h"

#include <VexlaImpulses.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace testing_support;

namespace
{
// Fixed gains the reference applies at its stages; they must equal the engine's own values for the
// levels to agree.
constexpr int blockSize = 256;
constexpr int numBlocks = 4;
constexpr float stompGain = 5.3f;
constexpr float postAmplifierGain = 66.66f;
constexpr float cabinetOffGain = 0.2f;

using Convolution = juce::dsp::Convolution;

void runConvolution (Convolution& convolution, juce::AudioBuffer<float>& buffer)
{
    juce::dsp::AudioBlock<float> block (buffer);
    convolution.process (juce::dsp::ProcessContextReplacing<float> (block));
}

struct AmplifierCase
{
    const char* name;
    double rate;
    int stomp;
    float master, softClipFactor;
    bool cabinet;
    float drive, inputLevel;
};

// Lets GoogleTest show a case by its name when it prints the parameter.
void PrintTo (const AmplifierCase& c, std::ostream* out)
{
    *out << c.name;
}

// The section written out stage by stage; also reports the largest sample reaching the master stage.
class ReferenceAmplifier
{
public:
    // All four responses are loaded for every case, though stomp only runs when the case's stomp
    // is on.
    explicit ReferenceAmplifier (const AmplifierCase& c) : settings (c)
    {
        load (stomp, VexlaImpulses::SCR_wav, VexlaImpulses::SCR_wavSize);
        load (pre, VexlaImpulses::OMGDEF_wav, VexlaImpulses::OMGDEF_wavSize);
        load (post, VexlaImpulses::OMGINF_wav, VexlaImpulses::OMGINF_wavSize);
        load (cabinet, VexlaImpulses::Vavav412_V30MD42157_wav, VexlaImpulses::Vavav412_V30MD42157_wavSize);
    }

    // The stages run as drive gain, an optional stomp convolution with the 5.3 gain, the pre
    // response, the shaping curve, the post response with the 66.66 gain, then master and cabinet.
    // Convolution and the curve do not commute, so reordering would change the result.
    void process (juce::AudioBuffer<float>& buffer)
    {
        applyGain (buffer, settings.drive);
        if (settings.stomp != 0)
        {
            runConvolution (stomp, buffer);
            applyGain (buffer, stompGain);
        }
        runConvolution (pre, buffer);
        forEachSample (buffer, [] (float s) { return AmpEngine::shape (s); });
        runConvolution (post, buffer);
        applyGain (buffer, postAmplifierGain);

        // Taken from channel 0 before the master stage, so the test can check that the clipping
        // rows really go past full scale.
        largestIntoMaster = std::max (largestIntoMaster, buffer.getMagnitude (0, buffer.getNumSamples()));
        // Below 5, master is a gain of master times 0.2, worked in double and rounded to float:
        // 4.5 gives 0.9 and 4.99 gives 0.998. From 5 upward, the signal is limited to ±1 and
        // soft-clipped with the case's factor; factor 0 leaves only the limit.
        if (settings.master < 5.0f)
            applyGain (buffer, static_cast<float> (static_cast<double> (settings.master) * 0.2));
        else
            forEachSample (buffer, [k = settings.softClipFactor] (float x)
                           {
                               const auto c = juce::jlimit (-1.0f, 1.0f, x);
                               return ((k + 1.0f) * c) / (std::abs (c) * k + 1.0f);
                           });

        if (settings.cabinet)
            runConvolution (cabinet, buffer);
        else
            applyGain (buffer, cabinetOffGain);
    }

    float largestIntoMaster = 0.0f;

private:
    void load (Convolution& convolution, const char* wav, int size)
    {
        const auto response = ImpulseResponse::decode (wav, static_cast<size_t> (size), AmpEngine::responseLength);
        // Trimming and normalising are off, so each response keeps its absolute level; preparedFor
        // fits it to this case's rate.
        convolution.loadImpulseResponse (response->preparedFor (settings.rate, AmpEngine::responseLength),
                                         settings.rate, Convolution::Stereo::yes, Convolution::Trim::no,
                                         Convolution::Normalise::no);
        convolution.prepare ({ settings.rate, static_cast<juce::uint32> (blockSize), 2 });
    }

    static void applyGain (juce::AudioBuffer<float>& buffer, float gain)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.applyGain (channel, 0, buffer.getNumSamples(), gain);
    }

    template <typename Function>
    static void forEachSample (juce::AudioBuffer<float>& buffer, Function&& function)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (channel, i, function (buffer.getSample (channel, i)));
    }

    AmplifierCase settings;
    Convolution stomp, pre, post, cabinet;
};

class AmplifierLevel : public ::testing::TestWithParam<AmplifierCase>
{
};
} // namespace

TEST_P (AmplifierLevel, MatchesTheChainBuiltFromItsStages)
{
    const auto& c = GetParam();
    const auto input = noise (2, numBlocks * blockSize, 31, c.inputLevel);

    AmpEngine engine;
    switchGatesOff (engine);
    engine.driveGain = c.drive;
    engine.softClipFactor = c.softClipFactor;
    // Index 0 gives an oversampling factor of 1, so the engine runs at the same rate as the
    // reference chain.
    engine.setOversampling (2, 0, blockSize);
    engine.prepare (static_cast<float> (c.rate), 2, blockSize);
    auto output = input;
    // Both chains see the same 256-sample blocks, so the block-by-block work of the convolutions
    // lines up.
    processInBlocks (output, blockSize, [&] (juce::AudioBuffer<float>& block)
                     { engine.process (block, 1, c.master, c.cabinet ? 1.0f : 0.0f, c.stomp); });

    ReferenceAmplifier reference (c);
    auto expected = input;
    processInBlocks (expected, blockSize, [&] (juce::AudioBuffer<float>& block) { reference.process (block); });

    // A clipping row only tells clip from gain when the signal goes past full scale.
    if (c.master >= 5.0f)
    {
        ASSERT_GT (reference.largestIntoMaster, 1.1f);
    }

    // The tolerance scales with the expected peak: a peak of 0.5 allows 5e-6 per sample.
    const auto tolerance = 1.0e-5f * expected.getMagnitude (0, expected.getNumSamples());
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_NEAR (output.getSample (channel, i), expected.getSample (channel, i), tolerance)
                << "channel " << channel << ", sample " << i;
}

// The rows put 4.99 and 5.0 on either side of the change from gain to clip, cover stomp and
// cabinet both on and off, and span rates from 44100 to 96000 Hz.
INSTANTIATE_TEST_SUITE_P (
    Table, AmplifierLevel,
    ::testing::Values (AmplifierCase { "default_gain_at_44100", 44100.0, 0, 4.5f, 0.0f, true, 9.6127f, 0.02f },
                       AmplifierCase { "stomp_without_cabinet_at_48000", 48000.0, 1, 4.5f, 0.0f, false, 1.0f, 0.002f },
                       AmplifierCase { "master_just_below_clipping", 48000.0, 0, 4.99f, 0.0f, true, 0.1f, 0.005f },
                       AmplifierCase { "clipping_without_cabinet_at_88200", 88200.0, 0, 5.0f, 0.0f, false, 9.6127f, 0.02f },
                       AmplifierCase { "clipping_with_stomp_at_44100", 44100.0, 1, 5.0f, 0.0f, true, 9.6127f, 0.02f },
                       AmplifierCase { "full_master_with_stomp_at_96000", 96000.0, 1, 10.0f, 1.0769231f, true, 9.6127f, 0.02f }),
    NamedAfterRow{});
