/*
 * The plugin's processor: it declares the parameters, turns each parameter change into engine
 * settings through the laws, and runs host blocks through the amp engine with the chosen routing.
 * Everything that changes the engine's structure takes the engine's structure lock: preparation,
 * the routing and oversampling choices, and a restore. The audio thread only tries that lock and
 * outputs silence when it cannot take it. Saving writes routing and oversampling into the tree
 * before copying it. Restoring reads the block through StateRestore, replaces the tree and then
 * applies cabinet, routing and oversampling to the engine, all under stateMutex.
 */
#include "TolvernAudioProcessor.h"

#include "ParameterIds.h"
#include "ParameterLaws.h"
#include "ProductInfo.h"
#include "StateBlock.h"
#include "StateRestore.h"
#include "StateTree.h"

#include <algorithm>

namespace
{
// These match the routing modes StateTree documents; mode 0, mono from the left input, needs no
// constant because processBlock reaches it by falling through.
constexpr int stereoRouting = 2;
constexpr int monoFromRight = 1;

// A float parameter with a plain linear range and no step size.
std::unique_ptr<juce::AudioParameterFloat> knob (const char* id, const char* name, float minimum, float maximum,
                                                 float defaultValue)
{
    return std::make_unique<juce::AudioParameterFloat> (id, name, juce::NormalisableRange<float> (minimum, maximum),
                                                        defaultValue);
}

std::unique_ptr<juce::AudioParameterInt> choice (const char* id, const char* name, int minimum, int maximum,
                                                 int defaultValue)
{
    return std::make_unique<juce::AudioParameterInt> (id, name, minimum, maximum, defaultValue);
}
} // namespace

// In and Out are in decibels and Gate in decibels down to -150, as parameterChanged passes them to
// the decibel and threshold laws; the other knobs run 0 to 10.
juce::AudioProcessorValueTreeState::ParameterLayout TolvernAudioProcessor::createParameterLayout()
{
    namespace Id = ParameterIds;
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (knob (Id::gain, "Gain", 0.0f, 10.0f, 7.5f),
                knob (Id::focus, "Focus", 0.0f, 10.0f, 0.0f),
                knob (Id::bass, "Bass", 0.0f, 10.0f, 5.0f),
                knob (Id::mid, "Mid", 0.0f, 10.0f, 5.0f),
                knob (Id::treble, "Treble", 0.0f, 10.0f, 5.0f),
                knob (Id::presence, "Presence", 0.0f, 10.0f, 5.0f),
                knob (Id::depth, "Depth", 0.0f, 10.0f, 5.0f),
                knob (Id::master, "Master", 0.0f, 10.0f, 4.5f),
                knob (Id::input, "In", -12.0f, 12.0f, 0.0f),
                knob (Id::output, "Out", -12.0f, 12.0f, 0.0f),
                choice (Id::cabinet, "Cab Enabled", 0, 1, 1),
                knob (Id::gate, "Gate", -150.0f, 0.0f, -150.0f),
                choice (Id::dirty, "---", 0, 100, 1),
                choice (Id::stomp, "Stomp", 0, 1, 0),
                choice (Id::power, "Power", 0, 1, 1));
    return layout;
}

TolvernAudioProcessor::TolvernAudioProcessor()
    : parameters (*this, nullptr, "PARAMS", createParameterLayout())
{
    namespace Id = ParameterIds;
    // Only these ids reach parameterChanged; stomp and the "---" choice get no listener, and
    // power, master, cabinet and stomp also reach the engine through the raw values read in every
    // block.
    for (auto* id : { Id::power, Id::gain, Id::focus, Id::bass, Id::mid, Id::treble, Id::presence, Id::depth,
                      Id::master, Id::input, Id::output, Id::cabinet, Id::gate })
        parameters.addParameterListener (id, this);

    // The tree notifies a law only on a change, so the engine starts with the laws' values
    // at the defaults; all other settings already match theirs.
    for (auto* id : { Id::gain, Id::gate })
        parameterChanged (id, parameters.getRawParameterValue (id)->load());

    // Cached so that processThroughEngine reads the atomics directly instead of looking each one
    // up by id.
    power = parameters.getRawParameterValue (Id::power);
    master = parameters.getRawParameterValue (Id::master);
    cabinet = parameters.getRawParameterValue (Id::cabinet);
    stomp = parameters.getRawParameterValue (Id::stomp);
}

