/*
 * Maps the program's own windows again when a window manager turns them iconic. The handler runs
 * from construction to destruction, sifts property changes down to a new WM_STATE on an own
 * window, and acts only if that state is iconic.
 */
#include "platform/x11/stay_shown.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xutil.h>

#include <algorithm>

#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_events.h"

namespace platform::x11 {

StayShown::StayShown(std::function<std::vector<Window>()> own) : own_(std::move(own)) {
  handler_ = AddXEventHandler([this](const XEvent& event) { return HandleEvent(event); });
}

StayShown::~StayShown() {
  RemoveXEventHandler(handler_);
}

bool StayShown::HandleEvent(const XEvent& event) {
  Atom wmState = XAtom("WM_STATE");
  if (event.type != PropertyNotify || event.xproperty.atom != wmState ||
      event.xproperty.state != PropertyNewValue) {
    return false;
  }
  Window window = event.xproperty.window;
  // Asked for at each change and not kept, since FLTK gives a window a new X id when it is hidden
  // and shown again.
  std::vector<Window> own = own_();
  if (std::find(own.begin(), own.end(), window) == own.end()) return false;
  auto state = GetLongProperty(window, wmState, wmState);
  if (!state || state->empty() || (*state)[0] != IconicState) return false;
  // Mapping an iconic window asks the window manager to show it again (ICCCM 4.1.4); its
  // dialogs come back with it.
  XMapWindow(fl_display, window);
  if (Fl_Window* modal = Fl::modal(); modal && modal->shown()) ActivateXWindow(fl_xid(modal));
  XFlush(fl_display);
  return false;
}

}  // namespace platform::x11
