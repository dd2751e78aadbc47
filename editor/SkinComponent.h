#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The amp panel's look: each knob shows one frame of its own film strip, and the power
// switch shows its off picture over the background while it is off.
class SkinComponent : public juce::LookAndFeel_V4
{
public:
    SkinComponent();
    ~SkinComponent() override;

    void drawTickBox (juce::Graphics& g, juce::Component& component,
                      float x, float y, float width, float height,
                      bool ticked, bool isEnabled,
                      bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider& slider) override;

    static constexpr int framesPerStrip = 60;

private:
    void chooseStripFor (const juce::String& componentID);

    juce::Image powerImage;
    juce::Image gainStrip;
    juce::Image focusStrip;
    juce::Image bassStrip;
    juce::Image midStrip;
    juce::Image trebleStrip;
    juce::Image presenceStrip;
    juce::Image depthStrip;
    juce::Image masterStrip;
    juce::Image currentStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkinComponent)
};
