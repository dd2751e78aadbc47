/*
 * Overrides of the framework's LookAndFeel_V4 hooks, called whenever a component using this skin
 * paints or lays out a button, combo box, knob, file browser, window title bar or call-out box.
 * Each one draws straight into the Graphics it is handed, and the only state they share is the two
 * icons the constructor loads. File rows pick their picture through drawFileIcon, and the title
 * bar gets its text colour from titleTextColour. Colours come from three places: the editor's
 * scheme set first in the constructor, the few colour ids set after it, and the file-scope
 * constants below.
 */
#include "GrimvoxBrowserSkin.h"

#include "EditorColourScheme.h"

#include <VexlaPictures.h>

namespace
{
const juce::Colour knobColour { 0xb3ffffff };
const juce::Colour rowTextColour { 0xffd3d3d3 };
const juce::Colour callOutFill { 0x7f0c0c0c };
const juce::Colour callOutOutline { 0xb30c0c0c };

// Width kept free at the right of a combo box: drawComboBox starts its arrow here and
// positionComboBoxText ends the label here, so changing it moves both together.
constexpr int comboArrowSpace = 15;
// Left edge of a row's file name, just past the 28-pixel icon box that starts at x = 2.
constexpr int rowTextLeft = 32;
// Room left for the go-up button to the right of the hidden path box, including the 6-pixel gap
// before it.
constexpr int pathBoxButtonSpace = 30;

// Mitered corners and butt ends keep the call-out outline square at its corners, like the flat
// buttons.
const juce::PathStrokeType thinSquareStroke { 1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };

// Puts a 1-pixel outline on pixel centres: a 40 by 20 button gives 0.5 to 39.5 across and 0.5 to
// 19.5 down. The jmax keeps a zero-sized component from getting a negative size.
juce::Rectangle<float> halfPixelInset (int width, int height)
{
    return { 0.5f, 0.5f, static_cast<float> (juce::jmax (0, width - 1)), static_cast<float> (juce::jmax (0, height - 1)) };
}

// The gradient spans the whole component, from its top-left corner to its full width and height,
// not just the filled area, so rows of the same size shade alike.
void fillDiagonalGradient (juce::Graphics& g, juce::Rectangle<int> area, int width, int height,
                           juce::Colour topLeft, juce::Colour bottomRight)
{
    g.setGradientFill (juce::ColourGradient (topLeft, 0.0f, 0.0f,
                                             bottomRight, static_cast<float> (width), static_cast<float> (height),
                                             false));
    g.fillRect (area);
}
} // namespace

GrimvoxBrowserSkin::GrimvoxBrowserSkin()
{
    // The scheme goes first because setColourScheme sets many colour ids itself, and it would
    // overwrite the three set after it.
    setColourScheme (editorColourScheme());
    setColour (juce::ResizableWindow::backgroundColourId, juce::Colour (0xff0c0c0c));
    setColour (juce::ListBox::backgroundColourId, juce::Colour (0x00191919));
    setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xb3191919));

    // A decode that fails leaves an invalid image, and drawFileIcon then draws nothing for it.
    waveIcon = juce::ImageCache::getFromMemory (VexlaPictures::wave_png, VexlaPictures::wave_pngSize);
    folderIcon = juce::ImageCache::getFromMemory (VexlaPictures::folder_png, VexlaPictures::folder_pngSize);
}

GrimvoxBrowserSkin::~GrimvoxBrowserSkin() = default;

void GrimvoxBrowserSkin::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                               const juce::Colour& backgroundColour,
                                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto area = halfPixelInset (button.getWidth(), button.getHeight());

    // Keyboard focus raises the saturation, and a disabled button drops to half alpha. Then a
    // press shifts the colour 0.2 towards its contrast and a hover only 0.05; the else-if makes
    // the press win when both hold.
    auto fill = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                                .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);

    if (shouldDrawButtonAsDown)
        fill = fill.contrasting (0.2f);
    else if (shouldDrawButtonAsHighlighted)
        fill = fill.contrasting (0.05f);

    g.setColour (fill);
    g.fillRect (area);

    // The outline takes the combo box's outline colour, so buttons and combo boxes share one
    // border.
    g.setColour (button.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (area, 1.0f);
}

