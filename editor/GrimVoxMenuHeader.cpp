/*
 * Draws the editor's top bar and runs its two pop-up menus. A click on the name box opens the
 * cabinet menu; a click on the menu button opens routing, oversampling and about. A cabinet can be
 * built in, read from a file or taken from a favourite slot in the settings. It is loaded into the
 * processor's amp engine, recorded with storeCabinetChoice and shown by name. Routing and cabinet
 * changes then step the dirty parameter. Menus are shown asynchronously, and their results return
 * through handlers that check the bar still exists.
 */
#include "GrimVoxMenuHeader.h"

#include "BuiltInCabinets.h"

#include <ParameterIds.h>
#include <ProductInfo.h>
#include <VexlaPictures.h>

namespace
{
constexpr int barWidth = 1844;
constexpr int barHeight = 61;
constexpr juce::uint32 barColour = 0xc81e1e1e;
constexpr juce::uint32 nameBoxColour = 0xc83c3c3c;
constexpr juce::uint32 textColour = 0xdcffffff;
constexpr float textHeight = 32.0f;
constexpr juce::Point<int> menuImagePosition { 1630, 18 };
constexpr juce::Point<int> menuButtonPosition { 1720, 12 };
const juce::Rectangle<int> nameBox { 1200, 16, 490, 60 };

constexpr int stereoRouting = 2;
constexpr int monoFromLeft = 0;
constexpr int monoFromRight = 1;
constexpr int dirtyMaximum = 100;
constexpr int dirtyWrapsAfter = 99;

constexpr const char* lastFolderKey = "lastIrFolder";

// Slot 3, for example, keeps its name under IRName3 and its cabinet data under IRData3.
juce::String nameKey (int slot) { return "IRName" + juce::String (slot); }
juce::String dataKey (int slot) { return "IRData" + juce::String (slot); }

juce::String aboutText()
{
    return juce::String ("Version ") + vexla::versionString + "\n"
         + "Guitar amplifier simulator by " + vexla::companyName + "\n"
         + "\n"
         + "Amp engine and editor: the " + vexla::companyName + " team\n"
         + "Panel artwork and cabinet captures: the " + vexla::companyName + " team\n"
         + "Built with JUCE";
}
} // namespace

GrimVoxMenuHeader::GrimVoxMenuHeader (TolvernAudioProcessor* processorToUse, SettingsFileMerger* settingsToUse)
    : currentIrName (builtInCabinetIrs.front().name),
      settings (settingsToUse),
      processor (processorToUse)
{
    // The file request is a replaceable function; by default it opens the system dialog.
    requestIrFile = [this] (const juce::File& startFolder, std::function<void (const juce::File&)> onChosen)
    {
        chooseWithSystemDialog (startFolder, std::move (onChosen));
    };

    setSize (barWidth, barHeight);
    menuImage = juce::ImageCache::getFromMemory (VexlaPictures::menupresets_png, VexlaPictures::menupresets_pngSize);
    // The destructor clears this again; fillFavouritesMenu sets the same skin on both submenus.
    irMenu.setLookAndFeel (&menuSkin);

    // A processor that already holds a named cabinet choice shows that name instead of the first
    // built-in one.
    if (const auto storedName = processor->getCabinetChoice().name; storedName.isNotEmpty())
        currentIrName = storedName;
}

GrimVoxMenuHeader::~GrimVoxMenuHeader()
{
    irMenu.setLookAndFeel (nullptr);
}

void GrimVoxMenuHeader::resized()
{
    menuButtonArea = { menuButtonPosition.x, menuButtonPosition.y, menuImage.getWidth(), menuImage.getHeight() };
    irNameArea = nameBox;
}

void GrimVoxMenuHeader::paint (juce::Graphics& g)
{
    // The colours carry alpha: 0xc8 in the top byte leaves the bar and name box partly
    // transparent.
    g.fillAll (juce::Colour (barColour));
    g.setColour (juce::Colour (nameBoxColour));
    g.fillRect (irNameArea);

    g.setColour (juce::Colour (textColour));
    g.setFont (textHeight);
    g.drawText (currentIrName, irNameArea, juce::Justification::centred, true);
    g.drawImageAt (menuImage, menuImagePosition.x, menuImagePosition.y);

    g.drawText ("GATE", 85, 20, 100, 50, juce::Justification::centred, true);
    g.drawText ("IN", 251, 20, 50, 50, juce::Justification::centred, true);
    g.drawText ("OUT", 357, 20, 120, 50, juce::Justification::centred, true);
}

// The pointer's own position, not the event's: both areas are tested, one after the other.
void GrimVoxMenuHeader::mouseDown (const juce::MouseEvent&)
{
    const auto position = getLocalPoint (nullptr, juce::Desktop::getMousePosition());

    if (irNameArea.contains (position))
    {
        buildIrMenu();
        showMenu (irMenu, &GrimVoxMenuHeader::handleIrMenuResult);
    }

    if (menuButtonArea.contains (position))
    {
        buildMainMenu();
        showMenu (mainMenu, &GrimVoxMenuHeader::handleMainMenuResult);
    }
}

