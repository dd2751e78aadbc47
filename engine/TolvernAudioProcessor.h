#pragma once

#include "AmpEngine.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <mutex>

struct StateRestore;

class TolvernAudioProcessor final : public juce::AudioProcessor,
                                    public juce::AudioProcessorValueTreeState::Listener
{
public:
    TolvernAudioProcessor();
    ~TolvernAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    // Defined on the editor's side, so that this library and its tests need no editor.
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // The main menu's choices, each applied whole between two blocks: a routing choice
    // re-prepares the engine and rebuilds its oversampling object, an oversampling choice
    // only rebuilds the oversampling object.
    void selectRouting (int newRoutingMode);
    void selectOversampling (int newOversamplingIndex);

    // The cabinet response the user chose, as the state tree carries it: the WAV file's bytes in
    // the framework's memory-block text form and the name shown for it. Empty until a choice.
    struct CabinetChoice
    {
        juce::String name;
        juce::String data;
    };

    // The pair is written and read whole, never while the host copies or replaces the state on
    // its own thread.
    void storeCabinetChoice (const CabinetChoice& choice);
    CabinetChoice getCabinetChoice();

    // Loads the cabinet whose WAV bytes a choice's data carries. Data that does not decode, or a
    // response the engine refuses, changes nothing. Returns whether the cabinet was taken.
    bool loadCabinetFromText (const juce::String& data);

    juce::AudioProcessorValueTreeState parameters;
    juce::Value refreshValue;
    AmpEngine ampEngine;

    // Atomic because the editor reads them on the message thread while the host's threads
    // write them.
    std::atomic<int> routingMode { 0 };
    std::atomic<int> oversamplingIndex { AmpEngine::defaultOversamplingIndex };
    std::atomic<double> currentSampleRate { 44100.0 };
    std::atomic<int> currentBlockSize { 512 };
    std::atomic<int> currentNumChannels { 1 };

    juce::AudioBuffer<float> monoBuffer;

private:
    int oversamplingChannelsFor (int routing) const noexcept;
    void processThroughEngine (juce::AudioBuffer<float>& buffer);
    void restoreEngine (const StateRestore& restore);

    // Guards the state tree's own properties between the editor's writes and the host's state
    // copy and restore; the parameter tree's lock does not cover them and is not reachable.
    std::mutex stateMutex;

    // A non-owning view that splits host blocks longer than the engine was prepared for.
    juce::AudioBuffer<float> chunkBuffer;

    // Set when the host's last preparation asked for figures the engine cannot serve: every
    // block is silent until a preparation it can serve, whatever re-prepares the engine with the
    // stored figures meanwhile. Guarded by the engine's structure lock.
    bool preparationRefused = false;

    std::atomic<float>* power = nullptr;
    std::atomic<float>* master = nullptr;
    std::atomic<float>* cabinet = nullptr;
    std::atomic<float>* stomp = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolvernAudioProcessor)
};
