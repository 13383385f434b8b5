/*
 * Tells which window an X event is about and searches the events already queued for some window or
 * property. The three searches hand XCheckIfEvent a predicate that refuses every event, so the
 * whole queue is looked through and nothing is taken out. The answer comes back through the
 * predicate's pointer argument, not through the returned event.
 */
#include "platform/x11/clients/event_subjects.h"

#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

Bool IsAbout(Display*, XEvent* event, XPointer window) {
  // The caller's copy of the window doubles as the answer: zeroed here on a match, it makes
  // EventWaitsAbout return true.
  if (SubjectOf(*event) == *reinterpret_cast<const Window*>(window))
    *reinterpret_cast<Window*>(window) = 0;
  return False;
}

struct PropertyOf {
  Window window;
  Atom atom;
  bool waits = false;
};

Bool IsChangeOf(Display*, XEvent* event, XPointer wanted) {
  auto* property = reinterpret_cast<PropertyOf*>(wanted);
  if (event->type == PropertyNotify && event->xproperty.window == property->window &&
      event->xproperty.atom == property->atom) {
    property->waits = true;
  }
  return False;
}

Bool CollectSubject(Display*, XEvent* event, XPointer windows) {
  reinterpret_cast<std::set<Window>*>(windows)->insert(SubjectOf(*event));
  return False;
}

}  // namespace

// In these structure events xany.window is the window the event was reported to, which is the
// parent when it came through SubstructureNotify. The window that changed is in a field of its
// own, so each type is read separately.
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

bool PropertyChangeWaits(Window window, Atom property) {
  PropertyOf wanted{window, property};
  XEvent event;
  XCheckIfEvent(XDisplay(), &event, IsChangeOf, reinterpret_cast<XPointer>(&wanted));
  return wanted.waits;
}

std::set<Window> WindowsWithEventsWaiting() {
  std::set<Window> windows;
  XEvent event;
  XCheckIfEvent(XDisplay(), &event, CollectSubject, reinterpret_cast<XPointer>(&windows));
  return windows;
}

}  // namespace platform::x11
