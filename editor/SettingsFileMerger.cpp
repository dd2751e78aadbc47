#include "SettingsFileMerger.h"

SettingsFileMerger::SettingsFileMerger (juce::ApplicationProperties& propertiesToMerge)
    : properties (propertiesToMerge)
{
}

// Nothing may leave a destructor: a save that runs out of memory leaves the file as it was.
SettingsFileMerger::~SettingsFileMerger()
{
    try
    {
        saveNow();
    }
    catch (...)
    {
    }
}

juce::PropertiesFile& SettingsFileMerger::userSettings() const
{
    return *properties.getUserSettings();
}

juce::String SettingsFileMerger::getValue (const juce::String& key) const
{
    return userSettings().getValue (key);
}

// The file's own delayed save would write without merging, and it would not even start for a
// value equal to the one held: this one's runs in its place, from the last write on.
void SettingsFileMerger::setValue (const juce::String& key, const juce::var& value)
{
    auto& settings = userSettings();
    settings.setValue (key, value);
    settings.setNeedsToBeSaved (false);

    keysWrittenSinceSave.addIfNotAlreadyThere (key);
    startTimer (properties.getStorageParameters().millisecondsBeforeSaving);
}

void SettingsFileMerger::timerCallback()
{
    saveNow();
}

void SettingsFileMerger::saveNow()
{
    stopTimer();

    if (keysWrittenSinceSave.isEmpty())
        return;

    auto& settings = userSettings();
    juce::PropertiesFile::Options readOnly;
    readOnly.doNotSave = true;
    readOnly.millisecondsBeforeSaving = -1;
    juce::PropertiesFile onDisk (settings.getFile(), readOnly);

    {
        const juce::ScopedLock lock (settings.getLock());
        auto& held = settings.getAllProperties();
        const auto& stored = onDisk.getAllProperties();

        for (const auto& key : stored.getAllKeys())
            if (! keysWrittenSinceSave.contains (key))
                held.set (key, stored[key]);
    }

    // After a failed save the keys stay this holder's, so that a later save still carries them.
    if (settings.save())
        keysWrittenSinceSave.clear();
}
