#include "SettingsFileMerger.h"

SettingsFileMerger::SettingsFileMerger (juce::ApplicationProperties& propertiesToMerge)
    : properties (propertiesToMerge)
{
}

SettingsFileMerger::~SettingsFileMerger()
{
    if (settings == nullptr)
        return;

    settings->removeChangeListener (this);
    saveNow();
}

void SettingsFileMerger::track()
{
    settings = properties.getUserSettings();
    lastSynced = settings->getAllProperties();
    settings->addChangeListener (this);
}

// Runs soon after each change, well before the file's own save timer: the file's save is
// cancelled and this one's started in its place.
void SettingsFileMerger::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (! settings->needsToBeSaved())
        return;

    settings->setNeedsToBeSaved (false);
    savePending = true;
    startTimer (properties.getStorageParameters().millisecondsBeforeSaving);
}

void SettingsFileMerger::timerCallback()
{
    saveNow();
}

bool SettingsFileMerger::changedHere (const juce::String& key) const
{
    const auto& current = settings->getAllProperties();
    return current.containsKey (key) != lastSynced.containsKey (key) || current[key] != lastSynced[key];
}

void SettingsFileMerger::saveNow()
{
    stopTimer();

    if (settings == nullptr || ! (savePending || settings->needsToBeSaved()))
        return;

    savePending = false;

    juce::PropertiesFile::Options readOnly;
    readOnly.doNotSave = true;
    readOnly.millisecondsBeforeSaving = -1;
    juce::PropertiesFile onDisk (settings->getFile(), readOnly);

    {
        const juce::ScopedLock lock (settings->getLock());
        auto& current = settings->getAllProperties();
        const auto& stored = onDisk.getAllProperties();

        for (const auto& key : stored.getAllKeys())
            if (! changedHere (key))
                current.set (key, stored[key]);
    }

    settings->save();
    lastSynced = settings->getAllProperties();
}