// The callback checks that the bar still exists: a menu can outlive the editor that opened it.
void GrimVoxMenuHeader::showMenu (juce::PopupMenu& menu, void (GrimVoxMenuHeader::*handler) (int))
{
    menu.showMenuAsync (juce::PopupMenu::Options(),
                        [bar = juce::Component::SafePointer<GrimVoxMenuHeader> (this), handler] (int result)
                        {
                            if (auto* header = bar.getComponent())
                                (header->*handler) (result);
                        });
}

void GrimVoxMenuHeader::buildMainMenu()
{
    // Read when the menu opens and rebuilt each time, so the ticks show the modes current at that
    // moment.
    const auto routing = processor->routingMode.load();
    const auto oversampling = processor->oversamplingIndex.load();

    mainMenu.clear();
    mainMenu.addSectionHeader ("Routing");
    mainMenu.addItem (stereoItem, "Stereo", true, routing == stereoRouting);
    mainMenu.addItem (monoLeftItem, "Mono (Left Input)", true, routing == monoFromLeft);
    mainMenu.addItem (monoRightItem, "Mono (Right Input)", true, routing == monoFromRight);
    mainMenu.addSeparator();
    mainMenu.addSectionHeader ("Oversampling");
    mainMenu.addItem (noOversamplingItem, "None", true, oversampling == 0);
    mainMenu.addItem (oversampling2xItem, "2x Oversampling", true, oversampling == 1);
    mainMenu.addItem (oversampling4xItem, "4x Oversampling", true, oversampling == 2);
    mainMenu.addItem (oversampling8xItem, "8x Oversampling", true, oversampling == 3);
    mainMenu.addSeparator();
    mainMenu.addItem (aboutItem, "About...", true, false);
}

// Routing and oversampling go through the processor, which hands them to the audio thread
// whole, between two blocks.
void GrimVoxMenuHeader::handleMainMenuResult (int result)
{
    switch (result)
    {
        case stereoItem:
        case monoLeftItem:
        case monoRightItem:
        {
            // Maps stereoItem, monoLeftItem and monoRightItem, in that order, to routing values 2,
            // 0 and 1. The three item IDs must be consecutive.
            constexpr int routingFor[] = { stereoRouting, monoFromLeft, monoFromRight };
            processor->selectRouting (routingFor[result - stereoItem]);
            bumpDirtyCounter();
            break;
        }
        case noOversamplingItem:
        case oversampling2xItem:
        case oversampling4xItem:
        case oversampling8xItem:
            // Item IDs from noOversamplingItem onward give indices 0 to 3, matching the ticks in
            // buildMainMenu. Unlike routing, this does not step the dirty counter.
            processor->selectOversampling (result - noOversamplingItem);
            break;
        case aboutItem:
            juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::NoIcon, vexla::productName,
                                                    aboutText(), "Ok", getParentComponent(), nullptr);
            break;
        default:
            break;
    }
}

// Read from the parameter itself rather than from the tree, which the framework updates later.
void GrimVoxMenuHeader::bumpDirtyCounter()
{
    auto* dirty = processor->parameters.getParameter (ParameterIds::dirty);
    const auto value = static_cast<int> (processor->parameters.getRawParameterValue (ParameterIds::dirty)->load());
    // A stored count of 41 is sent as 42 / 100 = 0.42. After 99 the count returns to 0, so each
    // call changes the value the host sees.
    const auto next = value < dirtyWrapsAfter ? value + 1 : 0;
    dirty->setValueNotifyingHost (static_cast<float> (next) / static_cast<float> (dirtyMaximum));
}

void GrimVoxMenuHeader::fillFavouritesMenu (juce::PopupMenu& menu, const char* header, int idBase)
{
    menu.clear();
    menu.setLookAndFeel (&menuSkin);
    menu.addSectionHeader (header);

    // Slots start at 1, so no item ID equals idBase itself. A slot with no name is shown as "Blank
    // Slot n".
    for (int slot = 1; slot <= favouriteSlots; ++slot)
    {
        const auto name = settings->getValue (nameKey (slot));
        menu.addItem (idBase + slot, name.isNotEmpty() ? name : "Blank Slot " + juce::String (slot));
    }
}

void GrimVoxMenuHeader::buildIrMenu()
{
    fillFavouritesMenu (saveFavouritesMenu, "Save Favorite IRs", saveFavouriteBase);
    fillFavouritesMenu (loadFavouritesMenu, "Load Favorite IRs", loadFavouriteBase);

    irMenu.clear();
    irMenu.addSectionHeader ("IRs");
    for (size_t index = 0; index < builtInCabinetIrs.size(); ++index)
        irMenu.addItem (static_cast<int> (index) + 1, builtInCabinetIrs[index].name);
    irMenu.addSeparator();
    irMenu.addSectionHeader ("User IRs");
    irMenu.addItem (userFileItem, "Load IR...");
    irMenu.addSeparator();
    irMenu.addSubMenu ("Save Favorite IR", saveFavouritesMenu);
    irMenu.addSeparator();
    irMenu.addSubMenu ("Load Favorite IR", loadFavouritesMenu);
}