void GrimvoxBrowserSkin::drawFileBrowserRow (juce::Graphics& g, int width, int height,
                                             const juce::File& file, const juce::String&, juce::Image* icon,
                                             const juce::String&, const juce::String&,
                                             bool isDirectory, bool isItemSelected, int,
                                             juce::DirectoryContentsDisplayComponent& listComponent)
{
    // One pixel in from every edge, so neighbouring rows keep a 1-pixel gap of list background
    // between their fills.
    const juce::Rectangle<int> inner (1, 1, juce::jmax (0, width - 2), juce::jmax (0, height - 2));

    fillDiagonalGradient (g, inner, width, height, juce::Colour (0x40696060), juce::Colour (0x403b3737));

    // A folder gets the same gradient a second time at lower alpha, so folder rows shade denser
    // than file rows.
    if (isDirectory)
        fillDiagonalGradient (g, inner, width, height, juce::Colour (0x20696060), juce::Colour (0x203b3737));

    if (isItemSelected)
    {
        const auto highlightID = juce::DirectoryContentsDisplayComponent::highlightColourId;
        // The parameter's type is not a Component. When the list is one, its own highlight colour
        // is used; otherwise the skin's.
        auto* listAsComponent = dynamic_cast<juce::Component*> (&listComponent);
        g.setColour (listAsComponent != nullptr ? listAsComponent->findColour (highlightID) : findColour (highlightID));
        // The highlight covers the whole row, the 1-pixel gap too, on top of the gradients.
        g.fillRect (0, 0, width, height);
    }

    drawFileIcon (g, height, icon, isDirectory);

    g.setColour (rowTextColour);
    // Text height is 70% of the row: a 20-pixel row gets a 14-point font.
    g.setFont (juce::Font (static_cast<float> (height) * 0.7f));
    // Shows the name without its extension, squeezed onto at most one line.
    g.drawFittedText (file.getFileNameWithoutExtension(),
                      rowTextLeft, 0, width - rowTextLeft, height,
                      juce::Justification::centredLeft, 1);
}

// Every file row gets the same wave icon: the framework's per-file icon only says that one exists.
void GrimvoxBrowserSkin::drawFileIcon (juce::Graphics& g, int height, const juce::Image* icon, bool isDirectory) const
{
    // Folders always get the folder icon. A file gets the wave icon only when the framework passed
    // it a valid icon; otherwise it gets an empty image and nothing is drawn.
    const auto& picture = isDirectory ? folderIcon
                                      : (icon != nullptr && icon->isValid() ? waveIcon : juce::Image());

    if (! picture.isValid())
        return;

    g.setOpacity (1.0f);
    // Fits the picture in a 28-pixel-wide box with a 2-pixel margin, centred and never scaled up.
    g.drawImageWithin (picture, 2, 2, 28, height - 4,
                       juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);
}

juce::Button* GrimvoxBrowserSkin::createFileBrowserGoUpButton()
{
    return LookAndFeel_V4::createFileBrowserGoUpButton();
}

void GrimvoxBrowserSkin::layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                                     juce::DirectoryContentsDisplayComponent* fileList,
                                                     juce::FilePreviewComponent* preview,
                                                     juce::ComboBox* currentPathBox,
                                                     juce::TextEditor* filenameBox,
                                                     juce::Button* goUpButton)
{
    // Only the go-up button and the list show: the user browses, never types a path or a name.
    juce::Rectangle<int> b (20, 5, juce::jmax (0, browser.getWidth() - 40), juce::jmax (0, browser.getHeight() - 10));

    // The top strip is at most 22 pixels high; a shorter browser gives all its height to it and
    // leaves the list none.
    auto top = b.removeFromTop (juce::jmin (22, b.getHeight()));
    top.removeFromLeft (juce::jmin (2, top.getWidth()));

    // Example: a 300-wide browser leaves b 260 wide and top 258 after the 2-pixel nudge. The
    // hidden path box then takes 228, and the go-up button gets the last 24 after its 6-pixel gap.
    const auto pathBoxWidth = juce::jmax (0, top.getWidth() - pathBoxButtonSpace);
    currentPathBox->setBounds (top.getX(), 5, pathBoxWidth, top.getHeight());
    currentPathBox->setVisible (false);
    top.removeFromLeft (pathBoxWidth);

    top.removeFromLeft (6);
    goUpButton->setBounds (top);

    filenameBox->setVisible (false);
    // Clears the label too, so no caption is left where the hidden name box was.
    browser.setFilenameBoxLabel ({});

    // A preview, when there is one, takes the right third of what is left.
    if (preview != nullptr)
        preview->setBounds (b.removeFromRight (b.getWidth() / 3));

    // The list gets the rest, less 2 pixels at top and bottom.
    if (auto* listAsComponent = dynamic_cast<juce::Component*> (fileList))
        listAsComponent->setBounds (b.reduced (0, 2));
}

