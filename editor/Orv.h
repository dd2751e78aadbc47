#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The maker's logo, drawn at half size 8 pixels in from the top-left corner.
class Orv : public juce::Component
{
public:
    Orv();
    ~Orv() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Image logoImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orv)
};
