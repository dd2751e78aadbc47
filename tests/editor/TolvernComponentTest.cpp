/*
 * Tests the film-strip skin and the amp panel that uses it. Components are rendered into images
 * and compared pixel by pixel with frames cut from the packed picture strips. Each Strip pairs a
 * knob's component ID and picture data with its rectangle on the panel and a pointer to the
 * matching TolvernComponent member, so one table drives the size, frame and layout checks. frameOf
 * cuts frame n out of a strip, positionShowing picks a value that should show it, and renderAt
 * applies that value and renders. RenderedPanel sets every knob to a chosen frame and compares
 * regions of the whole panel with the background plus the expected picture.
 */
#include "KeptPicture.h"
#include "Rendering.h"

#include <EditorColourScheme.h>
#include <SkinComponent.h>
#include <TolvernComponent.h>
#include <VexlaPictures.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Every strip holds this many frames stacked vertically, so a strip's height is its knob
// rectangle's height times this count.
constexpr int frames = SkinComponent::framesPerStrip;

struct Strip
{
    const char* componentID;
    const char* data;
    int size;
    juce::Rectangle<int> bounds;
    // A pointer to member, so panel.*knob reaches the same knob in whichever TolvernComponent a
    // test builds.
    OrvSlider TolvernComponent::*knob;
};

const Strip strips[] = {
    { "GainKnob", VexlaPictures::gainknobimg_png, VexlaPictures::gainknobimg_pngSize, { 411, 503, 114, 105 }, &TolvernComponent::gainKnob },
    { "FocusKnob", VexlaPictures::focusknobimg_png, VexlaPictures::focusknobimg_pngSize, { 556, 504, 111, 101 }, &TolvernComponent::focusKnob },
    { "BassKnob", VexlaPictures::bassknobimg_png, VexlaPictures::bassknobimg_pngSize, { 702, 506, 112, 96 }, &TolvernComponent::bassKnob },
    { "MidKnob", VexlaPictures::midknobimg_png, VexlaPictures::midknobimg_pngSize, { 847, 505, 107, 98 }, &TolvernComponent::midKnob },
    { "TrebleKnob", VexlaPictures::trebleknobimg_png, VexlaPictures::trebleknobimg_pngSize, { 997, 503, 103, 102 }, &TolvernComponent::trebleKnob },
    { "PresenceKnob", VexlaPictures::presenceknobimg_png, VexlaPictures::presenceknobimg_pngSize, { 1135, 505, 113, 100 }, &TolvernComponent::presenceKnob },
    { "DepthKnob", VexlaPictures::depthknobimg_png, VexlaPictures::depthknobimg_pngSize, { 1281, 503, 112, 104 }, &TolvernComponent::depthKnob },
    { "MasterKnob", VexlaPictures::masterknobimg_png, VexlaPictures::masterknobimg_pngSize, { 1426, 505, 116, 99 }, &TolvernComponent::masterKnob },
};

const juce::Rectangle<int> powerSwitchBounds { 291, 469, 109, 183 };

juce::Image frameOf (const Strip& strip, int frame)
{
    const auto image = rendering::decode (strip.data, strip.size);
    // Integer division gives each frame's height, and frame n starts n heights down. For the gain
    // strip each frame is 105 pixels high, so frame 3 starts at y 315.
    const auto frameHeight = image.getHeight() / frames;
    return image.getClippedImage ({ 0, frame * frameHeight, image.getWidth(), frameHeight }).createCopy();
}

juce::Image powerOffPicture()
{
    return rendering::decode (VexlaPictures::powerimg_png, VexlaPictures::powerimg_pngSize);
}

// A unipolar knob the size of one frame, so that a frame drawn at (0, 0) fills it.
void setUpKnob (OrvSlider& knob, const juce::String& componentID, juce::LookAndFeel& skin, int width, int height)
{
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    knob.setRange (0.0, 1.0);
    knob.setComponentID (componentID);
    knob.setLookAndFeel (&skin);
    knob.setSize (width, height);
}

// Half-way into the frame's share of the travel, clear of rounding at the frame's edges.
double positionShowing (int frame)
{
    // Each frame owns 1 / (frames - 1) of the 0 to 1 range, and the middle of frame n's share is
    // (n + 0.5) / (frames - 1). For the last frame that formula would lie past 1.0, so the last
    // frame is shown at exactly 1.0.
    return frame == frames - 1 ? 1.0 : (frame + 0.5) / (frames - 1);
}

juce::Image renderAt (OrvSlider& knob, double position)
{
    knob.setValue (position, juce::dontSendNotification);
    return rendering::render (knob);
}

TEST (FilmStripSkin, EveryPictureHasTheSizeTheLayoutNeeds)
{
    for (const auto& strip : strips)
    {
        const auto image = rendering::decode (strip.data, strip.size);
        EXPECT_EQ (image.getWidth(), strip.bounds.getWidth()) << strip.componentID;
        EXPECT_EQ (image.getHeight(), strip.bounds.getHeight() * frames) << strip.componentID;
    }

    EXPECT_EQ (powerOffPicture().getBounds().getWidth(), powerSwitchBounds.getWidth());
    EXPECT_EQ (powerOffPicture().getBounds().getHeight(), powerSwitchBounds.getHeight());
}

