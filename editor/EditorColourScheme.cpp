#include "EditorColourScheme.h"

juce::LookAndFeel_V4::ColourScheme editorColourScheme()
{
    return { juce::Colour (0xff323e44),   // windowBackground
             juce::Colour (0xcc191919),   // widgetBackground
             juce::Colour (0xfd191919),   // menuBackground
             juce::Colour (0x00191919),   // outline: transparent, so outlines show only where set
             juce::Colour (0xffd3d3d3),   // defaultText
             juce::Colour (0x66ffffff),   // defaultFill
             juce::Colour (0xffffffff),   // highlightedText
             juce::Colour (0x19ffffff),   // highlightedFill
             juce::Colour (0xffffffff) }; // menuText
}
