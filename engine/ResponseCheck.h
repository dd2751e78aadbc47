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
// can run. Only the format chunks the reader visits are looked at, so the same bytes inside a
// comment or among the samples do no harm.
bool mayBeParsed (const void* data, size_t numBytes);

// How many of the leading bytes the reader is given. Its WAV reader copies some metadata
// chunks ("bext", "smpl", "inst", "cue ") whole into memory of the size they declare, and walks
// an associated-data list ("LIST" of type "adtl") to its declared end, forever when that lies
// past the end of the bytes. So where one of these declares more bytes than follow it (a
// truncated file, or a damaged one claiming gigabytes), the reader sees the file as ending
// before that chunk. Its AIFF reader does the same with an instrument chunk, and reads as many
// markers or comments as a chunk counts, whatever its length; an AIFF file ends for it before
// an instrument chunk that runs past the end, or a marker or comment chunk that counts more
// entries than it holds.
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
