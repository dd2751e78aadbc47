#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace test_support
{
// What the display server shows in the given area of the screen, as ImageMagick reads it from
// the server; an empty image when nothing could be read. The picture is read only once the grab
// has ended well: a file still being written is no picture, and the framework's reader is not
// safe on one.
inline juce::Image grabScreenArea (juce::Rectangle<int> area)
{
    const juce::TemporaryFile picture (".png");
    juce::ChildProcess grab;
    if (! grab.start (juce::StringArray { "import", "-window", "root", picture.getFile().getFullPathName() }))
        return {};
    if (! grab.waitForProcessToFinish (60000))
    {
        grab.kill();
        return {};
    }
    if (grab.getExitCode() != 0)
        return {};
    return juce::ImageFileFormat::loadFrom (picture.getFile()).getClippedImage (area).createCopy();
}
} // namespace test_support
