#pragma once

#include "AmpEngine.h"
#include "TestSignals.h"

#include <cmath>

namespace testing_support
{
// Sets the threshold the processor starts with, at which the gates leave every sample alone.
inline void switchGatesOff (AmpEngine& engine)
{
    engine.setGateThreshold (std::pow (10.0f, -150.0f / 20.0f), -150.0f);
}

// The impulse response of a prepared two-channel engine's cabinet stage, read back through its
// processing with the power off and the gates inactive.
inline juce::AudioBuffer<float> cabinetImpulseResponse (AmpEngine& engine, int blockSize, int numBlocks)
{
    switchGatesOff (engine);
    juce::AudioBuffer<float> response (2, blockSize * numBlocks);
    response.clear();
    response.setSample (0, 0, 1.0f);
    response.setSample (1, 0, 1.0f);

    processInBlocks (response, blockSize, [&] (juce::AudioBuffer<float>& block) { engine.process (block, 0, 4.5f, 1.0f, 0); });

    return response;
}
} // namespace testing_support
