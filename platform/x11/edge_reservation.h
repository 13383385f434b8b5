// The strip of a monitor's top or bottom edge that a window there keeps for itself: the
// window manager keeps maximized windows out of it (_NET_WM_STRUT_PARTIAL, and _NET_WM_STRUT
// for window managers that know only that).
#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "platform/common/screen_geometry.h"

namespace platform::x11 {

class EdgeReservation {
 public:
  // Sets the reservation of the window shown at that box on the monitors, or removes it where
  // the window touches no edge. Only a change goes to the
  // server.
  void Update(Window window, const ScreenRect& shown, const Monitors& monitors);

 private:
  Window window_ = 0;         // the X window set_ was set on (a window shown again is new)
  std::optional<Strut> set_;  // what that window has
};

}  // namespace platform::x11