void GrimVoxMenuHeader::handleIrMenuResult (int result)
{
    // Result 3 selects builtInCabinetIrs[2]. Result 0 from a dismissed menu matches no branch and
    // only repaints.
    const auto builtIn = result >= 1 && result <= static_cast<int> (builtInCabinetIrs.size());

    if (builtIn)
        currentIrName = builtInCabinetIrs[static_cast<size_t> (result - 1)].name;

    repaint();

    if (builtIn)
        loadBuiltInCabinet (result - 1);
    else if (result == userFileItem)
    {
        const auto lastFolder = settings->getValue (lastFolderKey);
        // The dialog opens in the folder of the last user file, or in the documents folder when
        // none is stored.
        const auto startFolder = lastFolder.isNotEmpty()
                                     ? juce::File (lastFolder)
                                     : juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);

        requestIrFile (startFolder, [bar = juce::Component::SafePointer<GrimVoxMenuHeader> (this)] (const juce::File& file)
                       {
                           // The bar may be gone when the dialog closes, and a cancelled dialog
                           // gives an empty File; both cases are ignored.
                           if (bar != nullptr && file != juce::File())
                               bar->loadUserFile (file);
                       });
    }
    else if (result > saveFavouriteBase && result <= saveFavouriteBase + favouriteSlots)
        saveFavourite (result - saveFavouriteBase);
    else if (result > loadFavouriteBase && result <= loadFavouriteBase + favouriteSlots)
        loadFavourite (result - loadFavouriteBase);
}

void GrimVoxMenuHeader::loadBuiltInCabinet (int index)
{
    const auto& cabinet = builtInCabinetIrs[static_cast<size_t> (index)];
    processor->ampEngine.loadCabinet (cabinet.data, static_cast<size_t> (cabinet.size));
    // The choice holds the name and the Base64 text of the bytes the engine received, the same
    // form that saveFavourite copies into the settings.
    processor->storeCabinetChoice ({ cabinet.name, juce::MemoryBlock (cabinet.data, static_cast<size_t> (cabinet.size))
                                                       .toBase64Encoding() });
    bumpDirtyCounter();
}

juce::String GrimVoxMenuHeader::displayNameOf (const juce::File& file)
{
    const auto name = file.getFileName();
    // "Room.WAV" shows as "Room"; a name without the .wav ending is shown whole.
    return name.endsWithIgnoreCase (".wav") ? name.dropLastCharacters (4) : name;
}

void GrimVoxMenuHeader::loadUserFile (const juce::File& file)
{
    // The folder is remembered before the load, so the next dialog starts there even when this
    // file is refused.
    settings->setValue (lastFolderKey, file.getParentDirectory().getFullPathName());

    // A file the engine refuses leaves the cabinet playing, so the name shown and the state
    // the host saves stay with that cabinet too. The bytes stored are the bytes loaded, read once.
    const auto bytes = AmpEngine::readCabinetFile (file);
    if (! bytes.has_value() || ! processor->ampEngine.loadCabinet (bytes->getData(), bytes->getSize()))
        return;

    currentIrName = displayNameOf (file);
    repaint();

    processor->storeCabinetChoice ({ currentIrName, bytes->toBase64Encoding() });
    bumpDirtyCounter();
}

void GrimVoxMenuHeader::saveFavourite (int slot)
{
    const auto choice = processor->getCabinetChoice();
    // Copies the choice the processor last stored; saving does not step the dirty counter.
    settings->setValue (nameKey (slot), choice.name);
    settings->setValue (dataKey (slot), choice.data);
}

void GrimVoxMenuHeader::loadFavourite (int slot)
{
    const auto data = settings->getValue (dataKey (slot));
    // An empty slot changes nothing.
    if (data.isEmpty())
        return;

    // The settings file may be damaged or written by another version: a slot whose data does
    // not decode to a cabinet the engine takes changes nothing.
    if (! processor->loadCabinetFromText (data))
        return;

    // The name shown and the name stored both come from the same slot as the data.
    const auto name = settings->getValue (nameKey (slot));
    processor->storeCabinetChoice ({ name, data });
    currentIrName = name;
    repaint();
    bumpDirtyCounter();
}

void GrimVoxMenuHeader::chooseWithSystemDialog (const juce::File& startFolder,
                                                std::function<void (const juce::File&)> onChosen)
{
    // Upper-case endings are listed too: the pattern is matched case-sensitively on this platform.
    fileChooser = std::make_unique<juce::FileChooser> ("Choose IR File...", startFolder, "*.wav;*.WAV", true, false,
                                                       getParentComponent());
    // Held in a member so the chooser outlives the asynchronous dialog; a new request replaces the
    // previous chooser.
    fileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                              [onChosen = std::move (onChosen)] (const juce::FileChooser& chooser)
                              { onChosen (chooser.getResult()); });
}
