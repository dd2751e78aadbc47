/*
 * Gives tests two shortcuts: setting a parameter in its own units, converted to the normalised
 * value hosts send, and running one block with empty MIDI, returning the processed copy.
 */
#pragma once

#include "TestSignals.h"
#include "TolvernAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>


namespace testing_support
{
inline void setParameter (TolvernAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

inline juce::AudioBuffer<float> processed (TolvernAudioProcessor& processor, juce::AudioBuffer<float> buffer)
{
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    return buffer;
}
} // namespace testing_support
