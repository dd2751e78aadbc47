/*
 * Declares the skin's overrides of LookAndFeel_V4; the framework calls them in place of its own
 * only for components this skin is set on. Each private helper serves one override: drawFileIcon
 * the file-browser rows, titleTextColour the window title bar. The constructor loads the two icons
 * once, and drawFileIcon reads them for every row. The class cannot be copied, and the framework's
 * leak detector counts its instances.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's general look: dark and flat, thin-circle knobs with their value bubble below,
// square buttons and combo boxes, bare file-browser rows and a black title bar.
class GrimvoxBrowserSkin : public juce::LookAndFeel_V4
{
public:
    GrimvoxBrowserSkin();
    ~GrimvoxBrowserSkin() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawFileBrowserRow (juce::Graphics& g, int width, int height,
                             const juce::File& file, const juce::String& filename, juce::Image* icon,
                             const juce::String& fileSizeDescription, const juce::String& fileTimeDescription,
                             bool isDirectory, bool isItemSelected, int itemIndex,
                             juce::DirectoryContentsDisplayComponent& listComponent) override;
    juce::Button* createFileBrowserGoUpButton() override;
    void layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                     juce::DirectoryContentsDisplayComponent* fileList,
                                     juce::FilePreviewComponent* preview,
                                     juce::ComboBox* currentPathBox,
                                     juce::TextEditor* filenameBox,
                                     juce::Button* goUpButton) override;

    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH,
                       juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider& slider) override;
    int getSliderPopupPlacement (juce::Slider& slider) override;

    void drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                     int titleSpaceX, int titleSpaceW,
                                     const juce::Image* icon, bool drawTitleTextOnLeft) override;

    void drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g,
                                   const juce::Path& path, juce::Image& cachedImage) override;

private:
    // const because it only reads the two icons.
    void drawFileIcon (juce::Graphics& g, int height, const juce::Image* icon, bool isDirectory) const;
    juce::Colour titleTextColour (const juce::DocumentWindow& window);

    // Drawn for any file row that the framework gave an icon.
    juce::Image waveIcon;
    juce::Image folderIcon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GrimvoxBrowserSkin)
};
