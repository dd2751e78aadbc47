#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The embedded responses as the tests see them, with the format each one must have.
enum class ImpulseKind
{
    ampResponse,
    stomp,
    longCabinet,
    shortCabinet
};

struct EmbeddedImpulse
{
    std::string name; // the resource name, e.g. "OMGDEF_wav"
    const char* data;
    int size;
    ImpulseKind kind;

    std::string fileName() const; // e.g. "OMGDEF.wav"
    bool isCabinet() const { return kind == ImpulseKind::longCabinet || kind == ImpulseKind::shortCabinet; }
};

// Lets test output name the resource instead of dumping its bytes.
inline void PrintTo (const EmbeddedImpulse& impulse, std::ostream* out)
{
    *out << impulse.name;
}

struct ExpectedFormat
{
    int formatCode;
    int numChannels;
    int sampleRate;
    int bitsPerSample;
    int numFrames;
    int totalBytes;
};

ExpectedFormat expectedFormatFor (ImpulseKind kind);

// All fifteen: pre-amplifier, post-amplifier, stomp, then the cabinets in menu order.
const std::vector<EmbeddedImpulse>& allEmbeddedImpulses();
std::vector<EmbeddedImpulse> embeddedCabinets();
const EmbeddedImpulse& embeddedImpulse (const std::string& name);

std::unique_ptr<juce::AudioFormatReader> readerFor (const EmbeddedImpulse& impulse);

// Every channel of the file as read by the framework's WAV reader.
juce::AudioBuffer<float> decode (const EmbeddedImpulse& impulse);

struct RiffChunk
{
    std::string id;
    std::size_t bodyOffset;
    std::uint32_t bodySize;
};

// The top-level chunks after "RIFF"/"WAVE", walked by their size fields (odd bodies padded).
std::vector<RiffChunk> topLevelChunks (const EmbeddedImpulse& impulse);

std::uint32_t readU32 (const char* data, std::size_t offset);
std::uint16_t readU16 (const char* data, std::size_t offset);
