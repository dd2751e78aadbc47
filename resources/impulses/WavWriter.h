#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Encodes one mono response as a RIFF/WAVE file, copying it onto every channel.
// Layout: "RIFF" header, a 16-byte "fmt " chunk, "data" (padded to an even length), then a
// "LIST"/"INFO" chunk with a 24-byte body naming the generator.
class WavWriter
{
public:
    enum class SampleFormat
    {
        float32,
        pcm24
    };

    WavWriter (SampleFormat format, int numChannels, int sampleRate);

    std::vector<std::uint8_t> encode (const std::vector<double>& samples) const;

    // False when the file cannot be written completely.
    bool write (const std::string& path, const std::vector<double>& samples) const;

private:
    int bytesPerSample() const;
    void appendSample (std::vector<std::uint8_t>& bytes, double sample) const;

    SampleFormat format;
    int numChannels;
    int sampleRate;
};
