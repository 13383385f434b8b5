/*
 * Turns a window's place on the monitors into two strut properties on that window. The last window
 * and strut are remembered, so an unchanged result sends nothing.
 */
#include "platform/x11/edge_reservation.h"

#include <X11/Xatom.h>

#include <vector>

#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

void EdgeReservation::Update(Window window, const ScreenRect& shown, const Monitors& monitors) {
  if (!window || DisplayLost()) return;
  int rootHeight = DisplayHeight(XDisplay(), DefaultScreen(XDisplay()));
  std::optional<Strut> strut = EdgeStrut(shown, monitors, rootHeight);
  if (window == window_ && set_ == strut) return;  // a drag along the edge changes nothing
  bool fresh = window != window_;
  window_ = window;
  set_ = strut;
  Atom partial = XAtom("_NET_WM_STRUT_PARTIAL");
  Atom whole = XAtom("_NET_WM_STRUT");
  if (!strut) {
    // A window not met before has had no strut set from here, so there is nothing to delete.
    if (fresh) return;
    XDeleteProperty(XDisplay(), window, partial);
    XDeleteProperty(XDisplay(), window, whole);
    return;
  }
  std::vector<long> items(strut->begin(), strut->end());
  SetLongProperty(window, partial, XA_CARDINAL, items);
  // The older property holds just the left, right, top and bottom widths, which lead the longer
  // list.
  SetLongProperty(window, whole, XA_CARDINAL, {items[0], items[1], items[2], items[3]});
}

}  // namespace platform::x11