void GrimvoxBrowserSkin::drawComboBox (juce::Graphics& g, int width, int height, bool,
                                       int, int, int, int, juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (0, 0, width, height);

    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (halfPixelInset (width, height), 1.0f);

    // The arrow is a small chevron 3 pixels into the arrow space. For a 100 by 24 box it runs from
    // (88, 10) through (90, 15) to (92, 10). The integer halving puts a 25-pixel box's centre at
    // 12.
    const auto ax = static_cast<float> (width - comboArrowSpace);
    const auto cy = static_cast<float> (height / 2);

    juce::Path arrow;
    arrow.startNewSubPath (ax + 3.0f, cy - 2.0f);
    arrow.lineTo (ax + 5.0f, cy + 3.0f);
    arrow.lineTo (ax + 7.0f, cy - 2.0f);

    // A disabled box's arrow drops to 0.2 alpha.
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    g.strokePath (arrow, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void GrimvoxBrowserSkin::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label sits 1 pixel inside the outline and stops where the arrow space begins.
    label.setBounds (1, 1, box.getWidth() - comboArrowSpace, box.getHeight() - 2);
    // Text height is capped at 16: a 12-pixel box gets 10.2, a 30-pixel box 16.
    label.setFont (juce::Font (juce::jmin (16.0f, static_cast<float> (box.getHeight()) * 0.85f)));
}

void GrimvoxBrowserSkin::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                           juce::Slider&)
{
    // Half the smaller side less 4, halved in whole pixels: an 80 by 60 knob gets radius 26.
    const auto radius = static_cast<float> (juce::jmin (width / 2, height / 2) - 4);
    const auto centreX = static_cast<float> (x) + 0.5f * static_cast<float> (width);
    const auto centreY = static_cast<float> (y) + 0.5f * static_cast<float> (height);
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);

    g.setColour (knobColour);
    g.drawEllipse (centreX - radius, centreY - radius, 2.0f * radius, 2.0f * radius, 1.0f);

    juce::Path pointer;
    // The pointer is a 1-pixel-wide bar built at the origin, reaching from the centre up to the
    // rim, then turned by angle and moved to the knob's centre.
    pointer.addRectangle (-0.5f, -radius, 1.0f, radius);
    g.fillPath (pointer, juce::AffineTransform::rotation (angle).translated (centreX, centreY));
}

int GrimvoxBrowserSkin::getSliderPopupPlacement (juce::Slider&)
{
    return juce::BubbleComponent::below;
}

void GrimvoxBrowserSkin::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                                     int titleSpaceX, int titleSpaceW,
                                                     const juce::Image* icon, bool drawTitleTextOnLeft)
{
    // A bar with no width or no height draws nothing.
    if (w * h == 0)
        return;

    const juce::Font font (static_cast<float> (h) * 0.65f);
    const auto name = window.getName();

    // The icon is scaled to the font height, keeping its shape, plus a 4-pixel gap. A 32 by 16
    // icon with a 13-point font (a 20-pixel bar) gets 32 × 13 / 16 + 4 = 30.
    const auto iconWidth = (icon != nullptr && icon->getHeight() > 0)
                               ? icon->getWidth() * static_cast<int> (font.getHeight()) / icon->getHeight() + 4
                               : 0;

    auto textW = juce::jmin (titleSpaceW, static_cast<int> (std::ceil (font.getStringWidthFloat (name))) + iconWidth);
    // Centred text starts no further left than the title space; the next check pulls it back left
    // if it would run past that space's right edge.
    auto textX = drawTitleTextOnLeft ? titleSpaceX : juce::jmax (titleSpaceX, (w - textW) / 2);

    if (textX + textW > titleSpaceX + titleSpaceW)
        textX = titleSpaceX + titleSpaceW - textW;

    g.fillAll (juce::Colours::black);

    // Drawn after the fill, so that a window's icon shows on the bar.
    if (iconWidth > 0)
    {
        // An inactive window's icon is drawn at 0.6 opacity.
        g.setOpacity (window.isActiveWindow() ? 1.0f : 0.6f);
        g.drawImageWithin (*icon, textX, (h - static_cast<int> (font.getHeight())) / 2,
                           iconWidth, static_cast<int> (font.getHeight()),
                           juce::RectanglePlacement::centred, false);
        textX += iconWidth;
        textW -= iconWidth;
    }

    g.setColour (titleTextColour (window));
    g.setFont (font);
    g.drawText (name, textX, 0, textW, h, juce::Justification::centred, true);
}

juce::Colour GrimvoxBrowserSkin::titleTextColour (const juce::DocumentWindow& window)
{
    const auto id = juce::DocumentWindow::textColourId;

    // An explicit text colour, set on the window or on this skin, wins; otherwise the scheme's
    // default text colour is used.
    if (window.isColourSpecified (id) || isColourSpecified (id))
        return window.findColour (id);

    return getCurrentColourScheme().getUIColour (ColourScheme::defaultText);
}

void GrimvoxBrowserSkin::drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics& g,
                                                   const juce::Path& path, juce::Image&)
{
    g.setColour (callOutFill);
    g.fillPath (path);

    g.setColour (callOutOutline);
    g.strokePath (path, thinSquareStroke);
}
