/*
 * Checks the browser skin by reading its colours and by rendering its drawing methods into
 * off-screen images. Pixels, bounds or whole images are then compared against pictures drawn
 * directly with the expected geometry. The SmallKnob, FileRows and BrowserLayout fixtures each put
 * one skin on a widget, drive the widget and read back pixels or child bounds. rendering::draw
 * makes the images and rendering::firstDifference compares them, where an empty string means the
 * two images match.
 */
#include "Rendering.h"

#include <EditorColourScheme.h>
#include <GrimvoxBrowserSkin.h>
#include <OrvSlider.h>
#include <SkinComponent.h>
#include <VexlaPictures.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Scheme = juce::LookAndFeel_V4::ColourScheme;

// Each of the nine scheme entries is checked on its own, and the streamed enum value names any
// entry that fails.
TEST (EditorColourScheme, HasTheNineEditorColours)
{
    const std::pair<Scheme::UIColour, juce::uint32> entries[] = {
        { Scheme::windowBackground, 0xff323e44 }, { Scheme::widgetBackground, 0xcc191919 },
        { Scheme::menuBackground, 0xfd191919 },   { Scheme::outline, 0x00191919 },
        { Scheme::defaultText, 0xffd3d3d3 },      { Scheme::defaultFill, 0x66ffffff },
        { Scheme::highlightedText, 0xffffffff },  { Scheme::highlightedFill, 0x19ffffff },
        { Scheme::menuText, 0xffffffff },
    };

    const auto scheme = editorColourScheme();

    for (const auto& [entry, argb] : entries)
        EXPECT_EQ (scheme.getUIColour (entry), juce::Colour (argb)) << entry;
}

TEST (BrowserSkin, InstallsTheEditorSchemeAndItsOwnThreeColours)
{
    GrimvoxBrowserSkin skin;

    // The skin must carry the editor scheme unchanged, so any change to editorColourScheme shows
    // up in both tests.
    EXPECT_EQ (skin.getCurrentColourScheme(), editorColourScheme());

    // The first three ids are set by the skin itself. The last three equal the scheme's
    // menuBackground, highlightedFill and outline entries, so they follow the scheme rather than
    // fixed values.
    const std::pair<int, juce::uint32> colours[] = {
        { juce::ResizableWindow::backgroundColourId, 0xff0c0c0c },
        { juce::ListBox::backgroundColourId, 0x00191919 },
        { juce::BubbleComponent::backgroundColourId, 0xb3191919 },
        // Derived from the scheme: menus and button outlines.
        { juce::PopupMenu::backgroundColourId, 0xfd191919 },
        { juce::PopupMenu::highlightedBackgroundColourId, 0x19ffffff },
        { juce::ComboBox::outlineColourId, 0x00191919 },
    };

    // Ids are printed in hex to match how the framework's colour id constants are written.
    for (const auto& [id, argb] : colours)
        EXPECT_EQ (skin.findColour (id), juce::Colour (argb)) << std::hex << id;
}

// The framework's default rotary travel, which the editor keeps for its small knobs.
juce::Slider::RotaryParameters defaultRotary()
{
    // A freshly built slider holds the framework's default rotary parameters, so the tests follow
    // those instead of hard-coding angles.
    return juce::Slider().getRotaryParameters();
}

// One knob size and the circle radius the skin must use for it.
struct KnobCase
{
    int width;
    int height;
    // Expected radius is half the smaller side less four: 30x50 gives 15 - 4 = 11, and 60x60 gives
    // 30 - 4 = 26.
    float radius;
};

// Renders the skin's rotary knob at each listed size and measures pixel positions from the
// component's centre.
class SmallKnob : public ::testing::TestWithParam<KnobCase>
{
protected:
    SmallKnob()
    {
        knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        // With no text box, the whole component goes to the rotary drawing, so the centre of the
        // bounds is the knob's centre.
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        // A 0 to 1 range makes the value passed to renderAt the proportion of the rotary travel.
        knob.setRange (0.0, 1.0);
        knob.setLookAndFeel (&skin);
        knob.setSize (GetParam().width, GetParam().height);
    }

