#pragma once

// A host's window for a plug-in's view, on the display the process was given. Include it after
// the framework's and the test framework's headers: the X11 header's macros would clash with them.
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vexla::aaxtest
{
inline constexpr int hostWidth = 1200;
inline constexpr int hostHeight = 800;
inline constexpr unsigned long hostBackground = 0x203040;

// The host's window for the plug-in: a plain X11 window at the screen's origin.
class HostWindow
{
public:
    HostWindow() : display(XOpenDisplay(nullptr))
    {
        if (display == nullptr)
            return;
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, hostWidth, hostHeight, 0, 0,
                                     hostBackground);
        XMapWindow(display, window);
        XSync(display, False);
    }

    ~HostWindow()
    {
        if (display == nullptr)
            return;
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }

    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    bool isOpen() const { return display != nullptr; }
    void* nativeView() const { return reinterpret_cast<void*>(window); }
    // The host's own connection to the display.
    const Display* connection() const { return display; }

    // Brings the window above the host's other windows.
    void raise() const
    {
        XRaiseWindow(display, window);
        XSync(display, False);
    }

    int childCount() const { return static_cast<int>(childrenOf(window).size()); }

    // The windows shown on the desktop itself, outside any other window.
    int shownDesktopWindows() const
    {
        const auto windows = childrenOf(DefaultRootWindow(display));
        return static_cast<int>(std::count_if(windows.begin(), windows.end(), [this](Window candidate) {
            XWindowAttributes attributes;
            return XGetWindowAttributes(display, candidate, &attributes) != 0 && attributes.map_state == IsViewable;
        }));
    }

    // What the screen shows in the host's window.
    juce::Image capture() const
    {
        XSync(display, False);
        juce::Image image(juce::Image::RGB, hostWidth, hostHeight, true);
        XImage* pixels = XGetImage(display, window, 0, 0, hostWidth, hostHeight, AllPlanes, ZPixmap);
        if (pixels == nullptr)
            return image;
        for (int y = 0; y < hostHeight; ++y)
            for (int x = 0; x < hostWidth; ++x)
            {
                const auto pixel = XGetPixel(pixels, x, y);
                image.setPixelAt(x, y,
                                 juce::Colour(static_cast<juce::uint8>(pixel >> 16), static_cast<juce::uint8>(pixel >> 8),
                                              static_cast<juce::uint8>(pixel)));
            }
        XDestroyImage(pixels);
        return image;
    }

private:
    std::vector<Window> childrenOf(Window parentWindow) const
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        XSync(display, False);
        XQueryTree(display, parentWindow, &root, &parent, &children, &count);
        std::vector<Window> found(children, children + count);
        if (children != nullptr)
            XFree(children);
        return found;
    }

    Display* display;
    Window window = 0;
};
} // namespace vexla::aaxtest
