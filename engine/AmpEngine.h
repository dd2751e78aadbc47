#pragma once

#include "FilterDesignCell.h"
#include "ImpulseResponse.h"
#include "NoiseGate.h"
#include "ResponseHandOver.h"
#include "ToneStack.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// The amplifier: gates, gains, stomp, pre-amplifier response, oversampled waveshaper,
// post-amplifier response, tone stack, focus and depth filters, master stage, cabinet and
// output gain, run in place on a buffer.
//
// Hand-over between threads:
// - Structural changes (prepare, setOversampling, and a caller's own changes that must land
//   together with them, such as the processor's routing) hold the structure lock. The audio
//   thread only try-locks it (tryLockForProcessing) for the whole of a block; a block that finds
//   it taken is output as silence, so the engine never runs half prepared and nothing it can
//   reach is freed under it.
// - Every call into a convolution is made under that lock, by a preparation or by the audio
//   thread's block: a convolution's load requests, its processing and the loader queue its four
//   share push to queues the framework does not synchronise.
// - Cabinet loads never take the structure lock. The calling thread decodes the file and makes
//   the response for the processing rate, then posts it (ResponseHandOver); the audio thread
//   hands it to the cabinet convolution at the start of its next block, and the convolution
//   builds its engine on the loader thread and crossfades to it. A preparation at a new rate
//   makes every response again from its source, and a load that finds the rate changed while
//   it made its response makes it again.
// - The laws never touch what the audio thread iterates: gains, thresholds and band targets
//   are single atomics, and each focus or depth design travels as one atomic pair (sample
//   rate, gain) from which the audio thread designs the coefficients in place at the start
//   of its next block, so a filter never runs with half of two coefficient sets.
class AmpEngine
{
public:
    AmpEngine();
    ~AmpEngine();

    using StructureLock = std::unique_lock<std::recursive_mutex>;

    // For threads other than the audio thread: waits until the current block has finished.
    StructureLock lockStructure();
    // For the audio thread: never waits.
    StructureLock tryLockForProcessing();

    // What a preparation may ask for: rates from the lowest at which every response is made
    // exactly up to the highest that audio interfaces offer, and blocks of one sample up to what
    // a host renders at once (longer blocks are the processor's to split). The engine is never
    // prepared for anything else: a rate of zero or infinity would make a response for ever, one
    // below zero or no number at all would leave filter states that are no numbers, a block of no
    // samples divides by zero, and figures far beyond the bounds take seconds and gigabytes to
    // prepare for.
    static constexpr double lowestSampleRate = ImpulseResponse::lowestExactRate;
    static constexpr double highestSampleRate = 768000.0;
    static constexpr int largestBlockSize = 65536;
    static bool servesSampleRate (double sampleRate) noexcept;
    static bool servesBlockSize (int maxBlockSize) noexcept;

    // Only for figures the engine serves.
    void prepare (float sampleRate, int numChannels, int maxBlockSize);
    void setOversampling (int numChannels, int factorIndex, int maxBlockSize);

    // Loads a cabinet response from a WAV file's bytes or from the file itself, decoded and made
    // for the processing rate on the calling thread, and heard after the audio thread's next
    // block has handed it over and the convolution has crossfaded to it. A response that fails
    // the checks of ResponseCheck is refused and the current cabinet stays. Returns whether it
    // was taken.
    bool loadCabinet (const void* wavData, size_t numBytes);
    bool loadCabinet (const juce::File& wavFile);

    // A seam for tests: called on the loading thread by every cabinet load between making its
    // response and posting it, where a test holds a load to race it against a preparation. Set
    // before loading; empty in the program. The audio thread never reaches it.
    std::function<void()> beforePostingCabinet;

    // A cabinet file's bytes, for a caller that keeps them as well; nothing when the file cannot
    // be read.
    static std::optional<juce::MemoryBlock> readCabinetFile (const juce::File& wavFile);

    void process (juce::AudioBuffer<float>& buffer, int power, float master, float cabEnabled, int stomp);

    // Law outputs; wait-free for any thread.
    void setGateThreshold (float gain, float decibels) noexcept;
    void setBandGain (ToneStack::Band band, float gain) noexcept;
    void designFocus (float peakGain, float shelfGain, double sampleRate) noexcept;
    void designDepth (float shelfGain, double sampleRate) noexcept;