    juce::Image renderAt (double position)
    {
        // No notification is sent, so only the drawn value changes between renders.
        knob.setValue (position, juce::dontSendNotification);
        return rendering::render (knob);
    }

    juce::Point<float> centre() const
    {
        // Half the width and half the height as floats: for 40x30 this gives (20, 15).
        return { 0.5f * static_cast<float> (GetParam().width), 0.5f * static_cast<float> (GetParam().height) };
    }

    // A point on the pointer's line, the given fraction of the radius out from the centre.
    juce::Point<int> alongPointer (float angle, float fraction) const
    {
        const auto distance = fraction * GetParam().radius;
        // Angles run clockwise from twelve o'clock. x uses sin and y uses -cos because screen y
        // grows downwards. For example, angle 0 with r = 11 and fraction 0.6 lands 6.6 pixels
        // straight above the centre, before toInt truncates it.
        return (centre() + juce::Point<float> (std::sin (angle), -std::cos (angle)) * distance).toInt();
    }

    GrimvoxBrowserSkin skin;
    OrvSlider knob;
};

TEST_P (SmallKnob, CircleHasTheSmallerHalfLessFourAsRadius)
{
    const auto drawn = renderAt (0.5);
    const auto r = GetParam().radius;

    // A 1-pixel line of radius r spans r + 0.5 out from the centre, blending into one more pixel.
    const auto expected = juce::Rectangle<float> (centre().x - r - 0.5f, centre().y - r - 0.5f, 2 * r + 1, 2 * r + 1)
                              .getSmallestIntegerContainer();
    // 16 is the threshold passed to opaqueBounds. For 30x30 with r = 11, the float box runs from
    // 3.5 to 26.5, so its integer container is x 3 to 27, a width of 24.
    EXPECT_EQ (rendering::opaqueBounds (drawn, 16), expected);

    // This is the rightmost point of the circle on the centre row. A full red channel with alpha
    // between 0x40 and 0xb3 means a light, partly transparent line rather than a solid one.
    const auto white = drawn.getPixelAt (static_cast<int> (centre().x + r), static_cast<int> (centre().y));
    EXPECT_EQ (white.getRed(), 255);
    EXPECT_LE (white.getAlpha(), 0xb3);
    EXPECT_GE (white.getAlpha(), 0x40);
}

TEST_P (SmallKnob, PointerLiesAtTheStartAngleAtZeroAndAtTheEndAngleAtOne)
{
    const auto rotary = defaultRotary();
    // Each end pairs a slider position with the angle its pointer must take.
    const std::pair<double, float> ends[] = { { 0.0, rotary.startAngleRadians }, { 1.0, rotary.endAngleRadians } };

    for (const auto& [position, angle] : ends)
    {
        const auto drawn = renderAt (position);
        // The opposite end's angle must stay empty at the same distance, so a pointer drawn at one
        // fixed angle fails one of the two cases.
        const auto otherAngle = position == 0.0 ? rotary.endAngleRadians : rotary.startAngleRadians;

        // 0.6 of the radius lies well inside the circle's line, so the sample can only hit the
        // pointer.
        const auto on = alongPointer (angle, 0.6f);
        const auto off = alongPointer (otherAngle, 0.6f);
        EXPECT_GE (drawn.getPixelAt (on.x, on.y).getAlpha(), 0x30) << position;
        EXPECT_EQ (drawn.getPixelAt (off.x, off.y).getAlpha(), 0) << position;
    }
}

