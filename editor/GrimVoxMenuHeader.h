#pragma once

#include "GrimvoxBrowserSkin.h"
#include "SettingsFileMerger.h"

#include <TolvernAudioProcessor.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The translucent bar along the bottom of the editor, in panel units: the knob captions, the
// cabinet-name box that opens the cabinet menu, and the gear that opens the main menu (routing,
// oversampling, about box). It also owns the change marker that tells the host the state moved.
class GrimVoxMenuHeader : public juce::Component
{
public:
    enum MainMenuItemId
    {
        stereoItem = 1,
        monoLeftItem,
        monoRightItem,
        noOversamplingItem,
        oversampling2xItem,
        oversampling4xItem,
        oversampling8xItem,
        aboutItem
    };

    // Cabinet menu: 1 to 12 are the built-in cabinets.
    enum IrMenuItemId
    {
        userFileItem = 20,
        saveFavouriteBase = 100,
        loadFavouriteBase = 200
    };

    static constexpr int favouriteSlots = 10;

    // Asks the user for a WAV file, starting in the given folder, and calls back with it, or
    // with an empty file when the user cancels. The product runs the system's file dialog;
    // tests answer without one.
    using IrFileRequest = std::function<void (const juce::File& startFolder,
                                              std::function<void (const juce::File&)> onChosen)>;

    GrimVoxMenuHeader (TolvernAudioProcessor* processor, SettingsFileMerger* settings);
    ~GrimVoxMenuHeader() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void handleMainMenuResult (int result);
    void handleIrMenuResult (int result);
    void bumpDirtyCounter();

    // Rebuilt from the current state at every click, before the menu shows.
    void buildMainMenu();
    void buildIrMenu();

    const juce::PopupMenu& getMainMenu() const noexcept { return mainMenu; }
    const juce::PopupMenu& getIrMenu() const noexcept { return irMenu; }
    const juce::String& getCurrentIrName() const noexcept { return currentIrName; }
    juce::Rectangle<int> getIrNameArea() const noexcept { return irNameArea; }
    juce::Rectangle<int> getMenuButtonArea() const noexcept { return menuButtonArea; }

    // The name a user's file is shown under: its file name less a final ".wav" in any letter case.
    static juce::String displayNameOf (const juce::File& file);

    IrFileRequest requestIrFile;

private:
    void showMenu (juce::PopupMenu& menu, void (GrimVoxMenuHeader::*handler) (int));
    void loadBuiltInCabinet (int index);
    void loadUserFile (const juce::File& file);
    void saveFavourite (int slot);
    void loadFavourite (int slot);
    void chooseWithSystemDialog (const juce::File& startFolder, std::function<void (const juce::File&)> onChosen);
    void fillFavouritesMenu (juce::PopupMenu& menu, const char* header, int idBase);

    juce::PopupMenu saveFavouritesMenu;
    juce::PopupMenu loadFavouritesMenu;
    juce::PopupMenu irMenu;
    juce::String currentIrName;
    juce::PopupMenu mainMenu;
    SettingsFileMerger* settings;
    TolvernAudioProcessor* processor;
    juce::Rectangle<int> menuButtonArea;
    juce::Rectangle<int> irNameArea;
    GrimvoxBrowserSkin menuSkin;
    juce::Image menuImage;
    // Replaced by each dialog; it must outlive the dialog it shows.
    std::unique_ptr<juce::FileChooser> fileChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GrimVoxMenuHeader)
};
