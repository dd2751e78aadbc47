// Reads arbitrary bytes as a cabinet file into the frames its responses are made from, the
// stage every cabinet load passes before any response is made: the chunk walk, the format
// check, the frame count and the decode. Whatever the bytes held, a response that is read keeps
// one or two channels of at least one frame and no more frames than the bytes could carry, at a
// rate a response can be made from, every sample finite and no louder than the resampler works
// on, and reading the same bytes again keeps the same frames.
#include "AmpEngine.h"
#include "FuzzChecks.h"
#include "ImpulseResponse.h"
#include "ResponseCheck.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

using fuzz_support::require;

namespace
{
std::optional<ImpulseResponse> decode (const std::uint8_t* data, std::size_t size)
{
    return ImpulseResponse::decode (data, size, AmpEngine::responseLength);
}

bool sameFrames (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        if (std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel), sizeof (float) * static_cast<size_t> (a.getNumSamples())) != 0)
            return false;

    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto response = decode (data, size);
    if (! response.has_value())
        return 0;

    const auto& frames = response->getFramesKept();
    require (frames.getNumChannels() == 1 || frames.getNumChannels() == 2, "a response keeps one or two channels");
    require (frames.getNumSamples() > 0, "a response keeps at least one frame");
    require (static_cast<std::size_t> (frames.getNumSamples()) <= size, "a response keeps no more frames than the bytes carry");

    const auto rate = response->getSampleRate();
    require (std::isfinite (rate) && rate > 0.0 && rate <= ResponseCheck::highestSampleRate,
             "a response has a rate it can be resampled from");

    require (fuzz_support::allFinite (frames), "every kept sample is finite");
    for (int channel = 0; channel < frames.getNumChannels(); ++channel)
        require (frames.getMagnitude (channel, 0, frames.getNumSamples()) <= ImpulseResponse::loudestKeptSample,
                 "no kept sample is louder than the resampler works on");

    const auto again = decode (data, size);
    require (again.has_value() && sameFrames (again->getFramesKept(), frames), "reading the bytes again keeps the same frames");
    return 0;
}
