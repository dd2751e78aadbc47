/*
 * Runs the amplifier's signal chain on each block and manages the impulse responses and filters it
 * needs. process gates each channel and applies input gain. When powered it then runs the
 * amplifier: drive, optional stomp convolution, pre-convolution, an oversampled waveshaper,
 * post-convolution, tone stack, focus and depth filters, and the master stage. After that comes
 * the cabinet convolution or a fixed cut, then output gain. prepare and setOversampling hold the
 * structure lock while they rebuild stages, and tryLockForProcessing takes that lock without
 * waiting. Responses are kept at the rate of the last preparation under sourceMutex. A cabinet
 * loaded on another thread is posted and installed by the next process or prepare.
 */
#include "AmpEngine.h"

#include <VexlaImpulses.h>

#include <algorithm>
#include <cmath>

namespace
{
using Convolution = juce::dsp::Convolution;
using ArrayCoefficients = juce::dsp::IIR::ArrayCoefficients<float>;

// Stages handle at most two channels, and process never passes them more.
constexpr int maximumChannels = 2;
constexpr float stompGain = 5.3f;
constexpr float postAmplifierGain = 66.66f;
// The level left when the cabinet is off: the signal is cut to a fifth instead of being convolved.
constexpr float cabinetOffGain = 0.2f;

ImpulseResponse builtInResponse (const char* wavData, int numBytes)
{
    // The build generates every built-in response, so reading one cannot fail.
    return ImpulseResponse::decode (wavData, static_cast<size_t> (numBytes), AmpEngine::responseLength).value();
}

std::unique_ptr<juce::dsp::Oversampling<float>> makeOversampling (int numChannels, int factorIndex)
{
    // The channel count is at least one and the factor index is clamped to
    // 0..maximumOversamplingIndex. The framework oversamples by 2 to that power, so index 2 gives
    // four times the rate. The last argument turns off the framework's maximum-quality filter
    // design.
    return std::make_unique<juce::dsp::Oversampling<float>> (
        static_cast<size_t> (std::max (1, numChannels)),
        static_cast<size_t> (juce::jlimit (0, AmpEngine::maximumOversamplingIndex, factorIndex)),
        juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR,
        false);
}
} // namespace

AmpEngine::AmpEngine()
    : preResponse (builtInResponse (VexlaImpulses::OMGDEF_wav, VexlaImpulses::OMGDEF_wavSize)),
      postResponse (builtInResponse (VexlaImpulses::OMGINF_wav, VexlaImpulses::OMGINF_wavSize)),
      cabinetResponse (builtInResponse (VexlaImpulses::Vavav412_V30MD42157_wav,
                                        VexlaImpulses::Vavav412_V30MD42157_wavSize)),
      stompResponse (builtInResponse (VexlaImpulses::SCR_wav, VexlaImpulses::SCR_wavSize))
{
    // Gain 1 keeps each filter flat until process applies the first published design; 44100 is
    // only a starting rate.
    focusPeak.state = FilterCoefficients::makePeakFilter (44100.0, focusPeakFrequency, 1.0f, 1.0f);
    focusShelf.state = FilterCoefficients::makeHighShelf (44100.0, focusShelfFrequency, 1.0f, 1.0f);
    depthShelf.state = FilterCoefficients::makeLowShelf (44100.0, 80.0f, 1.0f, 1.0f);

    oversampling = makeOversampling (2, defaultOversamplingIndex);
}

AmpEngine::~AmpEngine() = default;

AmpEngine::StructureLock AmpEngine::lockStructure()
{
    return StructureLock (structureMutex);
}

AmpEngine::StructureLock AmpEngine::tryLockForProcessing()
{
    return StructureLock (structureMutex, std::try_to_lock);
}

// The responses reach the convolutions at the processing rate, so the framework neither
// resamples nor normalises them again. All four are made before the first is given, so the
// loader thread, which polls for work, has only the moment between the hand-overs and the
// preparation that follows (which builds their engines on the preparing thread) to take one.
void AmpEngine::loadEveryResponse()
{
    // Every source is prepared for the processing rate and responseLength before any convolution
    // receives one.
    std::array<juce::AudioBuffer<float>, 4> prepared { preResponse.preparedFor (responseRate, responseLength),
                                                       postResponse.preparedFor (responseRate, responseLength),
                                                       cabinetResponse.preparedFor (responseRate, responseLength),
                                                       stompResponse.preparedFor (responseRate, responseLength) };
    const std::array<Convolution*, 4> convolutions { &preConvolution, &postConvolution, &cabConvolution,
                                                     &stompConvolution };
    for (size_t index = 0; index < prepared.size(); ++index)
        convolutions[index]->loadImpulseResponse (std::move (prepared[index]), responseRate, Convolution::Stereo::yes,
                                                  Convolution::Trim::no, Convolution::Normalise::no);
}

