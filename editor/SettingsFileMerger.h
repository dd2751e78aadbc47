#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

// Every open editor of every deliverable holds the per-user settings file, reads it once when it
// opens it and would write its whole, by then stale, copy of the keys when it saves. This takes
// over the file's delayed save and, right before writing, folds in what the file holds now for
// every key this holder has not changed since it last read or wrote the file, so a favourite,
// folder or size saved elsewhere survives.
class SettingsFileMerger final : private juce::ChangeListener,
                                 private juce::Timer
{
public:
    explicit SettingsFileMerger (juce::ApplicationProperties& properties);
    ~SettingsFileMerger() override;

    // Starts watching the user settings; call once the file has been opened and read.
    void track();

    // Writes a pending change at once, merged; the destructor does the same.
    void saveNow();

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void timerCallback() override;
    bool changedHere (const juce::String& key) const;

    juce::ApplicationProperties& properties;
    juce::PropertiesFile* settings = nullptr;
    juce::StringPairArray lastSynced { false };
    bool savePending = false;

    JUCE_DECLARE_NON_COPYABLE (SettingsFileMerger)
};
