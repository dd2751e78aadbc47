#include "EditorFixture.h"

#include <ParameterIds.h>

#include <gtest/gtest.h>

// These tests move the display's pointer, so they run on a display server of their own.
using namespace editor_testing;

namespace
{
using MenuClicks = EditorTest;

juce::MouseEvent pressOn (juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &component, &component, now, {}, now, 1, false };
}

// The bar tests where the pointer really is, so the pointer is moved there first.
void clickAt (GrimVoxMenuHeader& bar, juce::Point<int> point)
{
    juce::Desktop::setMousePosition (bar.localPointToGlobal (point));
    bar.mouseDown (pressOn (bar));
}

TEST_F (MenuClicks, ClicksOpenTheirMenusAndAMenuLeftOpenNeverReachesADestroyedBar)
{
    auto editor = openEditor (processor);
    editor->setTopLeftPosition (40, 40);
    editor->addToDesktop (0);
    editor->setVisible (true);
    pumpMessages();
    auto& bar = editor->menuHeader;

    clickAt (bar, bar.getIrNameArea().getCentre());
    EXPECT_GT (bar.getIrMenu().getNumItems(), 0);
    EXPECT_EQ (bar.getMainMenu().getNumItems(), 0);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    pumpMessages();

    clickAt (bar, bar.getMenuButtonArea().getCentre());
    EXPECT_GT (bar.getMainMenu().getNumItems(), 0);
    auto* openMenu = juce::Component::getCurrentlyModalComponent();
    ASSERT_NE (openMenu, nullptr);

    editor.reset();
    openMenu->exitModalState (GrimVoxMenuHeader::monoRightItem);
    pumpMessages();

    EXPECT_EQ (processor.routingMode, 0);
    EXPECT_EQ (parameterValue (processor, ParameterIds::dirty), 1.0f);
}
} // namespace