double AmpEngine::rateOfResponses()
{
    // The rate is read under the same lock that loadResponsesForPreparedRate changes it under.
    const std::lock_guard<std::mutex> lock (sourceMutex);
    return responseRate;
}

bool AmpEngine::loadCabinet (const void* wavData, size_t numBytes)
{
    // Bytes that do not decode leave the current cabinet untouched and return false.
    auto source = ImpulseResponse::decode (wavData, numBytes, responseLength);
    if (! source.has_value())
        return false;

    for (;;)
    {
        // The response is prepared outside the lock. If a preparation changes the rate meanwhile,
        // the check below fails and the loop prepares again at the new rate.
        const auto rate = rateOfResponses();
        auto response = source->preparedFor (rate, responseLength);

        // An optional hook, run on each attempt just before the lock is taken.
        if (beforePostingCabinet)
            beforePostingCabinet();

        const std::lock_guard<std::mutex> lock (sourceMutex);
        if (rate == responseRate)
        {
            // The source is kept so that a later rate change can prepare it again; the prepared
            // copy waits in the hand-over for the processing side.
            cabinetResponse = std::move (*source);
            postedCabinet.post ({ std::move (response), rate });
            return true;
        }
    }
}

bool AmpEngine::loadCabinet (const juce::File& wavFile)
{
    const auto bytes = readCabinetFile (wavFile);
    // Returns false both when the file cannot be read and when its bytes do not decode.
    return bytes.has_value() && loadCabinet (bytes->getData(), bytes->getSize());
}

std::optional<juce::MemoryBlock> AmpEngine::readCabinetFile (const juce::File& wavFile)
{
    juce::MemoryBlock bytes;
    if (! wavFile.loadFileAsData (bytes))
        return std::nullopt;

    return bytes;
}

// Moving the response into the convolution neither allocates nor frees: the framework takes
// its storage over and builds the engine on its loader thread.
void AmpEngine::installPostedCabinet()
{
    postedCabinet.take ([this] (ResponseHandOver::Prepared& prepared)
                        {
                            cabConvolution.loadImpulseResponse (std::move (prepared.response), prepared.sampleRate,
                                                                Convolution::Stereo::yes, Convolution::Trim::no,
                                                                Convolution::Normalise::no);
                        });
}

void AmpEngine::loadResponsesForPreparedRate()
{
    const std::lock_guard<std::mutex> lock (sourceMutex);

    // At the same rate as before, only a cabinet posted since the last install needs to go in.
    if (responsesGiven && processSpec.sampleRate == responseRate)
    {
        installPostedCabinet();
        return;
    }

    // A posted cabinet was made for the old rate; its source is made again below.
    responseRate = processSpec.sampleRate;
    // Taking with a no-op drops the posted cabinet; cabinetResponse already holds its source, so
    // loadEveryResponse remakes it at the new rate.
    postedCabinet.take ([] (ResponseHandOver::Prepared&) {});
    loadEveryResponse();
    // From now on, a preparation at the same rate skips reloading the four responses.
    responsesGiven = true;
}

bool AmpEngine::servesSampleRate (double sampleRate) noexcept
{
    // Both limits are inclusive.
    return sampleRate >= lowestSampleRate && sampleRate <= highestSampleRate;
}

bool AmpEngine::servesBlockSize (int maxBlockSize) noexcept
{
    // Accepts blocks of 1 to largestBlockSize samples; zero and negative sizes are refused.
    return maxBlockSize >= 1 && maxBlockSize <= largestBlockSize;
}

void AmpEngine::prepare (float sampleRate, int numChannels, int maxBlockSize)
{
    // This is checked only in debug builds; servesSampleRate and servesBlockSize give the accepted
    // ranges.
    jassert (servesSampleRate (sampleRate) && servesBlockSize (maxBlockSize));
    // The lock is held for the whole preparation, so tryLockForProcessing fails instead of running
    // against half-prepared stages.
    const auto lock = lockStructure();

    // Negative block sizes or channel counts become zero instead of wrapping to huge unsigned
    // values.
    processSpec = { static_cast<double> (sampleRate), static_cast<juce::uint32> (std::max (0, maxBlockSize)),
                    static_cast<juce::uint32> (std::max (0, numChannels)) };

    // Given before the convolutions are prepared, which then build and start with them at once:
    // the first block after a preparation, or after a restored state, already runs them.
    loadResponsesForPreparedRate();

    for (auto* convolution : { &preConvolution, &postConvolution, &cabConvolution, &stompConvolution })
        convolution->prepare (processSpec);

    for (auto& gate : gates)
        gate.prepare (processSpec);

    toneStack.setSampleRate (sampleRate);

    // Preparing a filter also clears its history.
    for (auto* filter : { &focusShelf, &depthShelf, &focusPeak })
        filter->prepare (processSpec);

    // Sizes the oversampler's buffers for the largest block process may then receive.
    oversampling->initProcessing (static_cast<size_t> (std::max (0, maxBlockSize)));
}

