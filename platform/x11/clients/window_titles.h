// The titles of other programs' windows.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace platform::x11 {

// _NET_WM_NAME, else WM_NAME, as UTF-8.
std::string WindowTitle(Window window);

}  // namespace platform::x11
