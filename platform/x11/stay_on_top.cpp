#include "platform/x11/stay_on_top.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_events.h"

namespace platform::x11 {

StayOnTop::StayOnTop(std::function<void()> restack) : restack_(std::move(restack)) {
  SelectRootEvents(SubstructureNotifyMask | PropertyChangeMask);
  handler_ = AddXEventHandler([this](const XEvent& event) { return HandleEvent(event); });
}

StayOnTop::~StayOnTop() {
  Fl::remove_timeout(RestackNow, this);
  RemoveXEventHandler(handler_);
}

bool StayOnTop::ManagerRunning() {
  if (manager_ < 0) manager_ = WindowManagerRunning() ? 1 : 0;
  return manager_ == 1;
}

bool StayOnTop::HandleEvent(const XEvent& event) {
  // A window manager announces itself on the root and leaves with its check window.
  if ((event.type == PropertyNotify && event.xproperty.window == RootXWindow() &&
       event.xproperty.atom == XAtom("_NET_SUPPORTING_WM_CHECK")) ||
      (event.type == DestroyNotify && event.xdestroywindow.event == RootXWindow())) {
    manager_ = -1;
  }
  Window window = 0;
  if (event.type == MapNotify && event.xmap.event == RootXWindow() &&
      !event.xmap.override_redirect) {
    window = event.xmap.window;
  } else if (event.type == ConfigureNotify && event.xconfigure.event == RootXWindow() &&
             !event.xconfigure.override_redirect) {
    window = event.xconfigure.window;
  }
  // Menus and tooltips (override-redirect) may cover the bar; the bar's own windows are
  // restacked by the desktop itself.
  if (!window || fl_find(window)) return false;
  // Many restacks in a row (a window being dragged) give one restack of the bar.
  if (!Fl::has_timeout(RestackNow, this) && !ManagerRunning()) {
    Fl::add_timeout(0.0, RestackNow, this);
  }
  return false;
}

void StayOnTop::RestackNow(void* self) {
  static_cast<StayOnTop*>(self)->restack_();
}

}  // namespace platform::x11