void AmpEngine::setOversampling (int numChannels, int factorIndex, int maxBlockSize)
{
    // The oversampler is built before the lock is taken, so the lock covers only the swap, the old
    // one's release and the initialisation.
    auto replacement = makeOversampling (numChannels, factorIndex);

    const auto lock = lockStructure();
    oversampling = std::move (replacement);
    oversampling->initProcessing (static_cast<size_t> (std::max (0, maxBlockSize)));
}

int AmpEngine::getOversamplingChannels() const noexcept
{
    return static_cast<int> (oversampling->numChannels);
}

int AmpEngine::getOversamplingFactor() const noexcept
{
    return static_cast<int> (oversampling->getOversamplingFactor());
}

void AmpEngine::setGateThreshold (float gain, float decibels) noexcept
{
    for (auto& gate : gates)
    {
        // Both gates get the same threshold, in linear and in decibel form.
        gate.thresholdGain.store (gain, std::memory_order_relaxed);
        gate.thresholdDb.store (decibels, std::memory_order_relaxed);
    }
}

void AmpEngine::setBandGain (ToneStack::Band band, float gain) noexcept
{
    toneStack.setTargetGain (band, gain);
}

void AmpEngine::designFocus (float peakGain, float shelfGain, double sampleRate) noexcept
{
    // This only publishes the design; applyPendingDesigns recomputes the coefficients at the start
    // of the next process.
    focusPeakDesign.publish ({ static_cast<float> (sampleRate), peakGain });
    focusShelfDesign.publish ({ static_cast<float> (sampleRate), shelfGain });
}

void AmpEngine::designDepth (float shelfGain, double sampleRate) noexcept
{
    depthShelfDesign.publish ({ static_cast<float> (sampleRate), shelfGain });
}

void AmpEngine::applyPendingDesigns() noexcept
{
    // Assigning an array of the same order reuses the coefficient object's storage.
    if (const auto design = focusPeakDesign.load(); design != appliedFocusPeak)
    {
        *focusPeak.state = ArrayCoefficients::makePeakFilter (design.sampleRate, focusPeakFrequency, focusQ, design.gain);
        // Remembering the applied design means an unchanged design costs one comparison per block.
        appliedFocusPeak = design;
    }

    if (const auto design = focusShelfDesign.load(); design != appliedFocusShelf)
    {
        *focusShelf.state = ArrayCoefficients::makeHighShelf (design.sampleRate, focusShelfFrequency, focusQ, design.gain);
        appliedFocusShelf = design;
    }

    if (const auto design = depthShelfDesign.load(); design != appliedDepthShelf)
    {
        *depthShelf.state = ArrayCoefficients::makeLowShelf (design.sampleRate, depthShelfFrequency, depthQ, design.gain);
        appliedDepthShelf = design;
    }
}

void AmpEngine::applyGain (juce::AudioBuffer<float>& buffer, int numChannels, float gain) noexcept
{
    for (int channel = 0; channel < numChannels; ++channel)
        buffer.applyGain (channel, 0, buffer.getNumSamples(), gain);
}

float AmpEngine::shape (float sample) noexcept
{
    // The casts fix the rounding of each step; the curve's values depend on them.
    auto a = sample * 32.0f;

    // a is clamped to ±0.03, so every sample beyond ±0.0009375 gives the same output as that
    // limit.
    if (static_cast<double> (a) > 0.03)
        a = static_cast<float> (0.03);
    if (static_cast<double> (a) < -0.03)
        a = static_cast<float> (-0.03);

    const auto square = a * a;
    const auto numerator = 1.513e-05 - 0.003559 * static_cast<double> (a);
    const auto denominator = (0.001491 * static_cast<double> (a) + static_cast<double> (square)) + 0.001427;
    const auto quotient = static_cast<float> (numerator / denominator);
    // Worked values: a = 0 gives 1.513e-05 / 0.001427 ≈ 0.0106027, which the offset cancels to
    // about 0. a = 0.03 gives about −0.049 and a = −0.03 about +0.043, so the curve inverts
    // polarity and is not symmetric.
    return static_cast<float> (static_cast<double> (quotient) - 0.01060266);
}