    std::atomic<float> driveGain { 1.0f };
    std::atomic<float> inputGain { 1.0f };
    std::atomic<float> outputGain { 1.0f };
    std::atomic<float> softClipFactor { 0.0f };

    // The waveshaper and the master stage's soft clip for one sample.
    static float shape (float sample) noexcept;
    static float softClip (float sample, float k) noexcept;

    // Oversampling choices are indices of powers of two: 0 runs at the processing rate, 3 at eight times it.
    static constexpr int defaultOversamplingIndex = 2;
    static constexpr int maximumOversamplingIndex = 3;

    static constexpr int responseLength = 512;
    static constexpr float focusPeakFrequency = 72.0f;
    static constexpr float focusShelfFrequency = 2000.0f;
    static constexpr float focusQ = 1.0f;
    static constexpr float depthShelfFrequency = 180.0f;
    static constexpr float depthQ = 0.3f;

    // Read-only views for the processor and for inspection.
    const juce::dsp::ProcessSpec& getProcessSpec() const noexcept { return processSpec; }
    int getOversamplingChannels() const noexcept;
    int getOversamplingFactor() const noexcept;
    const NoiseGate& getGate (int channel) const noexcept { return gates[static_cast<size_t> (channel)]; }
    const ToneStack& getToneStack() const noexcept { return toneStack; }

    using FilterCoefficients = juce::dsp::IIR::Coefficients<float>;
    const FilterCoefficients& getFocusPeakCoefficients() const noexcept { return *focusPeak.state; }
    const FilterCoefficients& getFocusShelfCoefficients() const noexcept { return *focusShelf.state; }
    const FilterCoefficients& getDepthShelfCoefficients() const noexcept { return *depthShelf.state; }

private:
    using Duplicator = juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<float>, FilterCoefficients>;

    void applyPendingDesigns() noexcept;
    void applyGain (juce::AudioBuffer<float>& buffer, int numChannels, float gain) noexcept;
    void runAmplifier (juce::AudioBuffer<float>& buffer, int numChannels, float master, int stomp) noexcept;
    void shapeOversampled (int numChannels) noexcept;
    void runMasterStage (juce::AudioBuffer<float>& buffer, int numChannels, float master) noexcept;
    void loadEveryResponse();
    void loadResponsesForPreparedRate();
    void installPostedCabinet();
    double rateOfResponses();

    std::recursive_mutex structureMutex;

    // The four convolutions load on one thread, which polls for work; it outlives them.
    juce::dsp::ConvolutionMessageQueue loaderQueue;

    juce::dsp::Convolution preConvolution { loaderQueue };
    juce::dsp::Convolution postConvolution { loaderQueue };
    juce::dsp::Convolution cabConvolution { loaderQueue };
    ToneStack toneStack;
    std::array<NoiseGate, 2> gates;
    juce::dsp::ProcessSpec processSpec { 44100.0, 0, 0 };
    Duplicator focusPeak;
    Duplicator focusShelf;
    Duplicator depthShelf;
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampling;
    juce::dsp::Convolution stompConvolution { loaderQueue };
    juce::dsp::AudioBlock<float> oversampledBlock;

    // A zero sample rate marks "no design published yet": the constructor's flat filters stand.
    FilterDesignCell focusPeakDesign { {} };
    FilterDesignCell focusShelfDesign { {} };
    FilterDesignCell depthShelfDesign { {} };
    FilterDesignCell::Design appliedFocusPeak, appliedFocusShelf, appliedDepthShelf;

    // Guards the sources and the rate their responses are made for between cabinet loads and
    // preparations; the audio thread never takes it.
    std::mutex sourceMutex;

    // At their own rates, so that every preparation at a new rate makes them again.
    ImpulseResponse preResponse, postResponse, cabinetResponse, stompResponse;
    double responseRate = 44100.0;
    // The convolutions get their responses at the first preparation, not before: loads queued
    // earlier would be built on the loader thread while, or instead of, the preparation
    // building them.
    bool responsesGiven = false;

    ResponseHandOver postedCabinet;
};
