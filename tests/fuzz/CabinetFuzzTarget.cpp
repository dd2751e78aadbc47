// Loads a cabinet response from the input's bytes and from a file holding them, then plays
// through the cabinet at two processing rates. Whatever the bytes held, the output stays
// finite: a response the engine refuses leaves the previous cabinet in place.
#include "AmpEngine.h"
#include "FuzzChecks.h"

#include <juce_core/juce_core.h>

#include <cstdint>

#include <unistd.h>

using fuzz_support::require;

namespace
{
constexpr int blockSize = 128;

void playThroughCabinet (AmpEngine& engine, float sampleRate)
{
    engine.prepare (sampleRate, 2, blockSize);

    for (int block = 0; block < 4; ++block)
    {
        auto buffer = fuzz_support::playing (2, blockSize, sampleRate);
        engine.process (buffer, 0, 4.5f, 1.0f, 0);
        require (fuzz_support::allFinite (buffer), "the cabinet's output is finite");
    }
}

void playAtTwoRates (AmpEngine& engine)
{
    playThroughCabinet (engine, 44100.0f);
    playThroughCabinet (engine, 96000.0f);
}

// One engine lives for the whole run, since building one per input would leave little time
// for fuzzing; the neutral cabinet goes back in before each load.
struct Rig
{
    Rig()
    {
        engine.setGateThreshold (0.0f, -150.0f);
        require (resetCabinet(), "the neutral cabinet loads");
    }

    bool resetCabinet()
    {
        return engine.loadCabinet (neutral.getData(), neutral.getSize());
    }

    AmpEngine engine;
    const juce::MemoryBlock neutral = fuzz_support::neutralCabinetWav();
};

// A file of the process's own, removed again after each load.
juce::File scratchFile()
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory)
        .getChildFile ("vexla-fuzz-cabinet-" + juce::String (static_cast<int> (getpid())) + ".wav");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static auto& rig = *new Rig();

    rig.resetCabinet();
    rig.engine.loadCabinet (data, size);
    playAtTwoRates (rig.engine);

    rig.resetCabinet();
    const auto file = scratchFile();
    require (file.replaceWithData (data, size), "the scratch file can be written");
    rig.engine.loadCabinet (file);
    file.deleteFile();
    playAtTwoRates (rig.engine);

    return 0;
}
