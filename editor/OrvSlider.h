#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's one knob class: right-click menu on, a hover bubble with the plain number.
// Its look comes entirely from the look-and-feel its owner gives it.
class OrvSlider : public juce::Slider
{
public:
    OrvSlider();
    ~OrvSlider() override;

    juce::String getTextFromValue (double value) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvSlider)
};
