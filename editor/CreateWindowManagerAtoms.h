#pragma once

// The framework looks a few window-manager atoms up without creating them (WM_PROTOCOLS,
// WM_STATE and the protocols' own) when its window system opens the display, then writes every
// window's WM_PROTOCOLS property and reads its WM_STATE under them all the same. On a display
// where no window manager has created them (a host's virtual display, or a display without a
// window manager) each of those requests names atom 0, and the display answers with BadAtom
// errors that reach the host's error handler; Xlib's default one ends the host. This creates the
// atoms on the framework's own connection and has the framework look its atoms up again.
// Call on the message thread, before the editor's first window.
void createWindowManagerAtoms();
