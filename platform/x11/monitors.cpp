/*
 * Reads the monitors from the best source the server offers, keeps the list until told to forget
 * it, and reports layout changes. ReadMonitors tries RandR, Xinerama and the root window in turn;
 * KnownMonitors caches its result for MonitorOf. ScreenLayoutWatch listens for RandR and root
 * window events and folds a burst of them into one call through a zero timeout.
 */
#include "platform/x11/monitors.h"

#include <FL/Fl.H>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <optional>

#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_events.h"

namespace platform::x11 {

namespace {

bool HasRandr15(int* eventBase) {
  int errorBase = 0;
  int major = 0, minor = 0;
  if (!XRRQueryExtension(XDisplay(), eventBase, &errorBase)) return false;
  if (!XRRQueryVersion(XDisplay(), &major, &minor)) return false;
  // The monitor calls came with RandR 1.5, so 1.4 fails here while 1.5 and 2.0 pass.
  return major > 1 || (major == 1 && minor >= 5);
}

Monitors RandrMonitors() {
  Monitors monitors;
  int count = 0;
  // True asks for active monitors only. The returned array belongs to the caller and is freed
  // below.
  XRRMonitorInfo* info = XRRGetMonitors(XDisplay(), RootXWindow(), True, &count);
  if (!info) return monitors;
  for (int i = 0; i < count; ++i) {
    if (info[i].width > 0 && info[i].height > 0) {
      monitors.push_back(ScreenRect{info[i].x, info[i].y, info[i].width, info[i].height});
    }
  }
  XRRFreeMonitors(info);
  return monitors;
}

Monitors XineramaMonitors() {
  Monitors monitors;
  int eventBase = 0, errorBase = 0;
  // A server can have the extension and still not use it, so both are asked.
  if (!XineramaQueryExtension(XDisplay(), &eventBase, &errorBase) ||
      !XineramaIsActive(XDisplay())) {
    return monitors;
  }
  int count = 0;
  XineramaScreenInfo* screens = XineramaQueryScreens(XDisplay(), &count);
  if (!screens) return monitors;
  for (int i = 0; i < count; ++i) {
    if (screens[i].width > 0 && screens[i].height > 0) {
      monitors.push_back(
          ScreenRect{screens[i].x_org, screens[i].y_org, screens[i].width, screens[i].height});
    }
  }
  XFree(screens);
  return monitors;
}

Monitors RootMonitor() {
  int screen = DefaultScreen(XDisplay());
  return Monitors{
      ScreenRect{0, 0, DisplayWidth(XDisplay(), screen), DisplayHeight(XDisplay(), screen)}};
}

}  // namespace

namespace {

// Empty means not read yet; a list without monitors counts as read and is kept as well.
std::optional<Monitors> known;

}  // namespace

// The reference is good until ForgetMonitors, which destroys the list; copy what must last longer.
const Monitors& KnownMonitors() {
  if (!known) known = ReadMonitors();
  return *known;
}

void ForgetMonitors() {
  known.reset();
}

ScreenRect MonitorOf(const ScreenRect& window) {
  const Monitors& monitors = KnownMonitors();
  if (const ScreenRect* nearest = NearestMonitor(window, monitors)) return *nearest;
  // With no monitor at all the box is 1 x 1, so its width and height are never zero.
  return monitors.empty() ? ScreenRect{0, 0, 1, 1} : monitors.front();
}

Monitors ReadMonitors() {
  if (DisplayLost()) return Monitors();
  int eventBase = 0;
  Monitors monitors = HasRandr15(&eventBase) ? RandrMonitors() : Monitors();
  // An empty list from one source, whether it is absent or reports nothing usable, leads on to the
  // next.
  if (monitors.empty()) monitors = XineramaMonitors();
  if (monitors.empty()) monitors = RootMonitor();
  return monitors;
}

ScreenLayoutWatch::ScreenLayoutWatch(std::function<void()> changed) : changed_(std::move(changed)) {
  int eventBase = 0, errorBase = 0;
  if (XRRQueryExtension(XDisplay(), &eventBase, &errorBase)) {
    // The server assigns RandR's event codes at run time, so the base is kept to recognise them in
    // HandleEvent.
    randrEvents_ = eventBase;
    XRRSelectInput(XDisplay(), RootXWindow(),
                   RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  }
  SelectRootEvents(StructureNotifyMask);
  handler_ = AddXEventHandler([this](const XEvent& event) { return HandleEvent(event); });
}

ScreenLayoutWatch::~ScreenLayoutWatch() {
  // Both the timeout and the handler hold this object's address, so neither may outlive it.
  Fl::remove_timeout(Report, this);
  RemoveXEventHandler(handler_);
}

bool ScreenLayoutWatch::HandleEvent(const XEvent& event) {
  bool layout = false;
  // With a base of 89 a screen change arrives as type 89 and RRNotify as 90; the test for -1 keeps
  // core events from matching when RandR is absent.
  if (randrEvents_ >= 0 && (event.type == randrEvents_ + RRScreenChangeNotify ||
                            event.type == randrEvents_ + RRNotify)) {
    // Xlib's idea of the screen's size follows the change only when told.
    if (event.type == randrEvents_ + RRScreenChangeNotify) {
      // The call takes a pointer to a changeable event, and the one passed in is const.
      XEvent copy = event;
      XRRUpdateConfiguration(&copy);
    }
    layout = true;
  } else if (event.type == ConfigureNotify && event.xconfigure.window == RootXWindow()) {
    layout = true;
  }
  // Many changes in a row (a monitor set up output by output) are read once.
  if (layout && !Fl::has_timeout(Report, this)) Fl::add_timeout(0.0, Report, this);
  return false;
}

void ScreenLayoutWatch::Report(void* self) {
  // The cached list is not cleared here: until ForgetMonitors is called, KnownMonitors still gives
  // the old layout.
  static_cast<ScreenLayoutWatch*>(self)->changed_();
}

}  // namespace platform::x11

namespace platform::x11 {

ScreenRect WorkAreaAt(ScreenPoint point) {
  ScreenRect area;
  // FLTK writes the four values through references; the point only picks the screen.
  Fl::screen_work_area(area.x, area.y, area.w, area.h, point.x, point.y);
  return area;
}

}  // namespace platform::x11
