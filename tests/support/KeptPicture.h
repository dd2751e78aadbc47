#pragma once

#include <juce_graphics/juce_graphics.h>

namespace test_support
{
// Leaves a picture for a look by eye in the test's own build folder, whatever folder the test
// runs in, so that no run writes into the source tree.
inline void keepPicture (const juce::Image& picture, const char* fileName)
{
    const auto file = juce::File (VEXLA_TEST_BUILD_FOLDER).getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (picture, out);
}
} // namespace test_support
