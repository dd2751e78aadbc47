/*
 * Builds and lays out the plug-in window. The constructor loads the per-user settings file,
 * restores the last window size (shrunk to fit the largest display), attaches every control to its
 * parameter and adds the children. On each resize it keeps the design aspect ratio and gives every
 * child a fixed rectangle plus a scale transform; the front panel and menu header get half scale
 * because they work in doubled units. The destructor writes the final size back to the settings.
 */
#include "TolvernAudioProcessorEditor.h"

#include "CreateWindowManagerAtoms.h"

#include <ParameterIds.h>
#include <ProductInfo.h>

#include <algorithm>

namespace
{
constexpr int settingsSaveDelayMs = 3000;
constexpr const char* widthKey = "Width";
constexpr const char* heightKey = "Height";

// A size from a damaged or hand-edited settings file can lie far beyond any screen, where the
// framework cannot even allocate the picture the window paints into. Such a size is scaled
// down, keeping its own aspect, until it fits the largest display.
juce::Point<int> fittedToLargestDisplay (juce::Point<int> size)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays().displays;
    const auto areaOf = [] (const juce::Displays::Display& display)
    { return static_cast<juce::int64> (display.totalArea.getWidth()) * display.totalArea.getHeight(); };
    const auto largest = std::max_element (displays.begin(), displays.end(),
                                           [&] (const auto& a, const auto& b) { return areaOf (a) < areaOf (b); });

    // With no display, or only a zero-area one, the size is returned unchanged instead of being
    // shrunk to a single pixel.
    if (largest == displays.end() || largest->totalArea.isEmpty())
        return size;

    // The factor never exceeds 1, so sizes only shrink: 4000 by 2000 on a 1920 by 1080 display
    // gives min(1, 0.48, 0.54) = 0.48, and so 1920 by 960.
    const auto scale = std::min ({ 1.0, largest->totalArea.getWidth() / static_cast<double> (size.x),
                                   largest->totalArea.getHeight() / static_cast<double> (size.y) });
    // Each side stays at least one pixel.
    return { std::max (1, juce::roundToInt (size.x * scale)), std::max (1, juce::roundToInt (size.y * scale)) };
}

// Bounds in the child's own units, then a pure scale about the origin, so that position and
// size scale together.
void place (juce::Component& child, juce::Rectangle<int> bounds, double scaleX, double scaleY)
{
    child.setBounds (bounds);
    // Setting a transform replaces the previous one, so repeated resizes do not compound the
    // scales.
    child.setTransform (juce::AffineTransform::scale (static_cast<float> (scaleX), static_cast<float> (scaleY)));
}
} // namespace

TolvernAudioProcessorEditor::TolvernAudioProcessorEditor (TolvernAudioProcessor& processor)
    : AudioProcessorEditor (processor),
      processorRef (processor),
      menuHeader (&processor, &settingsMerger)
{
    // The storage options must be in place before the merger is read just below.
    initialiseSettingsFile();

    const auto storedWidth = settingsMerger.getValue (widthKey).getIntValue();
    const auto storedHeight = settingsMerger.getValue (heightKey).getIntValue();
    // Zero, absent, unreadable or negative sizes all give the design size.
    const auto size = fittedToLargestDisplay ({ storedWidth > 0 ? storedWidth : static_cast<int> (designWidth),
                                                storedHeight > 0 ? storedHeight : static_cast<int> (designHeight) });
    // Setting the size here calls resized before any child is added, and that first call installs
    // the aspect constrainer.
    setSize (size.x, size.y);

    attachControls();
    addChildren();
}

// Nothing may leave a destructor: without the memory to note the size, the settings keep the
// size noted before.
TolvernAudioProcessorEditor::~TolvernAudioProcessorEditor()
{
    try
    {
        // These are the same keys the constructor reads, so the next editor reopens at this size.
        settingsMerger.setValue (widthKey, getWidth());
        settingsMerger.setValue (heightKey, getHeight());
    }
    catch (...)
    {
    }

    // Without this, the processor's value would keep a pointer to this destroyed listener.
    processorRef.refreshValue.removeListener (this);
    // styleSmallKnob gave these knobs browserSkin; clearing it stops them referring to the skin.
    inSlider.setLookAndFeel (nullptr);
    outSlider.setLookAndFeel (nullptr);
}

void TolvernAudioProcessorEditor::initialiseSettingsFile()
{
    juce::PropertiesFile::Options options;
    options.applicationName = vexla::productName;
    options.filenameSuffix = ".settings";
    // The file lives in a folder named after the product, under the user's application data
    // directory.
    options.folderName = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                             .getChildFile (vexla::productName)
                             .getFullPathName();
    options.osxLibrarySubFolder = "Application Support";
    // Values are stored as compressed binary and written settingsSaveDelayMs (3 s) after a change,
    // not on every set.
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    options.millisecondsBeforeSaving = settingsSaveDelayMs;
    options.commonToAllUsers = false;
    // Key names are case-sensitive, so "Width" and "width" would be different keys.
    options.ignoreCaseOfKeyNames = false;
    // No lock is shared with other processes writing the same file.
    options.processLock = nullptr;
    appProperties.setStorageParameters (options);
}

