/*
 * Holds the table of embedded responses the tests read, each with its resource name, bytes and
 * kind, and reaches that table by name, as the cabinets alone, through the framework's WAV reader,
 * or as top-level RIFF chunks walked by hand with little-endian readers. The table is built once,
 * on first use.
 */
#include "EmbeddedImpulses.h"

#include <VexlaImpulses.h>

#include <stdexcept>

// Drops the last four characters and adds ".wav", so "SCR_wav" becomes "SCR.wav"; every name must
// end in a four-character suffix.
std::string EmbeddedImpulse::fileName() const
{
    return name.substr (0, name.size() - 4) + ".wav";
}

ExpectedFormat expectedFormatFor (ImpulseKind kind)
{
    switch (kind)
    {
        case ImpulseKind::ampResponse: return { 3, 2, 44100, 32, 42365, 338996 };
        case ImpulseKind::stomp: return { 3, 1, 44100, 32, 22051, 88280 };
        case ImpulseKind::longCabinet: return { 1, 1, 48000, 24, 24001, 72080 };
        case ImpulseKind::shortCabinet: return { 1, 1, 48000, 24, 9601, 28880 };
    }
    return {};
}

// Stringises the resource for the name and pastes Size onto it for the byte count: (SCR_wav,
// stomp) gives { "SCR_wav", VexlaImpulses::SCR_wav, VexlaImpulses::SCR_wavSize, ImpulseKind::stomp
// }.
#define VEXLA_EMBEDDED(resource, kind) \
    EmbeddedImpulse { #resource, VexlaImpulses::resource, VexlaImpulses::resource##Size, ImpulseKind::kind }

const std::vector<EmbeddedImpulse>& allEmbeddedImpulses()
{
    static const std::vector<EmbeddedImpulse> impulses {
        VEXLA_EMBEDDED (OMGDEF_wav, ampResponse),
        VEXLA_EMBEDDED (OMGINF_wav, ampResponse),
        VEXLA_EMBEDDED (SCR_wav, stomp),
        VEXLA_EMBEDDED (Vavav412_V30MD42157_wav, longCabinet),
        VEXLA_EMBEDDED (EV412SM57D_wav, longCabinet),
        VEXLA_EMBEDDED (EV412SM57_wav, longCabinet),
        VEXLA_EMBEDDED (EXXL_MD421SM57_F_wav, longCabinet),
        VEXLA_EMBEDDED (EXXL_MD421SM57_wav, longCabinet),
        VEXLA_EMBEDDED (HDMC414_wav, shortCabinet),
        VEXLA_EMBEDDED (HDMMTR201_F_wav, shortCabinet),
        VEXLA_EMBEDDED (HDMVIN_R121_wav, shortCabinet),
        VEXLA_EMBEDDED (MSHS_44157_E5_wav, longCabinet),
        VEXLA_EMBEDDED (MSHW_44157_E1_wav, longCabinet),
        VEXLA_EMBEDDED (PVY_Sheff_M160RE20_wav, longCabinet),
        VEXLA_EMBEDDED (SLO412X12KAPI_R121_wav, shortCabinet),
    };
    return impulses;
}

#undef VEXLA_EMBEDDED

std::vector<EmbeddedImpulse> embeddedCabinets()
{
    std::vector<EmbeddedImpulse> cabinets;
    for (const auto& impulse : allEmbeddedImpulses())
        if (impulse.isCabinet())
            cabinets.push_back (impulse);
    return cabinets;
}

const EmbeddedImpulse& embeddedImpulse (const std::string& name)
{
    for (const auto& impulse : allEmbeddedImpulses())
        if (impulse.name == name)
            return impulse;
    // An unknown name throws, so a misspelt resource fails its test instead of reading another
    // impulse.
    throw std::invalid_argument ("no embedded impulse named " + name);
}

std::unique_ptr<juce::AudioFormatReader> readerFor (const EmbeddedImpulse& impulse)
{
    juce::WavAudioFormat wav;
    // The stream reads the embedded bytes in place; once released it belongs to the reader, which
    // also deletes it if the bytes do not open as WAV.
    auto stream = std::make_unique<juce::MemoryInputStream> (impulse.data, static_cast<size_t> (impulse.size), false);
    return std::unique_ptr<juce::AudioFormatReader> (wav.createReaderFor (stream.release(), true));
}

juce::AudioBuffer<float> decode (const EmbeddedImpulse& impulse)
{
    auto reader = readerFor (impulse);
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> buffer (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
    reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
    return buffer;
}

std::uint32_t readU32 (const char* data, std::size_t offset)
{
    std::uint32_t value = 0;
    // Little-endian: byte 3 is taken first and ends up most significant, so the bytes 01 02 03 04
    // give 0x04030201.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char> (data[offset + static_cast<std::size_t> (i)]);
    return value;
}

std::uint16_t readU16 (const char* data, std::size_t offset)
{
    return static_cast<std::uint16_t> (static_cast<unsigned char> (data[offset])
                                       | (static_cast<unsigned char> (data[offset + 1]) << 8));
}

std::vector<RiffChunk> topLevelChunks (const EmbeddedImpulse& impulse)
{
    std::vector<RiffChunk> chunks;
    const auto size = static_cast<std::size_t> (impulse.size);
    // Skips the twelve-byte RIFF header. A chunk at 12 with a 5-byte body puts the next one at 12
    // + 8 + 5 + 1 = 26, because a pad byte is added for odd sizes. A size that runs past the end
    // is still listed and ends the walk.
    std::size_t offset = 12;
    while (offset + 8 <= size)
    {
        const RiffChunk chunk { std::string (impulse.data + offset, 4), offset + 8, readU32 (impulse.data, offset + 4) };
        chunks.push_back (chunk);
        offset = chunk.bodyOffset + chunk.bodySize + (chunk.bodySize & 1u);
    }
    return chunks;
}
