#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "QueuedXEventWaker.h"

namespace
{
// Often enough that a waiting event is taken within a frame of the display.
constexpr int checkIntervalMs = 15;

Display* frameworksDisplay()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
}
} // namespace

QueuedXEventWaker::QueuedXEventWaker (juce::Component& windowToWatch) : window (windowToWatch)
{
    auto* display = frameworksDisplay();
    if (display == nullptr)
        return;

    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        wakeMessageType = juce::X11Symbols::getInstance()->xInternAtom (display, "VEXLA_WAKE", False);
    }
    window.addComponentListener (this);
    watchWhileTheWindowShows();
}

QueuedXEventWaker::~QueuedXEventWaker()
{
    window.removeComponentListener (this);
}

bool QueuedXEventWaker::windowShows() const
{
    return window.isVisible() && window.getPeer() != nullptr;
}

// The window tells when it is shown, hidden, put on the desktop or into another window.
void QueuedXEventWaker::watchWhileTheWindowShows()
{
    if (! windowShows())
        stopTimer();
    else if (! isTimerRunning())
        startTimer (checkIntervalMs);
}

void QueuedXEventWaker::componentVisibilityChanged (juce::Component&)
{
    watchWhileTheWindowShows();
}

void QueuedXEventWaker::componentParentHierarchyChanged (juce::Component&)
{
    watchWhileTheWindowShows();
}

void QueuedXEventWaker::timerCallback()
{
    // The framework tells no one when a window leaves the desktop, so the watch ends here then.
    auto* display = frameworksDisplay();
    if (display == nullptr || ! windowShows())
    {
        stopTimer();
        return;
    }

    auto* x11 = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    if (x11->xEventsQueued (display, QueuedAlready) == 0)
        return;

    XEvent wake {};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = reinterpret_cast<::Window> (window.getPeer()->getNativeHandle());
    wake.xclient.message_type = wakeMessageType;
    wake.xclient.format = 32;
    x11->xSendEvent (display, wake.xclient.window, False, NoEventMask, &wake);
    x11->xFlush (display);
}
