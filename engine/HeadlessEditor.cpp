/*
 * Gives the processor JUCE's generic editor, which lists its parameters as plain controls.
 */
#include "TolvernAudioProcessor.h"

juce::AudioProcessorEditor* TolvernAudioProcessor::createEditor()
{
    // The host takes ownership of the returned editor and deletes it.
    return new juce::GenericAudioProcessorEditor (*this);
}
