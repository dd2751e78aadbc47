/*
 * Tests OrvSlider's value text, its right-click menu, its value bubble, and how Orv draws its
 * logo. The text tests call getTextFromValue directly. The desktop fixture puts a rotary slider
 * with the browser skin in a small window on the desktop, so that presses made by pressMouse can
 * open the menu or the bubble; its destructor dismisses any menu left open. The logo test renders
 * Orv with the rendering helpers and compares it pixel by pixel with the logo drawn by hand.
 */
#include "Rendering.h"

#include <GrimvoxBrowserSkin.h>
#include <Orv.h>
#include <OrvSlider.h>
#include <VexlaPictures.h>

#include <gtest/gtest.h>

namespace
{
struct TextCase
{
    double value;
    const char* text;
};

TEST (OrvSlider, ValueTextIsThePlainNumberOfTheSinglePrecisionValue)
{
    // Each pair is a value given to the slider and the text it must give back. The texts keep at
    // most six significant digits and switch to exponent form for very large or very small values:
    // 1234567 becomes "1.23457e+06" and 0.00001 becomes "1e-05".
    const TextCase cases[] = {
        { 0.1, "0.1" }, { 0.5, "0.5" }, { 12.0, "12" }, { -6.25, "-6.25" }, { 1234567.0, "1.23457e+06" },
        { 0.0001, "0.0001" }, { 0.00001, "1e-05" }, { 123456.0, "123456" }, { 0.0, "0" },
        { 0.1234565, "0.123457" }, // the double alone would give 0.123456
    };

    OrvSlider slider;

    for (const auto& c : cases)
        EXPECT_EQ (slider.getTextFromValue (c.value), juce::String (c.text)) << c.value;
}

TEST (OrvSlider, ValueTextIgnoresSuffixAndValueToTextFunction)
{
    OrvSlider slider;
    slider.setTextValueSuffix (" dB");
    slider.textFromValueFunction = [] (double) { return juce::String ("loud"); };
    slider.setNumDecimalPlacesToDisplay (3);

    // If the three decimal places were honoured the text would be "5.500", and the suffix or the
    // function would change it further; it stays "5.5".
    EXPECT_EQ (slider.getTextFromValue (5.5), "5.5");
}

// A press in the middle of a knob, as the framework delivers it.
void pressMouse (juce::Component& component, juce::ModifierKeys::Flags button)
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    component.mouseDown ({ juce::Desktop::getInstance().getMainMouseSource(), centre, juce::ModifierKeys (button),
                           juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                           juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                           juce::MouseInputSource::defaultTiltY, &component, &component, now, centre, now, 1, false });
}

class OrvSliderOnDesktop : public ::testing::Test
{
protected:
    OrvSliderOnDesktop()
    {
        slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider.setRange (0.0, 10.0);
        slider.setValue (5.5);
        slider.setLookAndFeel (&skin);
        window.setBounds (300, 300, 60, 60);
        slider.setBounds (window.getLocalBounds());
        window.addAndMakeVisible (slider);
        window.addToDesktop (0);
        window.setVisible (true);
    }

    ~OrvSliderOnDesktop() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
    }

    GrimvoxBrowserSkin skin;
    juce::Component window;
    OrvSlider slider;
};

TEST_F (OrvSliderOnDesktop, RightClickOpensTheSliderMenu)
{
    // Checked first so that a menu already open from elsewhere cannot be what makes the later true
    // pass.
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());

    pressMouse (slider, juce::ModifierKeys::rightButtonModifier);

    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
}

// A press shows the hover bubble too, which makes it reachable without a real pointer.
TEST_F (OrvSliderOnDesktop, ValueBubbleIsAWindowOfItsOwnBelowTheKnob)
{
    EXPECT_EQ (slider.getCurrentPopupDisplay(), nullptr);

    pressMouse (slider, juce::ModifierKeys::leftButtonModifier);

    auto* bubble = slider.getCurrentPopupDisplay();
    ASSERT_NE (bubble, nullptr);
    EXPECT_TRUE (bubble->isOnDesktop());
    EXPECT_EQ (bubble->getParentComponent(), nullptr);
    EXPECT_GE (bubble->getScreenBounds().getCentreY(), slider.getScreenBounds().getBottom());
}

TEST (Orv, DrawsTheLogoAtHalfSizeEightPixelsIn)
{
    const auto logo = rendering::decode (VexlaPictures::orv_png, VexlaPictures::orv_pngSize);
    ASSERT_TRUE (logo.isValid());

    Orv orv;
    orv.setSize (60, 50);
    const auto drawn = rendering::render (orv);

    const auto expected = rendering::draw (60, 50, [&] (juce::Graphics& g)
    {
        // Draws the source's 57 by 57 top-left region into a 28 by 28 square at (8, 8), so any
        // difference in scaling shows up as a differing pixel.
        g.drawImage (logo, 8, 8, 28, 28, 0, 0, 57, 57);
    });

    EXPECT_EQ (rendering::firstDifference (drawn, expected), "");
    // Alpha threshold 1 counts every pixel that is not fully transparent, so these two checks keep
    // all of the drawing inside the 28 pixel square.
    EXPECT_TRUE (rendering::opaqueBounds (drawn, 1).getX() >= 8);
    EXPECT_TRUE (juce::Rectangle<int> (8, 8, 28, 28).contains (rendering::opaqueBounds (drawn, 1)));
    EXPECT_FALSE (rendering::isTransparent (drawn));
}
} // namespace