TolvernAudioProcessor::~TolvernAudioProcessor() = default;

const juce::String TolvernAudioProcessor::getName() const { return vexla::productName; }
void TolvernAudioProcessor::releaseResources() {}
double TolvernAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool TolvernAudioProcessor::acceptsMidi() const { return false; }
bool TolvernAudioProcessor::producesMidi() const { return false; }
bool TolvernAudioProcessor::isMidiEffect() const { return false; }
bool TolvernAudioProcessor::hasEditor() const { return true; }
int TolvernAudioProcessor::getNumPrograms() { return 1; }
int TolvernAudioProcessor::getCurrentProgram() { return 0; }
void TolvernAudioProcessor::setCurrentProgram (int) {}
const juce::String TolvernAudioProcessor::getProgramName (int) { return {}; }
void TolvernAudioProcessor::changeProgramName (int, const juce::String&) {}

// Only stereo routing runs every output channel through the engine; both mono routings run one.
// For example, stereo with two outputs gives 2, and mono from the right gives 1.
int TolvernAudioProcessor::oversamplingChannelsFor (int routing) const noexcept
{
    return routing == stereoRouting ? currentNumChannels.load() : 1;
}

void TolvernAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // Held for the whole preparation; processBlock, which only tries this lock, outputs silence
    // meanwhile instead of running a half-prepared engine.
    const auto lock = ampEngine.lockStructure();

    // Longer blocks than the engine is prepared for play in pieces, so a host announcing huge
    // ones (an offline render) still plays, without buffers of gigabytes.
    maximumExpectedSamplesPerBlock = std::min (maximumExpectedSamplesPerBlock, AmpEngine::largestBlockSize);

    // A host's wrapper hands its figures on unchecked. Refused ones store nothing, so the stored
    // figures, and the filter designs the laws make from the stored rate, stay ones the engine
    // serves; and silence is the one output sure to be right for the blocks such a host sends.
    preparationRefused = ! AmpEngine::servesSampleRate (sampleRate)
                         || ! AmpEngine::servesBlockSize (maximumExpectedSamplesPerBlock);
    if (preparationRefused)
        return;

    currentBlockSize = maximumExpectedSamplesPerBlock;
    currentNumChannels = getTotalNumOutputChannels();
    // The rate is stored after rounding through float, so the filters parameterChanged later
    // designs from currentSampleRate use the very rate the engine was prepared with.
    const auto rate = static_cast<float> (sampleRate);
    currentSampleRate = static_cast<double> (rate);

    // A restore before the first preparation can have built the oversampling object for fewer
    // channels than the stereo routing now needs.
    const auto channels = oversamplingChannelsFor (routingMode);
    // An oversampling object that already has enough channels is kept as it is.
    if (ampEngine.getOversamplingChannels() < channels)
        ampEngine.setOversampling (channels, oversamplingIndex, maximumExpectedSamplesPerBlock);

    ampEngine.prepare (rate, channels, maximumExpectedSamplesPerBlock);
}

void TolvernAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    const auto numSamples = buffer.getNumSamples();

    // Output channels with no input behind them hold whatever the host left there. For example,
    // with one input and two outputs, channel 1 is cleared before any processing.
    for (auto channel = getTotalNumInputChannels();
         channel < std::min (getTotalNumOutputChannels(), buffer.getNumChannels()); ++channel)
        buffer.clear (channel, 0, numSamples);

    // A try, never a wait: while the message thread re-prepares the engine, the block comes out
    // silent and the audio thread never blocks.
    const auto lock = ampEngine.tryLockForProcessing();
    if (! lock.owns_lock() || preparationRefused)
    {
        buffer.clear();
        return;
    }

    const auto routing = routingMode.load();

    if (buffer.getNumChannels() < 1)
        return;

    // A one-channel buffer takes the mono path as if it were the left input.
    if (buffer.getNumChannels() == 1 || routing == stereoRouting)
    {
        processThroughEngine (buffer);
        return;
    }

    // The right input is copied over the left, so the mono path, which reads channel 0, gets it.
    if (routing == monoFromRight)
        buffer.copyFrom (0, 0, buffer, 1, 0, numSamples);

    // A view onto the host's first channel, with no copy; the processed channel 0 is then copied
    // to channel 1, so both outputs carry the mono result.
    monoBuffer.setDataToReferTo (buffer.getArrayOfWritePointers(), 1, numSamples);
    processThroughEngine (monoBuffer);
    buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
}

