#include "platform/x11/clients/event_subjects.h"

#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

Bool IsAbout(Display*, XEvent* event, XPointer window) {
  if (SubjectOf(*event) == *reinterpret_cast<const Window*>(window))
    *reinterpret_cast<Window*>(window) = 0;
  return False;
}

Bool CollectSubject(Display*, XEvent* event, XPointer windows) {
  reinterpret_cast<std::set<Window>*>(windows)->insert(SubjectOf(*event));
  return False;
}

}  // namespace

Window SubjectOf(const XEvent& event) {
  switch (event.type) {
    case DestroyNotify:
      return event.xdestroywindow.window;
    case UnmapNotify:
      return event.xunmap.window;
    case MapNotify:
      return event.xmap.window;
    case ConfigureNotify:
      return event.xconfigure.window;
    case ReparentNotify:
      return event.xreparent.window;
    case GravityNotify:
      return event.xgravity.window;
    case CirculateNotify:
      return event.xcirculate.window;
    default:
      return event.xany.window;
  }
}

bool EventWaitsAbout(Window window) {
  XEvent event;
  XCheckIfEvent(XDisplay(), &event, IsAbout, reinterpret_cast<XPointer>(&window));
  return window == 0;
}

std::set<Window> WindowsWithEventsWaiting() {
  std::set<Window> windows;
  XEvent event;
  XCheckIfEvent(XDisplay(), &event, CollectSubject, reinterpret_cast<XPointer>(&windows));
  return windows;
}

}  // namespace platform::x11