struct FrameCase
{
    double position;
    int frame;
};

class FilmStripFrame : public ::testing::TestWithParam<FrameCase>
{
};

TEST_P (FilmStripFrame, KnobShowsTheFrameOfItsPosition)
{
    const auto& strip = strips[0];
    SkinComponent skin;
    OrvSlider knob;
    setUpKnob (knob, strip.componentID, skin, strip.bounds.getWidth(), strip.bounds.getHeight());

    const auto drawn = renderAt (knob, GetParam().position);

    EXPECT_EQ (rendering::firstDifference (drawn, frameOf (strip, GetParam().frame)), "");
}

// Covers both ends and the middle. The case at 0.99 lands one frame short of the last, so only the
// full value reaches frame 59.
INSTANTIATE_TEST_SUITE_P (Positions, FilmStripFrame,
                          ::testing::Values (FrameCase { 0.0, 0 }, FrameCase { 0.5, 29 },
                                             FrameCase { 0.99, 58 }, FrameCase { 1.0, 59 }),
                          [] (const auto& info) { return "Frame" + std::to_string (info.param.frame); });

TEST (FilmStripSkin, EachKnobDrawsItsOwnStripWhateverTheRepaintOrder)
{
    TolvernComponent panel;
    std::vector<int> order { 0, 1, 2, 3, 4, 5, 6, 7 };

    // The same checks run in forward, reverse and shuffled order. A knob that drew whichever strip
    // was used last would then show the wrong picture in at least one pass.
    for (const auto& repaintOrder : { order, std::vector<int> (order.rbegin(), order.rend()), std::vector<int> { 3, 0, 7, 5, 1, 6, 2, 4 } })
    {
        for (auto index : repaintOrder)
        {
            const auto& strip = strips[index];
            auto& knob = panel.*(strip.knob);
            // Gives each knob a different frame, from 3 for the first knob up to 52 for the
            // eighth, so a knob drawing another knob's strip or frame is caught.
            const auto frame = 7 * index + 3;
            // positionShowing assumes a range of 0 to 1, so each knob is given that range before
            // its value is set.
            knob.setRange (0.0, 1.0);

            EXPECT_EQ (rendering::firstDifference (renderAt (knob, positionShowing (frame)), frameOf (strip, frame)), "")
                << strip.componentID;
        }
    }
}

TEST (FilmStripSkin, UnknownKnobDrawsNothingBeforeAnyKnobWasDrawn)
{
    SkinComponent skin;
    OrvSlider stranger;
    // This ID differs from "GainKnob" only in case. The knob counting as unknown shows that
    // component IDs must match exactly.
    setUpKnob (stranger, "gainknob", skin, 120, 110);

    EXPECT_TRUE (rendering::isTransparent (renderAt (stranger, 1.0)));
}

TEST (FilmStripSkin, UnknownKnobReusesTheStripDrawnLast)
{
    SkinComponent skin;
    OrvSlider bass, stranger;
    const auto& bassStrip = strips[2];
    setUpKnob (bass, bassStrip.componentID, skin, bassStrip.bounds.getWidth(), bassStrip.bounds.getHeight());
    setUpKnob (stranger, "Tone", skin, bassStrip.bounds.getWidth(), bassStrip.bounds.getHeight());

    // Drawing the bass knob once gives the stranger a strip to reuse. Its frame 0 does not carry
    // over, since the stranger at 1.0 shows frame 59.
    renderAt (bass, 0.0);

    EXPECT_EQ (rendering::firstDifference (renderAt (stranger, 1.0), frameOf (bassStrip, 59)), "");
}

TEST (FilmStripSkin, PowerSwitchShowsTheOffPictureOnlyWhileOff)
{
    SkinComponent skin;
    juce::ToggleButton power;
    power.setLookAndFeel (&skin);
    power.setBounds (powerSwitchBounds);

    power.setToggleState (false, juce::dontSendNotification);
    EXPECT_EQ (rendering::firstDifference (rendering::render (power), powerOffPicture()), "");

    power.setToggleState (true, juce::dontSendNotification);
    // While on, the switch draws nothing, so the panel's background shows through the switch
    // rectangle.
    EXPECT_TRUE (rendering::isTransparent (rendering::render (power)));

    power.setLookAndFeel (nullptr);
}

TEST (FilmStripSkin, InstallsTheEditorSchemeAndARedThumb)
{
    SkinComponent skin;

    EXPECT_EQ (skin.findColour (juce::Slider::thumbColourId), juce::Colour (0xffff0000));
    EXPECT_EQ (skin.getCurrentColourScheme(), editorColourScheme());
    // Derived from the scheme, so the knobs' right-click menus and value bubbles use it.
    EXPECT_EQ (skin.findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xfd191919));
    EXPECT_EQ (skin.findColour (juce::BubbleComponent::backgroundColourId), juce::Colour (0xcc191919));
}

