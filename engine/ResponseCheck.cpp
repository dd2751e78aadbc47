#include "ResponseCheck.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ResponseCheck
{
namespace
{
bool hasSupportedSampleSize (const juce::AudioFormatReader& reader)
{
    const auto bits = reader.bitsPerSample;
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool declaresNoMoreThanItHolds (const juce::AudioFormatReader& reader, juce::int64 sourceBytes)
{
    // Every frame needs at least a byte, so the first comparison keeps the product in range.
    if (reader.lengthInSamples > sourceBytes)
        return false;

    const auto bytesPerFrame = static_cast<juce::int64> (reader.numChannels * reader.bitsPerSample / 8);
    return reader.lengthInSamples * bytesPerFrame <= sourceBytes;
}
} // namespace

bool mayBeParsed (const void* data, size_t numBytes)
{
    // A sample rate of -1 followed by a byte rate of -2^31, little-endian.
    constexpr unsigned char trap[] = { 0xff, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x80 };
    const auto* bytes = static_cast<const unsigned char*> (data);
    return std::search (bytes, bytes + numBytes, std::begin (trap), std::end (trap)) == bytes + numBytes;
}

bool hasUsableFormat (const juce::AudioFormatReader& reader, juce::int64 sourceBytes)
{
    const auto rate = reader.sampleRate;

    return (reader.numChannels == 1 || reader.numChannels == 2)
        && hasSupportedSampleSize (reader)
        && reader.lengthInSamples > 0
        && std::isfinite (rate) && rate >= minimumSampleRate && rate <= maximumSampleRate
        && sourceBytes > 0 && sourceBytes <= maximumSourceBytes
        && declaresNoMoreThanItHolds (reader, sourceBytes);
}

bool hasUsableSamples (const juce::AudioBuffer<float>& response)
{
    for (int channel = 0; channel < response.getNumChannels(); ++channel)
    {
        const auto* samples = response.getReadPointer (channel);

        for (int i = 0; i < response.getNumSamples(); ++i)
            if (! (std::abs (samples[i]) <= maximumPeak)) // NaN fails the comparison too
                return false;
    }

    return true;
}
} // namespace ResponseCheck
