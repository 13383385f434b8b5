// The X connection FLTK opened, atoms by name, and the few property calls every part of the X11
// desktop needs. Only for platform/x11.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::x11 {

Display* XDisplay();
Window RootXWindow();

// Keeps the program alive when the connection to the X server breaks: Xlib then says so in one
// line on stderr and returns instead of ending the process, and every later Xlib call on the
// display returns at once without doing anything. The loops of the desktop end once
// DisplayLost() is true, so the program leaves through its normal end (the bar saves what
// changed). Install after FLTK opened the display.
void SurviveLostDisplay(Display* display);
bool DisplayLost();
// Waits until the server has carried out every request sent (see x11_desktop.h).
void FinishRequests();
// The atom of that name, interned once and remembered.
Atom XAtom(const char* name);
// Interns, in one round trip, every atom the desktop and FLTK ask for as the bar starts, and
// the extra names: XAtom then answers them without asking the server, and so does Xlib's own
// interning (FLTK's, one name at a time) from Xlib's cache of atoms. Call before FLTK opens the
// display.
void InternStartAtoms(Display* display, const std::vector<std::string>& extra);

// Properties of 32-bit items (CARDINAL, ATOM, WINDOW); Xlib passes each item as a long.
void SetLongProperty(Window window, Atom property, Atom type, const std::vector<long>& items);
std::optional<std::vector<long>> GetLongProperty(Window window, Atom property, Atom type);
void SetUtf8Property(Window window, Atom property, const std::string& text);

// True while an EWMH window manager runs on the screen: _NET_SUPPORTING_WM_CHECK on the root
// names a window that names itself. Asked once and kept until ForgetWindowManager, which the
// desktop calls when the root's property changes or one of its children is destroyed.
bool WindowManagerRunning();
void ForgetWindowManager();

// The top-level ancestor of a window (the window manager's frame, or the window itself).
Window TopLevelAncestor(Window window);

// The window that has the activation: _NET_ACTIVE_WINDOW under a window manager, else the
// keyboard focus. 0 for none. Under a window manager the answer is kept until a change of the
// property comes in (or ForgetActiveWindow), so asking again costs no round trip.
Window ActiveXWindow();
void ForgetActiveWindow();

// Gives a window the activation: through the window manager when one runs, else by raising it
// and moving the keyboard focus to it. A vanished window is ignored.
void ActivateXWindow(Window window);

}  // namespace platform::x11
