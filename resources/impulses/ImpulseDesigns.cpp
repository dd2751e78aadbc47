/*
 * Builds the built-in responses by stacking sections in a FilterChain and taking its impulse
 * response. Each response is then faded past fadeStart and scaled to a fixed peak. The amplifier
 * and stomp designs use fixed chains at the amplifier rate and finish at floatPeak. A cabinet
 * response chains its cabinet, microphone and placement sections at the cabinet rate, adds one
 * reflection and finishes at pcmPeak.
 */
#include "ImpulseDesigns.h"

#include "Biquad.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;
// floatPeak is the target peak of the float32 files and pcmPeak that of the 24-bit cabinet files.
constexpr double floatPeak = 0.5;
constexpr double pcmPeak = 0.9;
// 1 / sqrt(2), the Q of a second-order Butterworth section.
constexpr double butterworthQ = 0.7071067811865476;

// The engine keeps only the first 512 samples at its processing rate. What still rings well past
// that is faded out, so the rest of each file is silence rather than a residue nobody hears.
constexpr int fadeStart = 768;
// Between these samples the gain falls along a raised cosine; from fadeEnd onward every sample is
// zero.
constexpr int fadeEnd = 2048;

void addReflection (std::vector<double>& signal, int delay, double gain)
{
    // Walking backwards means signal[i - delay] has not been changed yet. The result is one echo,
    // x[i] + gain * x[i - delay], not a recursive comb. A delay at or past the size changes
    // nothing.
    for (auto i = signal.size(); i-- > static_cast<std::size_t> (delay);)
        signal[i] += gain * signal[i - static_cast<std::size_t> (delay)];
}

void fadeOutTail (std::vector<double>& signal)
{
    for (std::size_t i = fadeStart; i < signal.size(); ++i)
    {
        // The position is clamped at 1, so cos(pi) makes the factor 0. At i = 1408 the position is
        // 0.5 and the factor is 0.5.
        const auto position = std::min (1.0, static_cast<double> (i - fadeStart) / (fadeEnd - fadeStart));
        signal[i] *= 0.5 * (1.0 + std::cos (pi * position));
    }
}

void normalisePeak (std::vector<double>& signal, double peak)
{
    double largest = 0.0;
    for (const auto sample : signal)
        largest = std::max (largest, std::abs (sample));
    // An all-zero signal is left unchanged rather than divided by zero.
    if (largest > 0.0)
        for (auto& sample : signal)
            sample *= peak / largest;
}

std::vector<double> finished (std::vector<double> signal, double peak)
{
    // The fade runs first, so the peak is measured on the signal as it will be written.
    fadeOutTail (signal);
    normalisePeak (signal, peak);
    return signal;
}
} // namespace

std::vector<double> preAmplifierResponse()
{
    constexpr double rate = ampResponseSampleRate;
    FilterChain chain;
    // An order-2 Butterworth is one section with Q 0.7071.
    chain.addButterworthHighPass (rate, 100.0, 2)
        .add (Biquad::peak (rate, 1600.0, 0.8, 5.0))
        .add (Biquad::lowShelf (rate, 250.0, 0.7, -2.0))
        .add (Biquad::lowPass (rate, 11000.0, 0.707));
    return finished (chain.impulseResponse (ampResponseFrames, 0), floatPeak);
}

std::vector<double> postAmplifierResponse()
{
    constexpr double rate = ampResponseSampleRate;
    FilterChain chain;
    chain.addButterworthHighPass (rate, 60.0, 2)
        .add (Biquad::peak (rate, 300.0, 0.6, 4.5))
        .add (Biquad::peak (rate, 3000.0, 1.0, -2.0))
        .addButterworthLowPass (rate, 6000.0, 4);
    return finished (chain.impulseResponse (ampResponseFrames, 0), floatPeak);
}

std::vector<double> stompResponse()
{
    constexpr double rate = ampResponseSampleRate;
    FilterChain chain;
    chain.addButterworthHighPass (rate, 180.0, 2)
        .add (Biquad::peak (rate, 850.0, 0.9, 9.0))
        .add (Biquad::lowPass (rate, 4500.0, 0.6));
    return finished (chain.impulseResponse (stompResponseFrames, 0), floatPeak);
}

namespace
{
// The low cut is two identical Butterworth sections rather than one 4th-order Butterworth: as
// steep, but it rings less, so a bass-heavy capture still fits the engine's window.
FilterChain& addSpeakerCabinet (FilterChain& chain, const SpeakerCabinet& c)
{
    // The body bump uses a fixed Q of 0.8. The sixth-order low-pass adds three sections.
    constexpr double rate = cabinetSampleRate;
    return chain.add (Biquad::highPass (rate, c.highPassHz, butterworthQ))
        .add (Biquad::highPass (rate, c.highPassHz, butterworthQ))
        .add (Biquad::peak (rate, c.resonanceHz, c.resonanceQ, c.resonanceGainDb))
        .add (Biquad::peak (rate, c.bodyHz, 0.8, c.bodyGainDb))
        .add (Biquad::peak (rate, c.breakUpHz, c.breakUpQ, c.breakUpGainDb))
        .addButterworthLowPass (rate, c.lowPassHz, 6);
}

FilterChain& addMicrophone (FilterChain& chain, const Microphone& m)
{
    constexpr double rate = cabinetSampleRate;
    return chain.add (Biquad::lowShelf (rate, 200.0, 0.7, m.proximityDb))
        .add (Biquad::peak (rate, m.midHz, m.midQ, m.midGainDb))
        .add (Biquad::peak (rate, m.presenceHz, m.presenceQ, m.presenceGainDb))
        .add (Biquad::highShelf (rate, 3000.0, 0.7, m.trebleTiltDb));
}

FilterChain& addPlacement (FilterChain& chain, const MicrophonePlacement& p)
{
    constexpr double rate = cabinetSampleRate;
    return chain.add (Biquad::highShelf (rate, 2000.0, 0.7, p.offAxisDb))
        .add (Biquad::lowShelf (rate, 250.0, 0.7, p.distanceBassDb));
}

} // namespace

// The reflection is added after filtering, so it echoes the delayed and voiced response. A
// 30-sample delay at 48000 Hz puts the comb's notches 1600 Hz apart.
std::vector<double> cabinetResponse (const CabinetVoicing& v)
{
    FilterChain chain;
    addSpeakerCabinet (chain, v.cabinet);
    addMicrophone (chain, v.microphone);
    addPlacement (chain, v.placement);
    auto response = chain.impulseResponse (v.numFrames, v.placement.onsetDelay);
    addReflection (response, v.placement.reflectionDelay, v.placement.reflectionGain);
    return finished (std::move (response), pcmPeak);
}