// A square, a wider, a taller and a larger square knob; test names such as 40x30 are built from
// the width and height.
INSTANTIATE_TEST_SUITE_P (Sizes, SmallKnob,
                          ::testing::Values (KnobCase { 30, 30, 11.0f }, KnobCase { 40, 30, 11.0f },
                                             KnobCase { 30, 50, 11.0f }, KnobCase { 60, 60, 26.0f }),
                          [] (const auto& info)
                          { return std::to_string (info.param.width) + "x" + std::to_string (info.param.height); });

TEST (BrowserSkin, ValueBubblesOpenBelowTheSlider)
{
    GrimvoxBrowserSkin skin;
    OrvSlider knob;
    knob.setLookAndFeel (&skin);

    // The placement is read straight from the skin for a slider that uses it.
    EXPECT_EQ (skin.getSliderPopupPlacement (knob), juce::BubbleComponent::below);
}

// A skin draws rows for a file list; this one lists nothing itself.
class EmptyList : public juce::DirectoryContentsDisplayComponent, public juce::Component
{
public:
    // thread is declared before contents because members are built in declaration order and
    // contents is given the thread.
    EmptyList() : DirectoryContentsDisplayComponent (contents), contents (nullptr, thread) {}

    // The list holds no files and ignores selection calls; the tests use it only to carry the
    // highlight colour.
    int getNumSelectedFiles() const override { return 0; }
    juce::File getSelectedFile (int) const override { return {}; }
    void deselectAllFiles() override {}
    void scrollToTop() override {}
    void setSelectedFile (const juce::File&) override {}

private:
    juce::TimeSliceThread thread { "list" };
    juce::DirectoryContentsList contents;
};

// Draws single file-browser rows with the skin and compares them pixel for pixel with rows that
// expectedRow builds from their parts.
class FileRows : public ::testing::Test
{
protected:
    static constexpr int width = 200;
    static constexpr int height = 24;

    juce::Image renderRow (const juce::String& path, bool isDirectory, bool isSelected, juce::Image* icon)
    {
        return rendering::draw (width, height, [&] (juce::Graphics& g)
        {
            // The name text is passed as "ignored", so the shown name must come from the File.
            // expectedRow draws no size or date, so "1 MB" and "yesterday" must not appear either.
            skin.drawFileBrowserRow (g, width, height, juce::File (path), "ignored", icon, "1 MB", "yesterday",
                                     isDirectory, isSelected, 3, list);
        });
    }

    // What a row must show, built from its parts: gradients, highlight, icon and text.
    juce::Image expectedRow (const juce::String& text, bool isDirectory, const juce::Image& icon,
                             juce::Colour highlight = {}) const
    {
        return rendering::draw (width, height, [&] (juce::Graphics& g)
        {
            // Both gradients stop one pixel short of every edge and run from the top-left to the
            // bottom-right corner of the full row.
            const juce::Rectangle<int> inner (1, 1, width - 2, height - 2);
            g.setGradientFill ({ juce::Colour (0x40696060), 0, 0, juce::Colour (0x403b3737), width, height, false });
            g.fillRect (inner);

            if (isDirectory)
            {
                // Directories get a second pass of the same gradient at lower alpha (0x20 against
                // 0x40) over the first.
                g.setGradientFill ({ juce::Colour (0x20696060), 0, 0, juce::Colour (0x203b3737), width, height, false });
                g.fillRect (inner);
            }

            // A default Colour is fully transparent, so unselected rows add nothing here. A
            // selected row's highlight covers the whole row, including the one-pixel border.
            g.fillAll (highlight);

            // An invalid image draws no icon. Icons shrink to fit the 28 by 20 box at (2, 2) but
            // never grow.
            if (icon.isValid())
                g.drawImageWithin (icon, 2, 2, 28, height - 4,
                                   juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);

            g.setColour (juce::Colour (0xffd3d3d3));
            // The font is 0.7 of the row height, 16.8 for a 24-pixel row. The text starts at x 32,
            // just right of the icon box, on a single line.
            g.setFont (juce::Font (0.7f * height));
            g.drawFittedText (text, 32, 0, width - 32, height, juce::Justification::centredLeft, 1);
        });
    }

