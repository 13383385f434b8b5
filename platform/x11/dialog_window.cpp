/*
 * Prepares a dialog window and runs it modally. PrepareDialog gives it its type, owner, colour and
 * a place in the middle of the screen, all before it is mapped; RunModal then shows it and handles
 * events until the caller's flag is set, the window is hidden or the display is lost.
 */
#include "platform/x11/dialog_window.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/x11/bar_window.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/x_display.h"
#include "platform/x11/x_errors.h"

namespace platform::x11 {

namespace {

bool Viewable(Window xid) {
  XErrorTrap trap;
  XWindowAttributes attributes{};
  return XGetWindowAttributes(XDisplay(), xid, &attributes) && attributes.map_state == IsViewable;
}

}  // namespace

Fl_Color DialogFace() {
  return fl_rgb_color(192, 192, 192);
}

void PrepareDialog(DialogWindow& dialog, HWND owner) {
  dialog.role.type = "_NET_WM_WINDOW_TYPE_DIALOG";
  // An owner not yet shown has no X window to name, so the dialog then goes without one.
  if (OwnWindow* window = Desktop().Own(owner); window && window->shown()) {
    dialog.role.owner = fl_xid(window);
    dialog.role.above = window->Topmost();
  }
  dialog.set_modal();
  dialog.color(DialogFace());
  dialog.position((Fl::w() - dialog.w()) / 2, (Fl::h() - dialog.h()) / 2);
}

void RunModal(DialogWindow& dialog, const bool& done) {
  if (!dialog.shown()) dialog.show();
  bool focused = false;
  while (!done && dialog.shown() && !DisplayLost()) {
    // X refuses the focus to a window that is not viewable, so this is tried before each wait
    // until it has been done once.
    if (!focused && Viewable(fl_xid(&dialog))) {
      ActivateXWindow(fl_xid(&dialog));
      focused = true;
    }
    Fl::wait();
  }
}

}  // namespace platform::x11
