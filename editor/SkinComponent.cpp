/*
 * Draws the amp panel's controls from embedded pictures. The constructor decodes each knob's film
 * strip and the power switch's off picture once. On each knob repaint, the code picks the strip
 * matching the slider's component ID into a shared slot, then copies out the one frame that
 * matches the slider's position.
 */
#include "SkinComponent.h"

#include "EditorColourScheme.h"

#include <VexlaPictures.h>

namespace
{
// When the bytes cannot be decoded this returns an invalid, zero-sized image, which
// drawRotarySlider then skips.
juce::Image loadPicture (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace

SkinComponent::SkinComponent()
{
    setColourScheme (editorColourScheme());
    setColour (juce::Slider::thumbColourId, juce::Colour (0xffff0000));

    powerImage = loadPicture (VexlaPictures::powerimg_png, VexlaPictures::powerimg_pngSize);
    gainStrip = loadPicture (VexlaPictures::gainknobimg_png, VexlaPictures::gainknobimg_pngSize);
    focusStrip = loadPicture (VexlaPictures::focusknobimg_png, VexlaPictures::focusknobimg_pngSize);
    bassStrip = loadPicture (VexlaPictures::bassknobimg_png, VexlaPictures::bassknobimg_pngSize);
    midStrip = loadPicture (VexlaPictures::midknobimg_png, VexlaPictures::midknobimg_pngSize);
    trebleStrip = loadPicture (VexlaPictures::trebleknobimg_png, VexlaPictures::trebleknobimg_pngSize);
    presenceStrip = loadPicture (VexlaPictures::presenceknobimg_png, VexlaPictures::presenceknobimg_pngSize);
    depthStrip = loadPicture (VexlaPictures::depthknobimg_png, VexlaPictures::depthknobimg_pngSize);
    masterStrip = loadPicture (VexlaPictures::masterknobimg_png, VexlaPictures::masterknobimg_pngSize);
}

SkinComponent::~SkinComponent() = default;

void SkinComponent::drawTickBox (juce::Graphics& g, juce::Component&,
                                 float, float, float, float,
                                 bool ticked, bool, bool, bool)
{
    // The background already shows the switch in the on position.
    if (! ticked)
        g.drawImageAt (powerImage, 0, 0);
}

void SkinComponent::drawRotarySlider (juce::Graphics& g, int, int, int, int,
                                      float sliderPosProportional, float, float,
                                      juce::Slider& slider)
{
    chooseStripFor (slider.getComponentID());

    // The strip stacks its 60 frames vertically, so a strip 6300 pixels tall gives frames 105
    // pixels high.
    const auto frameHeight = currentStrip.getHeight() / framesPerStrip;
    const auto frameWidth = currentStrip.getWidth();

    // A strip that failed to load, or one shorter than 60 pixels, gives zero here, and drawing is
    // skipped instead of copying an empty area.
    if (frameHeight == 0)
        return;

    const auto lastFrame = framesPerStrip - 1;
    // The position in 0..1 maps onto frames 0..59 by truncation: 0.5 gives 29.5, so frame 29. Only
    // a position of exactly 1 reaches frame 59, and the clamp keeps out-of-range positions on the
    // first or last frame.
    const auto frame = juce::jlimit (0, lastFrame, static_cast<int> (sliderPosProportional * static_cast<float> (lastFrame)));

    // The frame is drawn at the component's own origin at its natural size, ignoring the given
    // bounds, so the knob's bounds must match one frame.
    g.drawImage (currentStrip,
                 0, 0, frameWidth, frameHeight,
                 0, frame * frameHeight, frameWidth, frameHeight);
}

// A slider without one of the panel's IDs keeps the strip drawn before: the slot is shared.
void SkinComponent::chooseStripFor (const juce::String& componentID)
{
    const std::pair<const char*, const juce::Image*> strips[] = {
        { "GainKnob", &gainStrip },         { "FocusKnob", &focusStrip },
        { "BassKnob", &bassStrip },         { "MidKnob", &midStrip },
        { "TrebleKnob", &trebleStrip },     { "PresenceKnob", &presenceStrip },
        { "DepthKnob", &depthStrip },       { "MasterKnob", &masterStrip },
    };

    for (const auto& [id, strip] : strips)
    {
        if (componentID == id)
        {
            currentStrip = *strip;
            return;
        }
    }
}
