// The monitors of the X screen and the changes of their layout. Monitors come from RandR 1.5
// (XRRGetMonitors), else from Xinerama, else the root window is the one monitor.
#pragma once

#include <X11/Xlib.h>

#include <functional>

#include "platform/common/screen_geometry.h"

namespace platform::x11 {

// The monitors as the server reports them now. Needs the display.
Monitors ReadMonitors();

// The monitors read once and kept until ForgetMonitors (the layout changed).
const Monitors& KnownMonitors();
void ForgetMonitors();

// The known monitor a window belongs to (screen_geometry.h: NearestMonitor), or the first one.
ScreenRect MonitorOf(const ScreenRect& window);

// The work area of the monitor that holds the point (the nearest one), as FLTK sees it.
ScreenRect WorkAreaAt(ScreenPoint point);

// Calls `changed` once after the screen's layout changed (a monitor added, removed, moved or
// resized, the root window resized), for any number of RandR events in a row.
class ScreenLayoutWatch {
 public:
  explicit ScreenLayoutWatch(std::function<void()> changed);
  ~ScreenLayoutWatch();
  ScreenLayoutWatch(const ScreenLayoutWatch&) = delete;
  ScreenLayoutWatch& operator=(const ScreenLayoutWatch&) = delete;

 private:
  bool HandleEvent(const XEvent& event);
  static void Report(void* self);

  std::function<void()> changed_;
  int handler_ = 0;
  int randrEvents_ = -1;  // the first event code of RandR; -1 without RandR
};

}  // namespace platform::x11
