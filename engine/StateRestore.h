#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// What restoring a state block applies, read from the block and the current state alone: no
// parameter, cabinet or engine is touched, so a block can be read, and tried, without them.
// A block that holds no state leaves the current tree standing, and the routing, oversampling
// and cabinet are then taken again from it.
struct StateRestore
{
    // The tree that replaces the current state, each parameter entry brought into its range;
    // none when the block holds no state.
    std::optional<juce::ValueTree> state;

    // From the tree that stands after the restore, brought into the ranges the program offers.
    int routingMode = 0;
    int oversamplingIndex = 0;

    // The WAV bytes the cabinet loads; none keeps the cabinet that plays.
    std::optional<juce::MemoryBlock> cabinet;

    // `parameters` is only read: its state, and each parameter's range.
    static StateRestore read (const void* data, int sizeInBytes, const juce::AudioProcessorValueTreeState& parameters);
};
