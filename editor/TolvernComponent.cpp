#include "TolvernComponent.h"

#include <VexlaPictures.h>

TolvernComponent::TolvernComponent()
{
    // Sizing first gives every child its rectangle before it is added.
    setSize (panelWidth, panelHeight);

    background = juce::ImageCache::getFromMemory (VexlaPictures::bgimg_png, VexlaPictures::bgimg_pngSize);

    const char* const knobIDs[] = { "GainKnob", "FocusKnob", "BassKnob", "MidKnob",
                                    "TrebleKnob", "PresenceKnob", "DepthKnob", "MasterKnob" };
    const auto knobs = knobsLeftToRight();

    for (size_t index = 0; index < knobs.size(); ++index)
    {
        auto* knob = knobs[index];
        knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        knob->setComponentID (knobIDs[index]);
        knob->setLookAndFeel (&knobSkin);
        addAndMakeVisible (knob);
    }

    powerButton.setLookAndFeel (&knobSkin);
    addAndMakeVisible (powerButton);
}

TolvernComponent::~TolvernComponent()
{
    // The skin is declared last and so destroyed first: no child may still point at it.
    for (auto* knob : knobsLeftToRight())
        knob->setLookAndFeel (nullptr);

    powerButton.setLookAndFeel (nullptr);
}

void TolvernComponent::paint (juce::Graphics& g)
{
    g.drawImageAt (background, 0, 0);
}

void TolvernComponent::resized()
{
    // Each rectangle is the size of the control's picture, so nothing is ever scaled here.
    gainKnob.setBounds (411, 503, 114, 105);
    focusKnob.setBounds (556, 504, 111, 101);
    bassKnob.setBounds (702, 506, 112, 96);
    midKnob.setBounds (847, 505, 107, 98);
    trebleKnob.setBounds (997, 503, 103, 102);
    presenceKnob.setBounds (1135, 505, 113, 100);
    depthKnob.setBounds (1281, 503, 112, 104);
    masterKnob.setBounds (1426, 505, 116, 99);
    powerButton.setBounds (291, 469, 109, 183);
}

std::array<OrvSlider*, 8> TolvernComponent::knobsLeftToRight()
{
    return { &gainKnob, &focusKnob, &bassKnob, &midKnob, &trebleKnob, &presenceKnob, &depthKnob, &masterKnob };
}
