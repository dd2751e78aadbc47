#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// The chunks of a RIFF WAVE (or RF64) file in the order the framework's WAV reader visits them:
// from the first chunk after "WAVE" (and "ds64"), each header followed to the next, until the
// end the RIFF header states or the end of the bytes. Checks of what the reader will do with a
// file look at the chunks it actually visits, not at bytes that merely look like a header.
class WavChunks
{
public:
    struct Chunk
    {
        juce::uint32 type; // the four characters, as the first byte in the low bits
        juce::int64 start; // offset of the chunk's data, after its eight-byte header
        juce::int64 length; // as declared, which may run past the end of the bytes
    };

    // Visits nothing for bytes that are no RIFF or RF64 WAVE file.
    static void forEach (const void* data, size_t numBytes, const std::function<void (const Chunk&)>& visit);

    // The file the framework's WAV reader is given in place of the bytes: their RIFF or RF64
    // header (an RF64 file's "ds64" chunk with it), then every format chunk the reader visits
    // and the last data chunk it visits, in the order it visits them, each with as much of
    // itself as the bytes hold. The reader takes the same format and samples from it as from the
    // bytes, and never sees a chunk it would parse for metadata. Empty for bytes that are no
    // RIFF or RF64 WAVE file.
    static juce::MemoryBlock soundOnly (const void* data, size_t numBytes);

    static constexpr juce::uint32 typeOf (const char* name) noexcept
    {
        return static_cast<juce::uint32> (static_cast<unsigned char> (name[0]))
             | static_cast<juce::uint32> (static_cast<unsigned char> (name[1])) << 8
             | static_cast<juce::uint32> (static_cast<unsigned char> (name[2])) << 16
             | static_cast<juce::uint32> (static_cast<unsigned char> (name[3])) << 24;
    }
};