void TolvernAudioProcessorEditor::attachControls()
{
    namespace Id = ParameterIds;
    auto& tree = processorRef.parameters;
    // Each attachment keeps its control and its parameter in step, in both directions, from the
    // moment it is made.
    const auto slider = [&tree] (const char* id, juce::Slider& control)
    { return std::make_unique<SliderAttachment> (tree, id, control); };
    const auto button = [&tree] (const char* id, juce::Button& control)
    { return std::make_unique<ButtonAttachment> (tree, id, control); };

    gainAttachment = slider (Id::gain, mainPanel.gainKnob);
    focusAttachment = slider (Id::focus, mainPanel.focusKnob);
    bassAttachment = slider (Id::bass, mainPanel.bassKnob);
    midAttachment = slider (Id::mid, mainPanel.midKnob);
    trebleAttachment = slider (Id::treble, mainPanel.trebleKnob);
    presenceAttachment = slider (Id::presence, mainPanel.presenceKnob);
    depthAttachment = slider (Id::depth, mainPanel.depthKnob);
    masterAttachment = slider (Id::master, mainPanel.masterKnob);
    inAttachment = slider (Id::input, inSlider);
    outAttachment = slider (Id::output, outSlider);
    gateAttachment = slider (Id::gate, gateSlider);
    powerSwitchAttachment = button (Id::power, mainPanel.powerButton);
    cabinetAttachment = button (Id::cabinet, cabinetButton);
    ampAttachment = button (Id::power, ampButton);
    stompAttachment = button (Id::stomp, stompButton);
}

void TolvernAudioProcessorEditor::styleSmallKnob (OrvSlider& knob)
{
    // Same drag style and hidden text box as the panel's knobs, but drawn by browserSkin instead
    // of the film-strip skin.
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    knob.setLookAndFeel (&browserSkin);
}

// The order fixes the stacking: a later child lies above an earlier one.
void TolvernAudioProcessorEditor::addChildren()
{
    addAndMakeVisible (mainPanel);
    addAndMakeVisible (menuHeader);
    // The listener is registered here and removed in the destructor; valueChanged does nothing
    // with the value.
    processorRef.refreshValue.addListener (this);
    addAndMakeVisible (logo);

    styleSmallKnob (inSlider);
    styleSmallKnob (outSlider);
    addAndMakeVisible (inSlider);
    addAndMakeVisible (outSlider);

    // The skin also draws the window's menus, dialogs and switches, and in the standalone
    // program the wrapper's own window.
    juce::LookAndFeel::setDefaultLookAndFeel (&browserSkin);
    auto& desktop = juce::Desktop::getInstance();
    for (int index = desktop.getNumComponents(); --index >= 0;)
        desktop.getComponent (index)->sendLookAndFeelChange();

    styleSmallKnob (gateSlider);
    addAndMakeVisible (gateSlider);

    addAndMakeVisible (stompButton);
    addAndMakeVisible (ampButton);
    addAndMakeVisible (cabinetButton);
}

void TolvernAudioProcessorEditor::paint (juce::Graphics&) {}

void TolvernAudioProcessorEditor::valueChanged (juce::Value&) {}

void TolvernAudioProcessorEditor::resized()
{
    // This is float division, so 922/518 gives about 1.78, and the constrainer holds every user
    // resize to that ratio.
    aspectConstrainer.setFixedAspectRatio (static_cast<double> (designWidth / designHeight));

    // Only the first call installs the constrainer and makes the window resizable with a corner;
    // later resizes skip this.
    if (getConstrainer() != &aspectConstrainer)
    {
        setConstrainer (&aspectConstrainer);
        setResizable (true, true);
    }

    // Scale is relative to the design size: a window 1383 wide gives 1.5.
    const auto scaleX = getWidth() / static_cast<double> (designWidth);
    const auto scaleY = getHeight() / static_cast<double> (designHeight);
    const auto panelWidth = static_cast<int> (designWidth * 2);
    const auto panelHeight = static_cast<int> (designHeight * 2);

    // The panel is 1844 by 1036 panel units, so half the scale maps it onto the whole window: at
    // 1.5 it becomes 0.75, and 1844 × 0.75 = 1383.
    place (mainPanel, { 0, 0, panelWidth, panelHeight }, scaleX / 2, scaleY / 2);
    place (menuHeader, { 0, 948, panelWidth, 492 }, scaleX / 2, scaleY / 2);
    // Small controls use design units and the full scale, and their positions scale too, so (0,
    // 475) lands at (0, 712.5) at a scale of 1.5.
    place (logo, { 0, 475, 100, 86 }, scaleX, scaleY);
    place (gateSlider, { 92, 481, 30, 30 }, scaleX, scaleY);
    place (inSlider, { 152, 481, 30, 30 }, scaleX, scaleY);
    place (outSlider, { 231, 481, 30, 30 }, scaleX, scaleY);
    place (cabinetButton, { 460, 481, 130, 30 }, scaleX, scaleY);
    place (stompButton, { 310, 481, 130, 30 }, scaleX, scaleY);
    place (ampButton, { 390, 481, 130, 30 }, scaleX, scaleY);
}

juce::AudioProcessorEditor* TolvernAudioProcessor::createEditor()
{
    // This runs each time the host asks for an editor, before that editor is built.
    createWindowManagerAtoms();
    return new TolvernAudioProcessorEditor (*this);
}
