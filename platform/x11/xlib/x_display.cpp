#include "platform/x11/xlib/x_display.h"

#include <FL/x.H>
#include <X11/Xatom.h>

#include <cstdio>
#include <map>

#include "platform/x11/xlib/x_errors.h"

namespace platform::x11 {

namespace {

bool lost = false;

// Xlib marks the display broken before it calls these; returning from both keeps the process.
int OnIOError(Display*) {
  if (!lost) std::fputs("pellago: lost the connection to the X display\n", stderr);
  lost = true;
  return 0;
}

void OnIOErrorExit(Display*, void*) {}

}  // namespace

void SurviveLostDisplay(Display* display) {
  XSetIOErrorHandler(OnIOError);
  XSetIOErrorExitHandler(display, OnIOErrorExit, nullptr);
}

bool DisplayLost() {
  return lost;
}

Display* XDisplay() {
  return fl_display;
}

Window RootXWindow() {
  return RootWindow(fl_display, fl_screen);
}

Atom XAtom(const char* name) {
  static std::map<std::string, Atom> interned;
  auto found = interned.find(name);
  if (found != interned.end()) return found->second;
  Atom atom = XInternAtom(fl_display, name, False);
  interned.emplace(name, atom);
  return atom;
}

void SetLongProperty(Window window, Atom property, Atom type, const std::vector<long>& items) {
  XChangeProperty(fl_display, window, property, type, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(items.data()),
                  static_cast<int>(items.size()));
}

std::optional<std::vector<long>> GetLongProperty(Window window, Atom property, Atom type) {
  // On a window that is gone the request answers with an error instead of a reply.
  XErrorTrap trap;
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  int status = XGetWindowProperty(fl_display, window, property, 0, 1 << 16, False, type,
                                  &actualType, &format, &count, &remaining, &data);
  std::optional<std::vector<long>> items;
  if (status == Success && actualType == type && format == 32) {
    const long* values = reinterpret_cast<const long*>(data);
    items.emplace(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

void SetUtf8Property(Window window, Atom property, const std::string& text) {
  XChangeProperty(fl_display, window, property, XAtom("UTF8_STRING"), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int>(text.size()));
}

bool WindowManagerRunning() {
  Atom check = XAtom("_NET_SUPPORTING_WM_CHECK");
  auto onRoot = GetLongProperty(RootXWindow(), check, XA_WINDOW);
  if (!onRoot || onRoot->size() != 1) return false;
  Window child = static_cast<Window>((*onRoot)[0]);
  auto onChild = GetLongProperty(child, check, XA_WINDOW);
  return onChild && onChild->size() == 1 && static_cast<Window>((*onChild)[0]) == child;
}

Window TopLevelAncestor(Window window) {
  XErrorTrap trap;
  Window root = RootXWindow();
  for (int depth = 0; window && depth < 16; ++depth) {
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(fl_display, window, &rootReturn, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    if (parent == root || parent == 0) return window;
    window = parent;
  }
  return window;
}

Window ActiveXWindow() {
  if (WindowManagerRunning()) {
    auto active = GetLongProperty(RootXWindow(), XAtom("_NET_ACTIVE_WINDOW"), XA_WINDOW);
    return active && !active->empty() ? static_cast<Window>((*active)[0]) : 0;
  }
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(fl_display, &focus, &revert);
  return focus == PointerRoot ? 0 : focus;
}

void ActivateXWindow(Window window) {
  if (!window) return;
  if (WindowManagerRunning()) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XAtom("_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // the request comes from an application
    event.xclient.data.l[1] = static_cast<long>(fl_event_time);
    XSendEvent(fl_display, RootXWindow(), False, SubstructureNotifyMask | SubstructureRedirectMask,
               &event);
    XFlush(fl_display);
    return;
  }
  XErrorTrap trap;
  XRaiseWindow(fl_display, window);
  XSetInputFocus(fl_display, window, RevertToParent, CurrentTime);
  XSync(fl_display, False);
}

}  // namespace platform::x11