// The four settings are read once per host block, so every piece of a split block plays with the
// same values.
void TolvernAudioProcessor::processThroughEngine (juce::AudioBuffer<float>& target)
{
    const auto powerOn = static_cast<int> (power->load (std::memory_order_relaxed));
    const auto masterValue = master->load (std::memory_order_relaxed);
    const auto cabinetValue = cabinet->load (std::memory_order_relaxed);
    const auto stompOn = static_cast<int> (stomp->load (std::memory_order_relaxed));

    const auto numSamples = target.getNumSamples();
    // The size the engine was last prepared for. For example, with 512 and a 1300-sample block,
    // the pieces are 512, 512 and 276; the maxBlock > 0 test stops a zero size from looping
    // forever.
    const auto maxBlock = static_cast<int> (ampEngine.getProcessSpec().maximumBlockSize);

    if (numSamples <= maxBlock)
    {
        ampEngine.process (target, powerOn, masterValue, cabinetValue, stompOn);
        return;
    }

    // Hosts that send more samples than announced get them in announced-size pieces, so the
    // oversampling buffers are never overrun.
    for (int start = 0; maxBlock > 0 && start < numSamples; start += maxBlock)
    {
        chunkBuffer.setDataToReferTo (target.getArrayOfWritePointers(), target.getNumChannels(), start,
                                      std::min (maxBlock, numSamples - start));
        ampEngine.process (chunkBuffer, powerOn, masterValue, cabinetValue, stompOn);
    }
}

// Runs on whatever thread changes the parameter, and from the constructor. Each id goes through
// its law into the engine: plain gains are stored in atomics, while focus and depth redesign
// filters at the stored rate. Gate passes both the threshold gain and the raw decibel value.
void TolvernAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    namespace Id = ParameterIds;
    using Band = ToneStack::Band;

    if (parameterID == Id::gain)
        ampEngine.driveGain.store (ParameterLaws::driveGain (newValue));
    if (parameterID == Id::focus)
        ampEngine.designFocus (ParameterLaws::focusPeakGain (newValue), ParameterLaws::focusShelfGain (newValue),
                               currentSampleRate);
    if (parameterID == Id::bass)
        ampEngine.setBandGain (Band::bass, ParameterLaws::bandGain (newValue));
    if (parameterID == Id::mid)
        ampEngine.setBandGain (Band::mid, ParameterLaws::bandGain (newValue));
    if (parameterID == Id::treble)
        ampEngine.setBandGain (Band::treble, ParameterLaws::bandGain (newValue));
    if (parameterID == Id::presence)
        ampEngine.setBandGain (Band::presence, ParameterLaws::bandGain (newValue));
    if (parameterID == Id::master)
        if (const auto k = ParameterLaws::softClipFactor (newValue))
            ampEngine.softClipFactor.store (*k);
    if (parameterID == Id::input)
        ampEngine.inputGain.store (ParameterLaws::decibelsToGain (newValue));
    if (parameterID == Id::output)
        ampEngine.outputGain.store (ParameterLaws::decibelsToGain (newValue));
    if (parameterID == Id::depth)
        ampEngine.designDepth (ParameterLaws::depthShelfGain (newValue), currentSampleRate);
    if (parameterID == Id::gate)
        ampEngine.setGateThreshold (ParameterLaws::gateThresholdGain (newValue), newValue);
}