    // Decoded again on each call from the embedded picture data.
    static juce::Image wave() { return rendering::decode (VexlaPictures::wave_png, VexlaPictures::wave_pngSize); }
    static juce::Image folder() { return rendering::decode (VexlaPictures::folder_png, VexlaPictures::folder_pngSize); }

    GrimvoxBrowserSkin skin;
    EmptyList list;
    // A blank but valid image: the expected rows show the skin's own wave picture for it, not
    // these empty pixels.
    juce::Image validIcon { juce::Image::ARGB, 16, 16, true };
};

struct RowCase
{
    const char* path;
    bool isDirectory;
    const char* text;
};

TEST_F (FileRows, ShowTheNameWithoutFolderAndExtension)
{
    // Only the last extension is dropped, and dots in folder names are ignored. A name that is
    // only an extension stays whole, and directories lose their extension too.
    const RowCase cases[] = {
        { "/Music/Cab 1.wav", false, "Cab 1" },
        { "/Music/old.irs", true, "old" },
        { "/Music/.wav", false, ".wav" },
        { "/Music/v1.2/Room.big.wav", false, "Room.big" },
    };

    // Directories are expected with the folder picture and files with the wave picture, even
    // though validIcon is passed for both.
    for (const auto& c : cases)
        EXPECT_EQ (rendering::firstDifference (renderRow (c.path, c.isDirectory, false, &validIcon),
                                               expectedRow (c.text, c.isDirectory, c.isDirectory ? folder() : wave())), "")
            << c.path;
}

TEST_F (FileRows, FolderIconOnDirectoriesWaveIconOnlyWithAValidIcon)
{
    juce::Image invalidIcon;
    const juce::String file ("/Music/Cab 1.wav");

    // A file with a null or invalid icon draws no picture, and one with a valid icon draws the
    // wave picture. A directory draws the folder picture even with a null icon.
    EXPECT_EQ (rendering::firstDifference (renderRow (file, false, false, nullptr), expectedRow ("Cab 1", false, {})), "");
    EXPECT_EQ (rendering::firstDifference (renderRow (file, false, false, &invalidIcon), expectedRow ("Cab 1", false, {})), "");
    EXPECT_EQ (rendering::firstDifference (renderRow (file, false, false, &validIcon), expectedRow ("Cab 1", false, wave())), "");
    EXPECT_EQ (rendering::firstDifference (renderRow ("/Music/Cabs", true, false, nullptr), expectedRow ("Cabs", true, folder())), "");
}

TEST_F (FileRows, SelectedRowsTakeTheListsHighlightOverBothGradients)
{
    // A translucent highlight lets the comparison tell whether it is layered over the gradients
    // and the icon or under them.
    const juce::Colour highlight (0x80ff8000);
    list.setColour (juce::DirectoryContentsDisplayComponent::highlightColourId, highlight);

    EXPECT_EQ (rendering::firstDifference (renderRow ("/Music/Cabs", true, true, nullptr),
                                           expectedRow ("Cabs", true, folder(), highlight)), "");
}

TEST_F (FileRows, HighlightStaysInsideTheRow)
{
    list.setColour (juce::DirectoryContentsDisplayComponent::highlightColourId, juce::Colours::orange);

    // The image is three rows tall but one row's height is passed, so anything drawn below y 24
    // would widen the opaque bounds.
    const auto drawn = rendering::draw (width, 3 * height, [&] (juce::Graphics& g)
    {
        skin.drawFileBrowserRow (g, width, height, juce::File ("/Music/Cabs"), {}, nullptr, {}, {}, true, true, 0, list);
    });

    // Threshold 1 catches even the faintest spill past the row.
    EXPECT_EQ (rendering::opaqueBounds (drawn, 1), juce::Rectangle<int> (0, 0, width, height));
}

