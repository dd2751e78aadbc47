#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// What a cabinet response must be before it may replace the current one. Responses come from
// anywhere on a user's disk or out of a stored state, so nothing in them is trusted: a file
// that cannot be read as audio, or holds samples that are no finite numbers, is refused whole
// and the current cabinet stays. Anything else plays, whatever its size, rate or channel count.
namespace ResponseCheck
{
// The framework's readers move whole frames through a working buffer of this size and never
// finish reading a larger frame.
inline constexpr juce::int64 largestReadableFrameBytes = 480 * 3 * 4;

// The highest rate a WAV header can state. A response is resampled from its own rate, and a
// resampler reads as many source frames per output sample as the rates' ratio, so a rate
// beyond any a file format holds is refused rather than resampled.
inline constexpr double highestSampleRate = 2147483647.0;

// Whether the framework's readers may see the bytes at all. Its WAV reader divides the byte
// rate by the sample rate when a format chunk claims samples of more than 64 bits, and a rate
// of -1 with the lowest byte rate traps the processor before any check of the reader's results
// can run. The format chunks reach the reader as they are, so this is looked for in each one
// the reader visits; the same bytes inside a comment or among the samples do no harm.
bool mayBeParsed (const void* data, size_t numBytes);

// How many of the leading bytes count as the file. An AIFF file ends before an instrument chunk
// that runs past the end of the bytes, or a marker or comment chunk that counts more entries
// than it holds. The framework's reader never sees these chunks (it is given the file
// WavChunks::soundOnly or AiffChunks::soundOnly rebuilds), but where such a damaged chunk lies
// before a later sound chunk, this is what keeps the sound chunk before it the one that plays.
// WAV files count whole.
size_t readableBytes (const void* data, size_t numBytes);

// At least one channel, 8-, 16-, 24- or 32-bit samples in frames the reader can read, and a
// finite, positive sample rate no higher than highestSampleRate.
bool hasUsableFormat (const juce::AudioFormatReader& reader);

// The frames the source actually holds: those its header declares, but no more than its bytes
// carry. Files written through a pipe declare a placeholder size, and truncated files declare
// what they lost.
juce::int64 framesPresent (const juce::AudioFormatReader& reader, const void* data, size_t numBytes);

// Every sample finite.
bool hasUsableSamples (const juce::AudioBuffer<float>& response);
} // namespace ResponseCheck
