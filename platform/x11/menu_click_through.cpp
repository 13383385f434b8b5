/*
 * Hands the press that closed a popup menu back to the menu's owner. PressWatch records presses
 * while the menu is open, and PassClosingPress requeues the last one in the owner's coordinates
 * and notes it. PressClosedThisMenu compares that note with the event in hand before another menu
 * opens.
 */
#include "platform/x11/menu_click_through.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xlib.h>

#include "platform/x11/xlib/x_events.h"

namespace platform::x11 {

namespace {

// The press last put back, and the menu it closed.
struct PassedPress {
  Window window = 0;
  Time time = 0;
  ScreenPoint anchor;
};
PassedPress passed;

bool Inside(const ScreenRect& rect, int x, int y) {
  return x >= rect.x && x < rect.Right() && y >= rect.y && y < rect.Bottom();
}

unsigned ButtonMask(unsigned button) {
  // Button 3 gives Button1Mask << 2, which is Button3Mask; other numbers have no state bit here
  // and give 0.
  return button >= 1 && button <= 5 ? Button1Mask << (button - 1) : 0;
}

bool StillHeld(unsigned button) {
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned mask = 0;
  XQueryPointer(fl_display, DefaultRootWindow(fl_display), &root, &child, &rootX, &rootY, &x, &y,
                &mask);
  return (mask & ButtonMask(button)) != 0;
}

}  // namespace

PressWatch::PressWatch() {
  handler_ = AddXEventHandler([this](const XEvent& event) {
    if (event.type == ButtonPress) last_ = event.xbutton;
    return false;
  });
}

PressWatch::~PressWatch() {
  RemoveXEventHandler(handler_);
}

void PassClosingPress(const MenuOwner& owner, const XButtonEvent& closing) {
  passed = PassedPress{};
  if (!owner.window) return;
  XButtonEvent press = closing;
  if (!Inside(owner.rect, press.x_root, press.y_root)) return;
  press.window = owner.window;
  press.subwindow = None;
  // A press at root x 105 on an owner at x 100 becomes x 5 in the owner's window.
  press.x = press.x_root - owner.rect.x;
  press.y = press.y_root - owner.rect.y;
  press.send_event = False;
  if (!StillHeld(press.button)) {
    // The release may also have reached the owner after the menu let the pointer go.
    XEvent pending;
    // Queued releases are dropped, so the owner gets one release for the press and not two.
    while (XCheckTypedWindowEvent(fl_display, owner.window, ButtonRelease, &pending)) {
    }
    XEvent release{};
    release.xbutton = press;
    release.xbutton.type = ButtonRelease;
    // X reports the state from just before an event, so a release still shows its own button as
    // down.
    release.xbutton.state |= ButtonMask(press.button);
    XPutBackEvent(fl_display, &release);
  }
  XEvent again{};
  again.xbutton = press;
  XPutBackEvent(fl_display, &again);  // in front of the release
  passed = PassedPress{owner.window, press.time, owner.anchor};
}

bool PressClosedThisMenu(ScreenPoint anchor) {
  PassedPress last = passed;
  // Cleared on every call, whatever the answer, so one returned press can hold back one menu at
  // most.
  passed = PassedPress{};
  return last.window && fl_xevent && fl_xevent->type == ButtonPress &&
         fl_xevent->xbutton.window == last.window && fl_xevent->xbutton.time == last.time &&
         last.anchor == anchor;
}

}  // namespace platform::x11