TEST_F (FileRows, IconsAreTheirOwnGreys)
{
    ASSERT_TRUE (wave().isValid());
    ASSERT_TRUE (folder().isValid());

    const auto drawn = renderRow ("/Music/Cabs", true, false, nullptr);
    // Drawing the folder picture alone with threshold 255 finds where it is fully opaque. A pixel
    // sampled there shows the icon, with none of the gradients behind it.
    const auto iconArea = rendering::opaqueBounds (rendering::draw (width, height, [&] (juce::Graphics& g)
    {
        g.drawImageWithin (folder(), 2, 2, 28, height - 4, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);
    }), 255);
    ASSERT_FALSE (iconArea.isEmpty());

    const auto pixel = drawn.getPixelAt (iconArea.getCentreX(), iconArea.getCentreY());
    // A fixed red value at the icon's opaque centre pins the colour the icon is drawn in.
    EXPECT_EQ (pixel.getRed(), 0xc8);
}

// Builds a real file browser on an empty temporary folder with the skin installed, and checks
// where the layout places its children.
class BrowserLayout : public ::testing::Test
{
protected:
    // The browser opens the temporary folder, so each test must first create it as a directory. A
    // null preview means no preview panel.
    std::unique_ptr<juce::FileBrowserComponent> makeBrowser (juce::FilePreviewComponent* preview)
    {
        auto browser = std::make_unique<juce::FileBrowserComponent> (
            juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
            folder.getFile(), nullptr, preview);
        browser->setLookAndFeel (&skin);
        browser->setSize (400, 300);
        return browser;
    }

    template <typename ChildType>
    static ChildType* childOf (juce::Component& parent)
    {
        // Returns the first direct child of the given type, or nullptr; grandchildren are not
        // searched.
        for (auto* child : parent.getChildren())
            if (auto* typed = dynamic_cast<ChildType*> (child))
                return typed;

        return nullptr;
    }

    // The display component is not itself a Component, so it is found by cast and the child is
    // returned as a Component.
    static juce::Component* listOf (juce::Component& browser)
    {
        for (auto* child : browser.getChildren())
            if (dynamic_cast<juce::DirectoryContentsDisplayComponent*> (child) != nullptr)
                return child;

        return nullptr;
    }

    juce::TemporaryFile folder;
    GrimvoxBrowserSkin skin;
};

TEST_F (BrowserLayout, ShowsOnlyTheGoUpButtonAndTheList)
{
    ASSERT_TRUE (folder.getFile().createDirectory());
    auto browser = makeBrowser (nullptr);

    auto* pathBox = childOf<juce::ComboBox> (*browser);
    ASSERT_NE (pathBox, nullptr);
    EXPECT_FALSE (pathBox->isVisible());
    // The path box keeps its bounds while hidden: it starts at x 22, is 328 wide and ends at 350,
    // 6 pixels before the up button.
    EXPECT_EQ (pathBox->getBounds(), juce::Rectangle<int> (22, 5, 328, 22));

    auto* nameBox = childOf<juce::TextEditor> (*browser);
    ASSERT_NE (nameBox, nullptr);
    EXPECT_FALSE (nameBox->isVisible());

    auto* label = childOf<juce::Label> (*browser);
    ASSERT_NE (label, nullptr);
    EXPECT_TRUE (label->getText().isEmpty());

    auto* upButton = childOf<juce::DrawableButton> (*browser);
    ASSERT_NE (upButton, nullptr);
    EXPECT_EQ (upButton->getName(), "up");
    EXPECT_TRUE (upButton->isVisible());
    // The up button's right edge, 356 + 24 = 380, lines up with the list's right edge, 20 + 360.
    EXPECT_EQ (upButton->getBounds(), juce::Rectangle<int> (356, 5, 24, 22));

    auto* list = listOf (*browser);
    ASSERT_NE (list, nullptr);
    EXPECT_TRUE (list->isVisible());
    // There is a 20-pixel margin on each side (400 - 40 = 360). The list runs from y 29 to 293,
    // leaving 7 pixels at the bottom.
    EXPECT_EQ (list->getBounds(), juce::Rectangle<int> (20, 29, 360, 264));

    browser->setLookAndFeel (nullptr);
}

