/*
 * Holds the stack of shown dialog windows and the single steps of their nested loops. Where a hook
 * is empty, plain FLTK or Xlib does the work.
 */
#include "platform/x11/dialogs/dialog_loop.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace platform::x11 {

std::vector<Fl_Window*>& ShownDialogs() {
  static std::vector<Fl_Window*> shown;
  return shown;
}

bool Viewable(Fl_Window& window) {
  // fl_xid() needs a window that has been shown.
  if (!window.shown()) return false;
  XWindowAttributes attributes{};
  return XGetWindowAttributes(fl_display, fl_xid(&window), &attributes) &&
         attributes.map_state == IsViewable;
}

void Activate(Fl_Window& window, const FltkDialogHooks& hooks) {
  if (hooks.activate) {
    hooks.activate(window);
  } else {
    XSetInputFocus(fl_display, fl_xid(&window), RevertToParent, CurrentTime);
  }
}

void ActivateInnermost(const FltkDialogHooks& hooks) {
  // The innermost dialog may not be viewable yet, and X would refuse it the focus.
  if (!ShownDialogs().empty() && Viewable(*ShownDialogs().back())) {
    Activate(*ShownDialogs().back(), hooks);
  }
}

bool Step(const FltkDialogHooks& hooks) {
  if (hooks.wait) return hooks.wait();
  Fl::wait();
  return true;
}

}  // namespace platform::x11
