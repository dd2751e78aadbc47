/*
 * Declares the editor, whose member order carries its rules. The properties object comes before
 * the settings merger built on it, and browserSkin comes before the small knobs that use it. The
 * controls come before the attachments bound to them. So each member is built after, and destroyed
 * before, what it depends on. The front panel and the bottom-row controls are public.
 */
#pragma once

#include "GrimVoxMenuHeader.h"
#include "GrimvoxBrowserSkin.h"
#include "Orv.h"
#include "OrvSlider.h"
#include "QueuedXEventWaker.h"
#include "SettingsFileMerger.h"
#include "TolvernComponent.h"

#include <TolvernAudioProcessor.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The plug-in's window: designed at 922 by 518, freely scalable at that aspect. Every child
// keeps its own unscaled units and gets a pure scale transform, so the pictures are never
// resampled into new layouts. It also owns the per-user settings file.
class TolvernAudioProcessorEditor : public juce::AudioProcessorEditor,
                                    public juce::Value::Listener
{
public:
    explicit TolvernAudioProcessorEditor (TolvernAudioProcessor& processor);
    ~TolvernAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void valueChanged (juce::Value& value) override;

    void initialiseSettingsFile();

    // The window's design size in pixels; the front panel works at twice these.
    static constexpr int designWidthPixels = 922;
    static constexpr int designHeightPixels = 518;

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    void attachControls();
    void addChildren();
    void styleSmallKnob (OrvSlider& knob);

    juce::ApplicationProperties appProperties;
    // Built on appProperties, and its address is handed to the menu header in the constructor.
    SettingsFileMerger settingsMerger { appProperties };
    juce::ComponentBoundsConstrainer aspectConstrainer;
    // These are floats, so the aspect ratio in resized is divided without truncation.
    float designWidth = static_cast<float> (designWidthPixels);
    float designHeight = static_cast<float> (designHeightPixels);

public:
    TolvernComponent mainPanel;

private:
    TolvernAudioProcessor& processorRef;
    // Declared before the sliders that use it, so it is destroyed after them.
    GrimvoxBrowserSkin browserSkin;

public:
    OrvSlider inSlider;
    OrvSlider outSlider;
    OrvSlider gateSlider;
    juce::ToggleButton cabinetButton { " CABINET" };
    juce::ToggleButton stompButton { " STOMP" };
    juce::ToggleButton ampButton { " AMP" };
    GrimVoxMenuHeader menuHeader;
    Orv logo;

private:
    // Attachments are declared after their controls, so each is destroyed while its control still
    // exists.
    std::unique_ptr<SliderAttachment> gainAttachment;
    std::unique_ptr<SliderAttachment> focusAttachment;
    std::unique_ptr<SliderAttachment> bassAttachment;
    std::unique_ptr<SliderAttachment> midAttachment;
    std::unique_ptr<SliderAttachment> trebleAttachment;
    std::unique_ptr<SliderAttachment> presenceAttachment;
    std::unique_ptr<SliderAttachment> depthAttachment;
    std::unique_ptr<SliderAttachment> masterAttachment;
    std::unique_ptr<SliderAttachment> inAttachment;
    std::unique_ptr<SliderAttachment> outAttachment;
    std::unique_ptr<SliderAttachment> gateAttachment;
    std::unique_ptr<ButtonAttachment> powerSwitchAttachment;
    std::unique_ptr<ButtonAttachment> cabinetAttachment;
    std::unique_ptr<ButtonAttachment> ampAttachment;
    std::unique_ptr<ButtonAttachment> stompAttachment;
    // Declared last, so it is built after every other member and destroyed first.
    QueuedXEventWaker queuedXEventWaker { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolvernAudioProcessorEditor)
};
