#pragma once

#include "WavChunks.h"

// The chunks of an AIFF (or AIFF-C) file, at the places the framework's AIFF reader finds them:
// from the first chunk after the form type, each header followed to the next at an even offset,
// until the end the form's header states or the end of the bytes. The reader stops earlier
// after some chunks, so it visits at most these.
class AiffChunks
{
public:
    using Chunk = WavChunks::Chunk;

    // Visits nothing for bytes that are no AIFF or AIFF-C form.
    static void forEach (const void* data, size_t numBytes, const std::function<void (const Chunk&)>& visit);

    // The file the framework's AIFF reader is given in place of the bytes: a form of the same
    // type holding, for AIFF-C, a version chunk, then a common chunk and a sound chunk that give
    // the reader the channels, frame count, sample size, rate, byte order and sample kind, and
    // the samples, it takes from the chunks of the bytes it visits. The reader never sees a chunk
    // it would parse for metadata. Empty for bytes that are no AIFF or AIFF-C form, or where the
    // reader would find no sound chunk or no rate it reads.
    static juce::MemoryBlock soundOnly (const void* data, size_t numBytes);

    // A field of a chunk as the reader takes it: big-endian, zero where it runs past the bytes.
    static juce::uint32 bigEndianAt (const void* data, size_t numBytes, juce::int64 offset, int width) noexcept;
};
