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
    startTimer (checkIntervalMs);
}

void QueuedXEventWaker::timerCallback()
{
    auto* display = frameworksDisplay();
    auto* peer = window.getPeer();
    if (display == nullptr || peer == nullptr)
        return;

    auto* x11 = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    if (x11->xEventsQueued (display, QueuedAlready) == 0)
        return;

    XEvent wake {};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = reinterpret_cast<::Window> (peer->getNativeHandle());
    wake.xclient.message_type = wakeMessageType;
    wake.xclient.format = 32;
    x11->xSendEvent (display, wake.xclient.window, False, NoEventMask, &wake);
    x11->xFlush (display);
}