TEST_F (BrowserLayout, PreviewTakesTheRightThirdBesideTheList)
{
    ASSERT_TRUE (folder.getFile().createDirectory());
    juce::ImagePreviewComponent preview;
    auto browser = makeBrowser (&preview);

    // The 360-pixel list area splits into 240 for the list and 120 for the preview, which starts
    // at x 260 where the list ends. The preview reaches 2 pixels further than the list above (27
    // against 29) and below (295 against 293).
    EXPECT_EQ (preview.getBounds(), juce::Rectangle<int> (260, 27, 120, 268));
    EXPECT_EQ (listOf (*browser)->getBounds(), juce::Rectangle<int> (20, 29, 240, 264));

    browser->setLookAndFeel (nullptr);
}

TEST_F (BrowserLayout, TinyBrowserGetsNoNegativeSizes)
{
    ASSERT_TRUE (folder.getFile().createDirectory());
    auto browser = makeBrowser (nullptr);
    // This size is smaller than the margins, so subtracting them would give negative sizes unless
    // the layout clamps them.
    browser->setSize (10, 6);

    for (auto* child : browser->getChildren())
    {
        EXPECT_GE (child->getWidth(), 0);
        EXPECT_GE (child->getHeight(), 0);
    }

    browser->setLookAndFeel (nullptr);
}

// The bar width, the title space's left edge and width, and whether the name goes on the left.
struct TitleCase
{
    int width;
    int titleSpaceX;
    int titleSpaceW;
    bool onLeft;
};

// Where the name must start, from the rules of the bar.
int expectedTextX (const TitleCase& c, int textW)
{
    auto x = c.onLeft ? c.titleSpaceX : std::max (c.titleSpaceX, (c.width - textW) / 2);
    // A centred name never starts left of the title space. A name that runs past the title space's
    // right edge is then pulled back to end on that edge. For width 400, title space 0 to 120 and
    // not left: the centred end (400 + w) / 2 is at least 200, so x becomes 120 - w.
    return x + textW > c.titleSpaceX + c.titleSpaceW ? c.titleSpaceX + c.titleSpaceW - textW : x;
}

TEST (BrowserSkin, TitleBarIsBlackWithTheNamePlacedInsideTheTitleSpace)
{
    constexpr int height = 30;
    const TitleCase cases[] = {
        { 400, 0, 400, false },    // centred on the whole bar
        { 400, 250, 120, false },  // never left of the title space
        { 400, 0, 120, false },    // moved left to end inside the title space
        { 400, 40, 300, true },    // on the left
    };

    GrimvoxBrowserSkin skin;
    // The red background given here must not show, since the bar is expected to be all black.
    juce::DocumentWindow window ("Vexla Amp", juce::Colours::red, juce::DocumentWindow::allButtons, false);
    window.setLookAndFeel (&skin);
    const juce::Font font (19.5f);
    // The name's width, rounded up, both places and clips the expected text.
    const auto textW = static_cast<int> (std::ceil (font.getStringWidthFloat (window.getName())));

    for (const auto& c : cases)
    {
        const auto drawn = rendering::draw (c.width, height, [&] (juce::Graphics& g)
        {
            skin.drawDocumentWindowTitleBar (window, g, c.width, height, c.titleSpaceX, c.titleSpaceW, nullptr, c.onLeft);
        });

        const auto expected = rendering::draw (c.width, height, [&] (juce::Graphics& g)
        {
            g.fillAll (juce::Colours::black);
            g.setColour (juce::Colour (0xffd3d3d3));
            g.setFont (font);
            g.drawText (window.getName(), expectedTextX (c, textW), 0, textW, height, juce::Justification::centred, true);
        });

        EXPECT_EQ (rendering::firstDifference (drawn, expected), "") << c.titleSpaceX << " " << c.titleSpaceW;
        EXPECT_EQ (drawn.getPixelAt (0, 0), juce::Colours::black);
        EXPECT_EQ (drawn.getPixelAt (c.width - 1, height - 1), juce::Colours::black);
    }

    window.setLookAndFeel (nullptr);
}

