// GoogleTest comes before the X headers, whose macros would rename its identifiers.
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "EditorFixture.h"

#include <ParameterIds.h>

#include <cstdlib>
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
    runMessageLoop (500);
    ASSERT_EQ (parameterValue (processor, ParameterIds::stomp), 0.0f);

    const auto stomp = editor->stompButton.getScreenBounds();
    ASSERT_NO_FATAL_FAILURE (clickThroughTheDisplay ({ stomp.getX() + 12, stomp.getCentreY() }));
    roundTripOnTheFrameworksConnection();
    runMessageLoop (1000);

    EXPECT_EQ (parameterValue (processor, ParameterIds::stomp), 1.0f);
}
} // namespace
