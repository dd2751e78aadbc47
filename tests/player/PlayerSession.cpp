/*
 * Runs the standalone program as a child process under a temporary home folder of its own, and
 * drives it from outside through xdotool. Each xdotool command is a short-lived child process
 * whose output is read back. start launches the program and polls until its window is found and
 * measured. The input methods, screenshot and closeWindow all work from the bounds measured then.
 * The settings accessors point into the temporary home, which the destructor deletes, so settings
 * must be read while the session lives.
 */
#include "PlayerSession.h"

#include "ScreenGrab.h"
#include "SettingsFile.h"
#include "UniqueTemporaryFolder.h"

namespace player
{
namespace
{
// Upper bound for any one xdotool command to finish, and for the program to exit after its close
// button is clicked.
constexpr int commandTimeoutMs = 20000;

// Reads one NAME=value line of xdotool's --shell output as an integer; for name X and a line X=20
// the result is 20. A missing name gives -1, as with the geometry of a window that is already
// gone.
int shellValue (const juce::String& shellOutput, const char* name)
{
    for (const auto& line : juce::StringArray::fromLines (shellOutput))
        if (line.startsWith (juce::String (name) + "="))
            return line.fromFirstOccurrenceOf ("=", false, false).getIntValue();
    return -1;
}
} // namespace

PlayerSession::PlayerSession (const juce::File& programToRun)
    : program (programToRun),
      home (test_support::makeUniqueTemporaryFolder ("vexla-player"))
{
}

PlayerSession::~PlayerSession()
{
    if (process != nullptr && process->isRunning())
        process->kill();
    // Any program still running is killed first, then its home folder and the settings in it are
    // removed.
    home.deleteRecursively();
}

juce::String PlayerSession::run (const juce::StringArray& command) const
{
    juce::ChildProcess child;
    if (! child.start (command))
        return {};
    // Reads until the command closes its output, then waits at most commandTimeoutMs for it to
    // exit; a command that fails to start gives an empty string, which the callers treat as
    // nothing found.
    auto output = child.readAllProcessOutput();
    child.waitForProcessToFinish (commandTimeoutMs);
    return output;
}

bool PlayerSession::start()
{
    process = std::make_unique<juce::ChildProcess>();
    // HOME points at the session's folder and XDG_CONFIG_HOME is emptied in the program's
    // environment; stream flags of 0 leave its output uncaptured.
    if (! process->start (juce::StringArray { "env", "HOME=" + home.getFullPathName(), "XDG_CONFIG_HOME=",
                                              program.getFullPathName() },
                          0))
        return false;

    // A window found may be gone again before its geometry is read, when the program replaces it
    // as it starts; the search then starts over.
    for (int attempt = 0; attempt < 200 && window.isEmpty(); ++attempt)
    {
        findWindow();
        if (window.isEmpty())
            juce::Thread::sleep (100);
    }
    // 200 attempts with 100 ms pauses give the window about 20 seconds to appear.
    return ! window.isEmpty();
}

void PlayerSession::findWindow()
{
    // Only a visible window named exactly Vexla counts; of several, the first one listed is kept.
    windowId = run ({ "xdotool", "search", "--onlyvisible", "--name", "^Vexla$" }).trim().upToFirstOccurrenceOf ("\n", false, false);
    // Cleared first, so a failed search leaves an empty rectangle and start keeps looking.
    window = {};
    if (windowId.isEmpty())
        return;

    const auto geometry = run ({ "xdotool", "getwindowgeometry", "--shell", windowId });
    // When the window vanished between the two calls, each value is -1, the rectangle is empty,
    // and start searches again.
    window = { shellValue (geometry, "X"), shellValue (geometry, "Y"), shellValue (geometry, "WIDTH"),
               shellValue (geometry, "HEIGHT") };
}

juce::Image PlayerSession::screenshot() const
{
    // Grabs the rectangle measured when the window was found; a window moved since then is not
    // measured again.
    return test_support::grabScreenArea (window);
}

void PlayerSession::click (juce::Point<int> point) const
{
    run ({ "xdotool", "mousemove", "--sync", juce::String (point.x), juce::String (point.y), "click", "1" });
}

void PlayerSession::drag (juce::Point<int> from, juce::Point<int> by) const
{
    run ({ "xdotool", "mousemove", "--sync", juce::String (from.x), juce::String (from.y), "mousedown", "1" });
    constexpr int steps = 10;
    for (int step = 1; step <= steps; ++step)
    {
        // With by = (0, -60), each step moves (0, -6) further by integer division, and step 10
        // lands exactly on from + by.
        const auto to = from + by * step / steps;
        run ({ "xdotool", "mousemove", "--sync", juce::String (to.x), juce::String (to.y) });
        juce::Thread::sleep (20);
    }
    run ({ "xdotool", "mouseup", "1" });
}

void PlayerSession::pressKeys (const juce::StringArray& keys) const
{
    for (const auto& key : keys)
    {
        // One xdotool call per key, spaced 50 ms apart.
        run ({ "xdotool", "key", key });
        juce::Thread::sleep (50);
    }
}

// The close button sits at the right end of the framework's own title bar.
bool PlayerSession::closeWindow()
{
    // Needs a successful start, since process must exist; false when the program has not ended
    // within the timeout.
    click ({ window.getRight() - 20, window.getY() + 16 });
    return process->waitForProcessToFinish (commandTimeoutMs);
}

juce::File PlayerSession::wrapperSettingsFile() const
{
    return home.getChildFile (".config").getChildFile ("Vexla.settings");
}

juce::File PlayerSession::editorSettingsFile() const
{
    // The wrapper's file sits directly in the home's .config folder and the editor's in a Vexla
    // subfolder beneath it, both named Vexla.settings.
    return home.getChildFile (".config").getChildFile ("Vexla").getChildFile ("Vexla.settings");
}

std::unique_ptr<juce::PropertiesFile> PlayerSession::wrapperSettings() const
{
    return test_support::openSettingsFile (wrapperSettingsFile());
}

std::unique_ptr<juce::PropertiesFile> PlayerSession::editorSettings() const
{
    return test_support::openSettingsFile (editorSettingsFile());
}
} // namespace player
