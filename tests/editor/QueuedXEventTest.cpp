// GoogleTest comes before the X headers, whose macros would rename its identifiers.
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "EditorFixture.h"

#include <ParameterIds.h>
#include <QueuedXEventWaker.h>

#include <cstdlib>
#include <functional>
#include <string>

// These tests move the display's pointer, so they run on a display server of their own.
using namespace editor_testing;

namespace
{
using QueuedXEvents = EditorTest;

// Waits for a reply on the framework's own connection, as the framework itself does when it
// asks where the pointer is or reads a window's property: every event that reached the
// connection before the reply is read along with it into Xlib's queue, and the connection has
// nothing more to read.
void roundTripOnTheFrameworksConnection()
{
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    juce::X11Symbols::getInstance()->xSync (juce::XWindowSystem::getInstance()->getDisplay(), False);
}

::Window nativeWindowOf (juce::Component& window)
{
    return reinterpret_cast<::Window> (window.getPeer()->getNativeHandle());
}

// Whether the server shows the window, so that a click at its place reaches it. The question is
// itself a round trip, after which the server has done all that the framework asked of it.
bool isViewableOnTheDisplay (juce::Component& window)
{
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    XWindowAttributes attributes {};
    return juce::X11Symbols::getInstance()->xGetWindowAttributes (juce::XWindowSystem::getInstance()->getDisplay(),
                                                                  nativeWindowOf (window), &attributes)
        != 0
        && attributes.map_state == IsViewable;
}

// Paints what the framework has left to paint and tells whether the server has reported every
// picture arrived. Until then the server still has something to send the framework's connection,
// which would take a waiting click along with it even without the waker.
bool hasFinishedPainting (juce::Component& window)
{
    auto* windowSystem = juce::XWindowSystem::getInstance();
    if (windowSystem->getNumPaintsPendingForWindow (nativeWindowOf (window)) > 0)
        return false;

    window.getPeer()->performAnyPendingRepaintsNow();
    return windowSystem->getNumPaintsPendingForWindow (nativeWindowOf (window)) == 0;
}

void clickThroughTheDisplay (juce::Point<int> screenPoint)
{
    const auto command = "xdotool mousemove " + std::to_string (screenPoint.x) + " " + std::to_string (screenPoint.y)
                         + " sleep 0.2 click 1";
    ASSERT_EQ (std::system (command.c_str()), 0);
}

// A click the framework read along with a reply, with nothing else happening on the display
// afterwards, is still handled: the player does not have to move the mouse to make it count.
TEST_F (QueuedXEvents, AClickReadAlongWithAReplyIsHandledWithoutFurtherEvents)
{
    auto editor = openEditor (processor);
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (0);
    editor->setVisible (true);
    ASSERT_TRUE (test_support::runMessageLoopUntil (
        [&] { return isViewableOnTheDisplay (*editor) && hasFinishedPainting (*editor); }, 10000))
        << "the window never showed with all of it painted";
    ASSERT_EQ (parameterValue (processor, ParameterIds::stomp), 0.0f);

    const auto stomp = editor->stompButton.getScreenBounds();
    ASSERT_NO_FATAL_FAILURE (clickThroughTheDisplay ({ stomp.getX() + 12, stomp.getCentreY() }));
    roundTripOnTheFrameworksConnection();

    // The waker looks every 15 ms; the deadline only bounds a click that waits for good.
    EXPECT_TRUE (test_support::runMessageLoopUntil (
        [&] { return parameterValue (processor, ParameterIds::stomp) == 1.0f; }, 10000))
        << "the click still waits in Xlib's queue";
}

// A check of the queue wakes the program up, so the waker only checks while its window is where
// events reach it: visible, in a window of the display.
TEST (QueuedXEventWaker, WatchesOnlyWhileItsWindowShows)
{
    // The framework opens its connection to the display with its first window; the waker asks
    // for it when it is made.
    ASSERT_NE (juce::XWindowSystem::getInstance()->getDisplay(), nullptr);
    juce::Component window;
    window.setSize (200, 100);
    const QueuedXEventWaker waker (window);
    EXPECT_FALSE (waker.isWatching()) << "made for a window that is nowhere yet";

    struct Step
    {
        const char* what;
        std::function<void (juce::Component&)> change;
        bool watching;
        // The framework tells no one when a window leaves the desktop: the waker sees it at
        // its next check.
        bool seenAtOnce = true;
    };
    juce::Component host;
    host.setSize (400, 300);
    const Step steps[] = {
        { "shown, but not on the desktop", [] (auto& w) { w.setVisible (true); }, false },
        { "put on the desktop", [] (auto& w) { w.addToDesktop (0); }, true },
        { "hidden", [] (auto& w) { w.setVisible (false); }, false },
        { "shown again", [] (auto& w) { w.setVisible (true); }, true },
        { "taken off the desktop", [] (auto& w) { w.removeFromDesktop(); }, false, false },
        { "put on the desktop hidden", [] (auto& w) { w.setVisible (false); w.addToDesktop (0); }, false },
        { "shown there", [] (auto& w) { w.setVisible (true); }, true },
        { "taken off again", [] (auto& w) { w.removeFromDesktop(); }, false, false },
        { "put into a window that is on the desktop",
          [&host] (auto& w) {
              host.setVisible (true);
              host.addToDesktop (0);
              host.addAndMakeVisible (w);
          },
          true },
        { "hidden in that window", [] (auto& w) { w.setVisible (false); }, false },
        { "shown in that window", [] (auto& w) { w.setVisible (true); }, true },
        { "taken out of that window", [&host] (auto& w) { host.removeChildComponent (&w); }, false },
    };
    for (const auto& step : steps)
    {
        step.change (window);
        if (! step.seenAtOnce)
            test_support::runMessageLoopUntil ([&] { return waker.isWatching() == step.watching; }, 5000);
        EXPECT_EQ (waker.isWatching(), step.watching) << step.what;
    }
}
} // namespace
