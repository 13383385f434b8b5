// Reading other programs' window properties. Every read may meet a window that has just gone:
// it then answers nothing, never fails.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

namespace tasklist {

Atom AtomNamed(Display* display, const char* name);

// A property of format 32 of any type (CARDINAL, WINDOW, ATOM, WM_STATE): its items.
std::optional<std::vector<long>> LongsOf(Display* display, Window window, const char* property);
// The first item of such a property.
std::optional<long> LongOf(Display* display, Window window, const char* property);
// _NET_WM_NAME (UTF-8), else WM_NAME; "" when the window has no title.
std::string TitleOf(Display* display, Window window);
// The class part of WM_CLASS, "" without one.
std::string ClassOf(Display* display, Window window);
bool HasProtocol(Display* display, Window window, const char* protocol);

// Keeps a window that goes while it is read or changed from ending the program: BadWindow and
// BadMatch errors are dropped, other errors go to the handler installed before.
void IgnoreErrorsOfVanishedWindows();

}  // namespace tasklist
