/*
 * Gathers every picture embedded in the VexlaPictures resources into named records, so tests can
 * walk them or find one by file name. Each EmbeddedPicture pairs a file name with the resource's
 * pointer and byte count, and can parse itself with RawPng::read. The eight knob film strips are
 * listed once, in knobStrips, together with the size of one frame. allPictures places that list
 * after the background and power pictures and before the four small icons, giving fourteen
 * pictures.
 */
#pragma once

#include "RawPng.h"

#include <VexlaPictures.h>

#include <ostream>
#include <string>
#include <vector>

namespace vexla::test
{
struct EmbeddedPicture
{
    std::string name;
    // Points into the embedded resource; the record does not own these bytes.
    const char* data;
    int size;

    // Casts the int size to size_t for the reader; every call parses the bytes afresh.
    RawPng read() const { return RawPng::read (data, static_cast<size_t> (size)); }
};

// Test parameters print as the picture's name rather than as raw bytes.
inline void PrintTo (const EmbeddedPicture& picture, std::ostream* out) { *out << picture.name; }

// A knob film strip and the size of one of its frames, which is also the knob's rectangle on
// the panel.
struct KnobStrip
{
    EmbeddedPicture picture;
    int frameWidth;
    int frameHeight;
};

inline void PrintTo (const KnobStrip& strip, std::ostream* out) { *out << strip.picture.name; }

// Frames are stacked down each strip, so a strip's full height is this many times frameHeight, for
// example 60 × 105 = 6300 for the gain knob.
inline constexpr int framesPerStrip = 60;

inline EmbeddedPicture backgroundPicture() { return { "bgimg.png", VexlaPictures::bgimg_png, VexlaPictures::bgimg_pngSize }; }
inline EmbeddedPicture powerPicture() { return { "powerimg.png", VexlaPictures::powerimg_png, VexlaPictures::powerimg_pngSize }; }

// Builds a new vector on every call. These frame sizes are the same ones the format test
// multiplies by 60 for each strip's height.
inline std::vector<KnobStrip> knobStrips()
{
    using namespace VexlaPictures;
    return {
        { { "gainknobimg.png", gainknobimg_png, gainknobimg_pngSize }, 114, 105 },
        { { "focusknobimg.png", focusknobimg_png, focusknobimg_pngSize }, 111, 101 },
        { { "bassknobimg.png", bassknobimg_png, bassknobimg_pngSize }, 112, 96 },
        { { "midknobimg.png", midknobimg_png, midknobimg_pngSize }, 107, 98 },
        { { "trebleknobimg.png", trebleknobimg_png, trebleknobimg_pngSize }, 103, 102 },
        { { "presenceknobimg.png", presenceknobimg_png, presenceknobimg_pngSize }, 113, 100 },
        { { "depthknobimg.png", depthknobimg_png, depthknobimg_pngSize }, 112, 104 },
        { { "masterknobimg.png", masterknobimg_png, masterknobimg_pngSize }, 116, 99 },
    };
}

// Order: background, power, the eight strips in knobStrips order, then orv, menupresets, wave and
// folder.
inline std::vector<EmbeddedPicture> allPictures()
{
    using namespace VexlaPictures;
    std::vector<EmbeddedPicture> pictures { backgroundPicture(), powerPicture() };
    for (const auto& strip : knobStrips())
        pictures.push_back (strip.picture);
    pictures.push_back ({ "orv.png", orv_png, orv_pngSize });
    pictures.push_back ({ "menupresets.png", menupresets_png, menupresets_pngSize });
    pictures.push_back ({ "wave.png", wave_png, wave_pngSize });
    pictures.push_back ({ "folder.png", folder_png, folder_pngSize });
    return pictures;
}
} // namespace vexla::test