TEST (BrowserSkin, TitleBarOfNoAreaDrawsNothing)
{
    GrimvoxBrowserSkin skin;
    juce::DocumentWindow window ("Vexla", juce::Colours::red, juce::DocumentWindow::allButtons, false);

    const auto drawn = rendering::draw (50, 30, [&] (juce::Graphics& g)
    {
        // With a height of 0, nothing is painted, even though the width and the title space are
        // positive.
        skin.drawDocumentWindowTitleBar (window, g, 50, 0, 0, 50, nullptr, false);
    });

    EXPECT_TRUE (rendering::isTransparent (drawn));
}

TEST (BrowserSkin, ComboBoxLabelLeavesRoomForTheArrow)
{
    // Each pair is a box height and its label's font height. All three fit 0.85 times the height
    // capped at 16: 10 gives 8.5, while 20 and 40 would give 17 and 34 and are capped.
    const std::tuple<int, float> heights[] = { { 20, 16.0f }, { 10, 8.5f }, { 40, 16.0f } };
    GrimvoxBrowserSkin skin;

    for (const auto& [height, fontHeight] : heights)
    {
        juce::ComboBox box;
        box.setLookAndFeel (&skin);
        box.setSize (120, height);

        auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
        ASSERT_NE (label, nullptr);
        // The label keeps a 1-pixel inset and ends at x 106, leaving 14 of the 120 pixels for the
        // arrow.
        EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (1, 1, 105, height - 2)) << height;
        EXPECT_FLOAT_EQ (label->getFont().getHeight(), fontHeight) << height;
        EXPECT_FALSE (label->getFont().isBold());

        box.setLookAndFeel (nullptr);
    }
}

TEST (BrowserSkin, ComboBoxIsSquareWithAChevronTenPixelsFromTheRight)
{
    GrimvoxBrowserSkin skin;
    juce::ComboBox box;
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::blue);
    box.setColour (juce::ComboBox::arrowColourId, juce::Colours::white);
    box.setLookAndFeel (&skin);
    box.setSize (100, 20);

    const auto drawn = rendering::draw (100, 20, [&] (juce::Graphics& g)
    {
        // The arrow area is the 20 by 20 square starting at x 80, so the chevron is centred at x
        // 90, ten pixels from the right edge.
        skin.drawComboBox (g, 100, 20, false, 80, 0, 20, 20, box);
    });

    // Square corners: the corner pixels are the background's.
    EXPECT_EQ (drawn.getPixelAt (0, 0), juce::Colours::blue);
    EXPECT_EQ (drawn.getPixelAt (99, 19), juce::Colours::blue);

    // The chevron's bottom tip is at (90, 13), its arms rise to (88, 8) and (92, 8).
    const auto tip = drawn.getPixelAt (90, 12);
    EXPECT_GT (tip.getRed(), 0x80);
    // The arrow area's left edge and everything left of it stay plain background.
    EXPECT_EQ (drawn.getPixelAt (80, 10), juce::Colours::blue);
    EXPECT_EQ (rendering::firstDifference (drawn.getClippedImage ({ 0, 0, 80, 20 }),
                                           rendering::draw (80, 20, [] (juce::Graphics& g) { g.fillAll (juce::Colours::blue); })), "");

    box.setLookAndFeel (nullptr);
}

struct ButtonCase
{
    bool enabled;
    bool highlighted;
    bool pressed;
};

