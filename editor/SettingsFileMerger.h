#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <memory>

// Every open editor of every deliverable holds the per-user settings file, reads it once when it
// opens it and would write its whole, by then stale, copy of the keys when it saves. This holder's
// reads and writes all pass through here. It takes over the file's delayed save and, right before
// writing, folds in what the file holds now for every key this holder has not written since its
// last save, so a favourite, folder or size saved elsewhere survives. A key written here wins
// even where the value equals the one read at open, since another holder may have changed it
// in the file meanwhile.
// What a save reads the file into is made when the file is opened and read again at each save:
// the last save runs as the editor closes, where making a file object, whose constructor may not
// fail, would end the process when memory has run out.
class SettingsFileMerger final : private juce::Timer
{
public:
    explicit SettingsFileMerger (juce::ApplicationProperties& properties);
    ~SettingsFileMerger() override;

    // The first call opens the file, and the copy a save reads back, so the storage options must
    // be set by then.
    juce::String getValue (const juce::String& key) const;
    void setValue (const juce::String& key, const juce::var& value);

private:
    // Writes what this holder wrote, merged: a delay after its last write, and at once when it
    // goes away.
    void saveNow();
    void timerCallback() override;
    juce::PropertiesFile& userSettings() const;
    // What the file holds now, read into the copy made at open.
    const juce::StringPairArray& readFileAgain();

    juce::ApplicationProperties& properties;
    // Made with the first call, which opens the file; never written.
    mutable std::unique_ptr<juce::PropertiesFile> onDisk;
    juce::StringArray keysWrittenSinceSave;

    JUCE_DECLARE_NON_COPYABLE (SettingsFileMerger)
};