float AmpEngine::softClip (float sample, float k) noexcept
{
    // The input is clamped to ±1, where the output is ±1 for any k ≥ 0. k = 0 leaves samples
    // unchanged, and k = 1 maps 0.5 to about 0.667.
    const auto c = juce::jlimit (-1.0f, 1.0f, sample);
    return ((k + 1.0f) * c) / (std::abs (c) * k + 1.0f);
}

void AmpEngine::shapeOversampled (int numChannels) noexcept
{
    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = oversampledBlock.getChannelPointer (static_cast<size_t> (channel));

        // This runs over the oversampled block, so the curve is applied at the raised rate before
        // filtering back down.
        for (size_t i = 0; i < oversampledBlock.getNumSamples(); ++i)
            samples[i] = shape (samples[i]);
    }
}

void AmpEngine::runMasterStage (juce::AudioBuffer<float>& buffer, int numChannels, float master) noexcept
{
    // Below 5 the master is a plain gain of a fifth of its value, so 2.5 gives 0.5. From 5 up,
    // master does not scale the level at all; the signal is only soft-clipped with softClipFactor.
    if (master < 5.0f)
    {
        applyGain (buffer, numChannels, static_cast<float> (static_cast<double> (master) * 0.2));
        return;
    }

    const auto k = softClipFactor.load (std::memory_order_relaxed);

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
            samples[i] = softClip (samples[i], k);
    }
}

void AmpEngine::runAmplifier (juce::AudioBuffer<float>& buffer, int numChannels, float master, int stomp) noexcept
{
    // A view over the buffer's first numChannels channels, shared by every in-place stage below.
    juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), static_cast<size_t> (numChannels),
                                        static_cast<size_t> (buffer.getNumSamples()));
    juce::dsp::ProcessContextReplacing<float> context (block);

    applyGain (buffer, numChannels, driveGain.load (std::memory_order_relaxed));

    // Any non-zero stomp runs the stomp convolution and a boost of 5.3 ahead of the
    // pre-convolution.
    if (stomp != 0)
    {
        stompConvolution.process (context);
        applyGain (buffer, numChannels, stompGain);
    }

    preConvolution.process (context);

    // Upsampling returns a block owned by the oversampler, and downsampling writes the shaped
    // result back into the buffer's block.
    oversampledBlock = oversampling->processSamplesUp (block);
    shapeOversampled (numChannels);
    oversampling->processSamplesDown (block);

    postConvolution.process (context);
    // A fixed gain of 66.66 after the post-convolution, ahead of the tone controls.
    applyGain (buffer, numChannels, postAmplifierGain);

    toneStack.process (buffer.getArrayOfWritePointers(), buffer.getNumSamples(), numChannels);

    focusPeak.process (context);
    focusShelf.process (context);
    depthShelf.process (context);

    runMasterStage (buffer, numChannels, master);
}

void AmpEngine::process (juce::AudioBuffer<float>& buffer, int power, float master, float cabEnabled, int stomp)
{
    // Never hand a stage more channels than it was prepared or built for; the convolutions,
    // gates and tone stack handle two at most, and any further channel is left alone.
    const auto numChannels = std::min ({ buffer.getNumChannels(), static_cast<int> (processSpec.numChannels),
                                         getOversamplingChannels(), maximumChannels });

    // There is nothing to do for a buffer with no channels or samples, or when any channel limit
    // above is zero.
    if (numChannels <= 0 || buffer.getNumSamples() <= 0)
        return;

    jassert (buffer.getNumSamples() <= static_cast<int> (processSpec.maximumBlockSize));

    // A cabinet posted since the last block goes in before any audio reaches it, as do filter
    // designs published since then.
    installPostedCabinet();
    applyPendingDesigns();

    // Each gate keeps its own state for one channel, and the second gate runs only when there are
    // two channels.
    gates[0].process (buffer, 0);
    if (numChannels > 1)
        gates[1].process (buffer, 1);

    applyGain (buffer, numChannels, inputGain.load (std::memory_order_relaxed));

    if (power != 0)
        runAmplifier (buffer, numChannels, master, stomp);

    // Only exactly 1 turns the cabinet on; any other value takes the fixed cut below.
    if (cabEnabled == 1.0f)
    {
        juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), static_cast<size_t> (numChannels),
                                            static_cast<size_t> (buffer.getNumSamples()));
        cabConvolution.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
    else
    {
        applyGain (buffer, numChannels, cabinetOffGain);
    }

    // Output gain applies whether or not power or the cabinet is on.
    applyGain (buffer, numChannels, outputGain.load (std::memory_order_relaxed));
}
