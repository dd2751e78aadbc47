#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "CreateWindowManagerAtoms.h"

#include <juce_gui_basics/juce_gui_basics.h>

void createWindowManagerAtoms()
{
    auto* windowSystem = juce::XWindowSystem::getInstance();
    auto* display = windowSystem->getDisplay();
    const auto& atoms = windowSystem->getAtoms();
    if (display == nullptr || (atoms.protocols != None && atoms.state != None))
        return;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                              "WM_STATE" })
        juce::X11Symbols::getInstance()->xInternAtom (display, name, False);

    // The framework hands its atoms out read-only, but the window system that holds them is not
    // const, and the message thread is the only one that reads them.
    const_cast<juce::XWindowSystemUtilities::Atoms&> (atoms) = juce::XWindowSystemUtilities::Atoms (display);
}