// Expected fill by state: saturation times 0.9, alpha halved when disabled, then a 0.2 contrast
// shift when pressed or 0.05 when only highlighted. Pressed takes precedence over highlighted.
juce::Colour buttonFill (juce::Colour base, const ButtonCase& c)
{
    auto fill = base.withMultipliedSaturation (0.9f).withMultipliedAlpha (c.enabled ? 1.0f : 0.5f);
    return c.pressed ? fill.contrasting (0.2f) : c.highlighted ? fill.contrasting (0.05f) : fill;
}

TEST (BrowserSkin, ButtonsAreSquareAndShowTheirState)
{
    const juce::Colour base (0xff4060a0);
    const ButtonCase cases[] = {
        { true, false, false }, { true, true, false }, { true, false, true }, { false, false, false },
    };

    GrimvoxBrowserSkin skin;
    juce::TextButton button;
    button.setLookAndFeel (&skin);
    button.setSize (60, 24);
    std::vector<juce::Colour> fills;

    // The same button is reused, so setEnabled carries each case's state into the drawing.
    for (const auto& c : cases)
    {
        button.setEnabled (c.enabled);
        const auto drawn = rendering::draw (60, 24, [&] (juce::Graphics& g)
        {
            skin.drawButtonBackground (g, button, base, c.highlighted, c.pressed);
        });

        const auto expected = buttonFill (base, c);
        const auto middle = drawn.getPixelAt (30, 12);
        // One unit of rounding is allowed on each compared channel.
        EXPECT_NEAR (middle.getRed(), expected.getRed(), 1);
        EXPECT_NEAR (middle.getBlue(), expected.getBlue(), 1);
        EXPECT_NEAR (middle.getAlpha(), expected.getAlpha(), 1);
        // Square corners and a transparent outline: the fill covers a quarter of the corner pixel
        // and half of an edge pixel (a rounded corner would leave the corner pixel almost empty).
        EXPECT_NEAR (drawn.getPixelAt (0, 0).getAlpha(), expected.getAlpha() / 4, 2);
        EXPECT_NEAR (drawn.getPixelAt (0, 12).getAlpha(), expected.getAlpha() / 2, 2);
        fills.push_back (middle);
    }

    // Pressed must differ from idle (case 0), and disabled must carry half the idle alpha.
    EXPECT_NE (fills[2], fills[0]);
    EXPECT_NEAR (fills[3].getAlpha(), fills[0].getAlpha() / 2, 1);
    button.setLookAndFeel (nullptr);
}

TEST (BrowserSkin, CallOutBoxIsTranslucentNearBlackWithoutShadow)
{
    GrimvoxBrowserSkin skin;
    juce::Label content;
    content.setSize (10, 10);
    juce::Component parent;
    parent.setSize (100, 100);
    juce::CallOutBox box (content, { 0, 0, 10, 10 }, &parent);
    juce::Path outline;
    outline.addRectangle (10.0f, 10.0f, 40.0f, 30.0f);
    juce::Image cache;

    const auto drawn = rendering::draw (60, 50, [&] (juce::Graphics& g)
    {
        skin.drawCallOutBoxBackground (box, g, outline, cache);
    });

    // Inside the rectangle from (10, 10) to (50, 40), the fill is exactly this translucent
    // near-black.
    EXPECT_EQ (drawn.getPixelAt (30, 25), juce::Colour (0x7f0c0c0c));
    // Points outside the outline on both sides stay empty, so nothing is drawn around it.
    EXPECT_EQ (drawn.getPixelAt (2, 2).getAlpha(), 0);
    EXPECT_EQ (drawn.getPixelAt (55, 45).getAlpha(), 0);
    // The pixel on the outline's left edge is denser than the fill alone, so something is drawn
    // along the edge on top of the fill.
    EXPECT_GT (drawn.getPixelAt (10, 25).getAlpha(), 0x7f);
}
} // namespace
