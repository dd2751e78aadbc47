#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The dark, flat scheme both skins install, so that menus, value bubbles and buttons look the
// same whichever skin draws them.
juce::LookAndFeel_V4::ColourScheme editorColourScheme();
