#pragma once

#include "OrvSlider.h"
#include "SkinComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The amplifier's front panel, in panel units (twice the editor's design units): the background
// picture, eight film-strip knobs and the power switch. The editor attaches the controls.
class TolvernComponent : public juce::Component
{
public:
    TolvernComponent();
    ~TolvernComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int panelWidth = 1844;
    static constexpr int panelHeight = 1036;

    OrvSlider focusKnob;
    OrvSlider bassKnob;
    OrvSlider midKnob;
    OrvSlider trebleKnob;
    OrvSlider presenceKnob;
    OrvSlider depthKnob;
    OrvSlider gainKnob;
    OrvSlider masterKnob;
    juce::ToggleButton powerButton;

private:
    // Gain to Master: the order in which the knobs are set up, stacked and detached.
    std::array<OrvSlider*, 8> knobsLeftToRight();

    juce::Image background;
    SkinComponent knobSkin;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolvernComponent)
};
