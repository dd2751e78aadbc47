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
    auto& settings = *properties.getUserSettings();
    if (onDisk == nullptr)
    {
        juce::PropertiesFile::Options readOnly;
        readOnly.doNotSave = true;
        readOnly.millisecondsBeforeSaving = -1;
        onDisk = std::make_unique<juce::PropertiesFile> (settings.getFile(), readOnly);
    }
    return settings;
}

// Emptied before the file is read, so that a key removed from the file meanwhile is not brought back.
const juce::StringPairArray& SettingsFileMerger::readFileAgain()
{
    {
        const juce::ScopedLock lock (onDisk->getLock());
        onDisk->getAllProperties().clear();
    }
    onDisk->reload();
    return onDisk->getAllProperties();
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
    const auto& stored = readFileAgain();

    {
        const juce::ScopedLock lock (settings.getLock());
        auto& held = settings.getAllProperties();

        for (const auto& key : stored.getAllKeys())
            if (! keysWrittenSinceSave.contains (key))
                held.set (key, stored[key]);
    }

    // After a failed save the keys stay this holder's, so that a later save still carries them.
    if (settings.save())
        keysWrittenSinceSave.clear();
}
