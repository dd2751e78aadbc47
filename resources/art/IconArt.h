#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vexla::art
{
// The small flat pictures of the editor's bar and browser skin. All are drawn in white on a
// transparent ground; the grey icons take only their alpha from these images.
namespace icons
{
// 57 by 57: the maker's mark, a ring round a V.
juce::Image renderLogo();

// 286 by 59: the menu bar's drop-down arrow and gear, everything else transparent.
juce::Image renderMenuImage();

// 32 by 32 each: an audio waveform and a folder outline.
juce::Image renderWaveIcon();
juce::Image renderFolderIcon();
} // namespace icons
} // namespace vexla::art
