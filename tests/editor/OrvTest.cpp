#include "Rendering.h"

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
    const TextCase cases[] = {
        { 0.1, "0.1" }, { 0.5, "0.5" }, { 12.0, "12" }, { -6.25, "-6.25" }, { 1234567.0, "1.23457e+06" },
        { 0.0001, "0.0001" }, { 0.00001, "1e-05" }, { 123456.0, "123456" }, { 0.0, "0" },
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

    EXPECT_EQ (slider.getTextFromValue (5.5), "5.5");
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
        g.drawImage (logo, 8, 8, 28, 28, 0, 0, 57, 57);
    });

    EXPECT_EQ (rendering::firstDifference (drawn, expected), "");
    EXPECT_TRUE (rendering::opaqueBounds (drawn, 1).getX() >= 8);
    EXPECT_TRUE (juce::Rectangle<int> (8, 8, 28, 28).contains (rendering::opaqueBounds (drawn, 1)));
    EXPECT_FALSE (rendering::isTransparent (drawn));
}
} // namespace
