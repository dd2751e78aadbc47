#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// What a cabinet response must be before it may replace the current one. Responses come from
// anywhere on a user's disk or out of a stored state, so nothing in them is trusted: a file
// that fails a check is refused whole and the current cabinet stays.
namespace ResponseCheck
{
// A header that claims a rate outside this range is damaged: no cabinet is recorded at a few
// hertz or at megahertz rates, and resampling from such a rate costs time and memory out of all
// proportion to a response.
inline constexpr double minimumSampleRate = 8000.0;
inline constexpr double maximumSampleRate = 768000.0;

// A twenty-second stereo response in 32-bit floats at 96 kHz still fits. The bytes of a
// chosen file travel in every saved state, so a larger one is refused.
inline constexpr juce::int64 maximumSourceBytes = 16 * 1024 * 1024;

// A million times full scale: no recording comes near it, and it keeps the single-precision
// resampling and the energy sums of normalisation far from overflowing.
inline constexpr float maximumPeak = 1.0e6f;

// Whether the framework's readers may see the bytes at all. Its WAV reader divides the byte
// rate by the sample rate when a header claims samples of more than 64 bits, and a rate of -1
// with the lowest byte rate traps the processor before any check of the reader's results can
// run. The two fields lie next to each other in a header, so bytes holding that pair anywhere
// are refused: among 32-bit float samples its first half is a NaN, refused anyway, and among
// integer samples the pair is vanishingly unlikely.
bool mayBeParsed (const void* data, size_t numBytes);

// One or two channels of 8-, 16-, 24- or 32-bit samples, at least one frame, a sample rate in
// range, a source of at most maximumSourceBytes, and no more sample data declared than the
// source holds.
bool hasUsableFormat (const juce::AudioFormatReader& reader, juce::int64 sourceBytes);

// Every sample finite and within maximumPeak.
bool hasUsableSamples (const juce::AudioBuffer<float>& response);
} // namespace ResponseCheck
