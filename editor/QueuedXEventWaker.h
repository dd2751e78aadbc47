#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The framework reads its display connection only when the connection has something to read.
// Its own round trips (asking where the pointer is during a drag, reading a window's state) read
// every event that arrived before the reply into Xlib's queue along with it, and there those
// events wait until something else reaches the connection: a click, or the last step of a drag,
// would count only once the mouse moved again. While events wait there, this sends the window
// a message of its own, which the framework ignores, so that the connection has something to
// read and the framework takes every waiting event with it.
class QueuedXEventWaker final : private juce::Timer,
                                private juce::ComponentListener
{
public:
    // Watches while the window shows on the display; call on the message thread.
    explicit QueuedXEventWaker (juce::Component& window);
    ~QueuedXEventWaker() override;

    // Whether it looks at the queue now: only while the window is visible in a window of the
    // display, since a window that is not there gets no events and a check costs a wake-up.
    bool isWatching() const noexcept { return isTimerRunning(); }

private:
    bool windowShows() const;
    void watchWhileTheWindowShows();

    void timerCallback() override;
    void componentVisibilityChanged (juce::Component&) override;
    void componentParentHierarchyChanged (juce::Component&) override;

    juce::Component& window;
    unsigned long wakeMessageType = 0;

    JUCE_DECLARE_NON_COPYABLE (QueuedXEventWaker)
};
