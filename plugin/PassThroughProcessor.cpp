/*
 * Audio passes through unchanged: only output channels that have no matching input channel are
 * cleared, and the plug-in reports the product name as its own.
 */
#include "PassThroughProcessor.h"

#include "ProductInfo.h"

const juce::String PassThroughProcessor::getName() const
{
    return vexla::productName;
}

void PassThroughProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PassThroughProcessor();
}