// The routing is clamped to 0..2, so a request of 5 becomes stereo. The engine is then re-prepared
// with the stored figures and its oversampling rebuilt for the channel count the new routing
// needs.
void TolvernAudioProcessor::selectRouting (int newRoutingMode)
{
    const auto lock = ampEngine.lockStructure();
    routingMode = juce::jlimit (0, StateTree::maximumRouting, newRoutingMode);
    ampEngine.prepare (static_cast<float> (currentSampleRate.load()), currentNumChannels, currentBlockSize);
    ampEngine.setOversampling (oversamplingChannelsFor (routingMode), oversamplingIndex, currentBlockSize);
}

void TolvernAudioProcessor::selectOversampling (int newOversamplingIndex)
{
    const auto lock = ampEngine.lockStructure();
    // The index is clamped to the engine's range. Routing and figures are untouched, so only the
    // oversampling object is rebuilt.
    oversamplingIndex = juce::jlimit (0, AmpEngine::maximumOversamplingIndex, newOversamplingIndex);
    ampEngine.setOversampling (oversamplingChannelsFor (routingMode), oversamplingIndex, currentBlockSize);
}

void TolvernAudioProcessor::storeCabinetChoice (const CabinetChoice& choice)
{
    // Name and data are set under one lock, so a host copy taken meanwhile never pairs one
    // choice's name with another's data.
    const std::lock_guard<std::mutex> lock (stateMutex);
    parameters.state.setProperty (StateTree::cabinetDataProperty, choice.data, nullptr);
    parameters.state.setProperty (StateTree::cabinetNameProperty, choice.name, nullptr);
}

TolvernAudioProcessor::CabinetChoice TolvernAudioProcessor::getCabinetChoice()
{
    const std::lock_guard<std::mutex> lock (stateMutex);
    return { parameters.state.getProperty (StateTree::cabinetNameProperty).toString(),
             parameters.state.getProperty (StateTree::cabinetDataProperty).toString() };
}

bool TolvernAudioProcessor::loadCabinetFromText (const juce::String& data)
{
    // Text that does not decode gives no bytes, and the function returns false without touching
    // the engine.
    const auto bytes = StateBlock::decodeBinaryText (data);
    return bytes.has_value() && ampEngine.loadCabinet (bytes->getData(), bytes->getSize());
}

void TolvernAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const std::lock_guard<std::mutex> lock (stateMutex);
    // Routing and oversampling are no parameters, so they are written into the tree here for the
    // copy to carry them.
    parameters.state.setProperty (StateTree::routingProperty, routingMode.load(), nullptr);
    parameters.state.setProperty (StateTree::oversamplingProperty, oversamplingIndex.load(), nullptr);

    // When no XML can be made, destData is left as it was.
    if (const auto xml = parameters.copyState().createXml())
        StateBlock::write (*xml, destData);
}

void TolvernAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const std::lock_guard<std::mutex> lock (stateMutex);
    const auto restore = StateRestore::read (data, sizeInBytes, parameters);

    // A block without state keeps the current tree, and StateRestore has then taken routing,
    // oversampling and cabinet from that tree.
    if (restore.state.has_value())
        parameters.replaceState (*restore.state);

    restoreEngine (restore);
}

void TolvernAudioProcessor::restoreEngine (const StateRestore& restore)
{
    // The cabinet is loaded before the structure lock is taken.
    if (restore.cabinet.has_value())
        ampEngine.loadCabinet (restore.cabinet->getData(), restore.cabinet->getSize());

    const auto lock = ampEngine.lockStructure();
    routingMode = restore.routingMode;
    oversamplingIndex = restore.oversamplingIndex;

    // Uses the stored figures. Before any preparation these are the defaults (44100, 512, one
    // channel), so stereo routing builds one-channel oversampling, which prepareToPlay grows
    // later.
    ampEngine.setOversampling (oversamplingChannelsFor (routingMode), oversamplingIndex, currentBlockSize);
    ampEngine.prepare (static_cast<float> (currentSampleRate.load()), currentNumChannels, currentBlockSize);
}

// The entry point the framework's plugin wrappers call to create the processor; the caller owns
// the returned object.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TolvernAudioProcessor();
}
