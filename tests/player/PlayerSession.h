#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace player
{
// The standalone program on this test's own X display, with a home folder of its own, driven
// through the X server as a player would: pointer and key events sent by xdotool, screenshots
// taken by ImageMagick from the server.
class PlayerSession
{
public:
    explicit PlayerSession (const juce::File& program);
    ~PlayerSession();

    PlayerSession (const PlayerSession&) = delete;
    PlayerSession& operator= (const PlayerSession&) = delete;

    const juce::File& getHome() const noexcept { return home; }

    // Starts the program and waits for its window; false when none appeared.
    bool start();
    bool isRunning() const { return process != nullptr && process->isRunning(); }
    // Closes the window with its close button, as a player would, and waits for the program to end.
    bool closeWindow();

    juce::Rectangle<int> windowBounds() const noexcept { return window; }
    juce::Image screenshot() const;

    void click (juce::Point<int> screenPoint) const;
    void drag (juce::Point<int> from, juce::Point<int> by) const;
    void pressKeys (const juce::StringArray& keys) const;

    // The wrapper's own settings and the editor's settings, as the program left them.
    std::unique_ptr<juce::PropertiesFile> wrapperSettings() const;
    std::unique_ptr<juce::PropertiesFile> editorSettings() const;
    juce::File wrapperSettingsFile() const;
    juce::File editorSettingsFile() const;

private:
    juce::String run (const juce::StringArray& command) const;
    // Looks for the program's window once, and reads where it is.
    void findWindow();

    juce::File program;
    juce::File home;
    std::unique_ptr<juce::ChildProcess> process;
    juce::String windowId;
    juce::Rectangle<int> window;
};
} // namespace player
