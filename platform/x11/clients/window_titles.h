// The titles of other programs' windows: _NET_WM_NAME, else WM_NAME, as UTF-8; empty when the
// window is gone or has none.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace platform::x11 {

std::string WindowTitle(Window window);
// The titles of many windows in the order given, read in one round trip.
std::vector<std::string> WindowTitles(const std::vector<Window>& windows);

}  // namespace platform::x11
