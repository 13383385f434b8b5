/*
 * Ties a modal window to its owner, places it on a monitor and runs it in a nested event loop.
 * PrepareDialog fills in the role through GiveOwner and has to run before the window is shown.
 * RunModal then handles events until the caller's flag, set by a callback during Fl::wait(), turns
 * true.
 */
#include "platform/x11/dialogs/dialog_window.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/dialogs.h"
#include "platform/x11/bar_window.h"
#include "platform/x11/monitors.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_errors.h"

namespace platform::x11 {

namespace {

// The window may already be gone on the server, and an untrapped X error would by default end the
// program. A failed query counts as not viewable.
bool Viewable(Window xid) {
  XErrorTrap trap;
  XWindowAttributes attributes{};
  return XGetWindowAttributes(XDisplay(), xid, &attributes) && attributes.map_state == IsViewable;
}

}  // namespace

Fl_Color DialogFace() {
  return fl_rgb_color(192, 192, 192);
}

void GiveOwner(WindowRole& role, HWND owner) {
  // Each step goes from a dialog to its own owner; no chain of dialogs is this deep.
  for (int depth = 0; owner && depth < 16; ++depth) {
    if (OwnWindow* window = Desktop().Own(owner)) {
      if (!window->shown()) return;
      if (!role.owner) role.owner = fl_xid(window);
      role.above = window->Topmost();
      return;
    }
    const RunningDialog* dialog = FindDialog(owner);
    const WindowSlot* slot = state().windows.Find(owner);
    if (!dialog || !slot || !slot->hostId) return;
    // The nearest dialog stays the owner, while the walk goes on to the bar window that decides
    // role.above.
    if (!role.owner) role.owner = static_cast<Window>(slot->hostId);
    owner = dialog->owner;
  }
}

void PrepareDialog(DialogWindow& dialog, HWND owner) {
  dialog.role.type = "_NET_WM_WINDOW_TYPE_DIALOG";
  dialog.role.frame = Frame::kDialog;
  GiveOwner(dialog.role, owner);
  dialog.set_modal();
  dialog.color(DialogFace());
  // In the middle of the monitor the bar stands on.
  OwnWindow* bar = owner ? Desktop().Own(owner) : nullptr;
  ScreenRect monitor = MonitorOf(bar ? bar->Shown() : ScreenRect{0, 0, 1, 1});
  // A dialog 400 wide on a monitor 1920 wide at x = 0 lands at (1920 - 400) / 2 = 760.
  dialog.position(monitor.x + (monitor.w - dialog.w()) / 2,
                  monitor.y + (monitor.h - dialog.h()) / 2);
}

void RunModal(DialogWindow& dialog, const bool& done) {
  if (!dialog.shown()) dialog.show();
  bool focused = false;
  while (!done && dialog.shown() && !DisplayLost()) {
    // X refuses the input focus to a window that is not viewable, so activation waits for that and
    // happens once.
    if (!focused && Viewable(fl_xid(&dialog))) {
      ActivateXWindow(fl_xid(&dialog));
      focused = true;
    }
    Fl::wait();
  }
}

}  // namespace platform::x11
