// Writes every picture the editor embeds, as PNG files, into the folder named on the command
// line. The output depends on nothing but this code: no fonts, no clock, fixed seeds.
// Usage: vexla_artgen <output folder>

#include "IconArt.h"
#include "KnobStripArt.h"
#include "PanelArt.h"
#include "PanelLayout.h"
#include "PngEncoder.h"

#include <iostream>

namespace
{
using vexla::art::PngEncoder;

bool writePicture (const juce::File& folder, const char* name, const PngEncoder::Bytes& png)
{
    const auto file = folder.getChildFile (name);
    if (png.empty())
    {
        std::cerr << "vexla_artgen: cannot encode " << name << '\n';
        return false;
    }
    if (file.replaceWithData (png.data(), png.size()))
        return true;
    std::cerr << "vexla_artgen: cannot write " << file.getFullPathName() << '\n';
    return false;
}

bool writePanelPictures (const juce::File& folder)
{
    using vexla::art::PanelArt;
    // The off picture is cut from a whole panel rendered with the switch off, so its edges
    // carry exactly the background's pixels.
    const auto switchedOff = PanelArt::render (false).getClippedImage (vexla::art::panel::powerSwitch);
    return writePicture (folder, "bgimg.png", PngEncoder::encodeRgba (PanelArt::render (true)))
        && writePicture (folder, "powerimg.png", PngEncoder::encodeRgba (switchedOff));
}

bool writeKnobStrips (const juce::File& folder)
{
    for (const auto& knob : vexla::art::panel::knobs)
        if (! writePicture (folder, knob.fileName, PngEncoder::encodeRgba (vexla::art::KnobStripArt::renderStrip (knob.bounds))))
            return false;
    return true;
}

bool writeIcons (const juce::File& folder)
{
    namespace icons = vexla::art::icons;
    return writePicture (folder, "orv.png", PngEncoder::encodeRgba (icons::renderLogo()))
        && writePicture (folder, "menupresets.png", PngEncoder::encodeRgba (icons::renderMenuImage()))
        && writePicture (folder, "wave.png", PngEncoder::encodeGreyAlpha (icons::renderWaveIcon(), 0xe0))
        && writePicture (folder, "folder.png", PngEncoder::encodeGreyAlpha (icons::renderFolderIcon(), 0xc8));
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: vexla_artgen <output folder>\n";
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    if (! folder.createDirectory())
    {
        std::cerr << "vexla_artgen: cannot create " << folder.getFullPathName() << '\n';
        return 1;
    }

    return writePanelPictures (folder) && writeKnobStrips (folder) && writeIcons (folder) ? 0 : 1;
}