TEST (AmpPanel, ControlsHaveTheirRectanglesIDsAndSkin)
{
    TolvernComponent panel;

    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 1844, 1036));

    for (const auto& strip : strips)
    {
        auto& knob = panel.*(strip.knob);
        EXPECT_EQ (knob.getBounds(), strip.bounds) << strip.componentID;
        EXPECT_EQ (knob.getComponentID(), strip.componentID);
        EXPECT_TRUE (knob.getName().isEmpty());
        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_TRUE (knob.isVisible());
        EXPECT_EQ (knob.getParentComponent(), &panel);
        EXPECT_NE (dynamic_cast<SkinComponent*> (&knob.getLookAndFeel()), nullptr);
    }

    EXPECT_EQ (panel.powerButton.getBounds(), powerSwitchBounds);
    EXPECT_TRUE (panel.powerButton.getButtonText().isEmpty());
    EXPECT_NE (dynamic_cast<SkinComponent*> (&panel.powerButton.getLookAndFeel()), nullptr);
    // Added last, so it lies above the knobs.
    EXPECT_EQ (panel.getChildComponent (panel.getNumChildComponents() - 1), &panel.powerButton);
}

TEST (AmpPanel, TheWholeSwitchRectangleTakesClicksThatToggleIt)
{
    TolvernComponent panel;
    panel.setVisible (true);
    const auto area = powerSwitchBounds;

    // The top-left corner, the bottom-right pixel still inside the rectangle, and the centre must
    // all reach the button. This shows the whole switch rectangle takes clicks.
    for (const auto& point : { area.getTopLeft(), area.getBottomRight() - juce::Point<int> (1, 1), area.getCentre() })
        EXPECT_EQ (panel.getComponentAt (point), &panel.powerButton) << point.toString();

    EXPECT_TRUE (panel.powerButton.getClickingTogglesState());
}

class RenderedPanel : public ::testing::Test
{
protected:
    juce::Image renderWithPower (bool on)
    {
        for (size_t index = 0; index < std::size (strips); ++index)
        {
            auto& knob = panel.*(strips[index].knob);
            knob.setRange (0.0, 1.0);
            // Range and value are set afresh on every render, so the result does not depend on any
            // earlier call.
            knob.setValue (positionShowing (framesChosen[index]), juce::dontSendNotification);
        }

        panel.powerButton.setToggleState (on, juce::dontSendNotification);
        return rendering::render (panel);
    }

    static juce::Image background()
    {
        return rendering::decode (VexlaPictures::bgimg_png, VexlaPictures::bgimg_pngSize);
    }

    // The panel's pixels under a control: the background with the control's picture over it.
    static juce::Image expectedUnder (juce::Rectangle<int> area, const juce::Image& picture)
    {
        return rendering::draw (area.getWidth(), area.getHeight(), [&] (juce::Graphics& g)
        {
            // Offsetting the background by the area's origin puts the part under the control at
            // (0, 0) of the small image.
            g.drawImageAt (background(), -area.getX(), -area.getY());
            g.drawImageAt (picture, 0, 0);
        });
    }

    TolvernComponent panel;
    // One frame per strip, in the order of strips, including both ends, 0 and 59, and the
    // neighbour 58.
    const int framesChosen[8] { 0, 59, 29, 10, 45, 3, 58, 30 };
};

TEST_F (RenderedPanel, KnobFramesLieAtTheirRectanglesOverTheBackground)
{
    const auto drawn = renderWithPower (true);

    for (size_t index = 0; index < std::size (strips); ++index)
    {
        const auto& strip = strips[index];
        EXPECT_EQ (rendering::firstDifference (drawn.getClippedImage (strip.bounds),
                                               expectedUnder (strip.bounds, frameOf (strip, framesChosen[index]))), "")
            << strip.componentID;
    }

    // Away from the controls only the background shows.
    const juce::Rectangle<int> corner { 0, 0, 200, 200 };
    // The 200 by 200 top-left corner holds no control, so it must equal the background there
    // exactly.
    EXPECT_EQ (rendering::firstDifference (drawn.getClippedImage (corner), background().getClippedImage (corner)), "");

    // Keeps the rendered panel as amp_panel.png through keepPicture; nothing in the test reads it
    // back.
    test_support::keepPicture (drawn, "amp_panel.png");
}

TEST_F (RenderedPanel, SwitchAreaShowsTheLitBackgroundWhenOnAndTheOffPictureWhenOff)
{
    const auto on = renderWithPower (true);
    // Both renders use the same panel, and renderWithPower resets the knobs each time, so only the
    // switch state differs between on and off.
    EXPECT_EQ (rendering::firstDifference (on.getClippedImage (powerSwitchBounds),
                                           background().getClippedImage (powerSwitchBounds)), "");

    const auto off = renderWithPower (false);
    EXPECT_EQ (rendering::firstDifference (off.getClippedImage (powerSwitchBounds), powerOffPicture()), "");
}
} // namespace
