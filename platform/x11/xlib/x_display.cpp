#include "platform/x11/xlib/x_display.h"

#include <FL/x.H>
#include <X11/Xatom.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/x11/xlib/x_errors.h"
#include "platform/x11/xlib/x_focus.h"

namespace platform::x11 {

namespace {

bool lost = false;

std::map<std::string, Atom> interned;

// The desktop's atoms of the start, its first paint and its test marks; then those FLTK and
// Xlib intern as FLTK opens the display and the first window is shown. Xlib's cache keeps 64
// atoms and the last ones interned win a place, so FLTK's come last.
constexpr const char* kStartAtoms[] = {
    "UTF8_STRING", "WM_STATE", "_NET_ACTIVE_WINDOW", "_NET_CLIENT_LIST",
    "_NET_CLIENT_LIST_STACKING", "_NET_CURRENT_DESKTOP", "_NET_NUMBER_OF_DESKTOPS",
    "_NET_SUPPORTED", "_NET_WM_STATE_STICKY", "_NET_FRAME_EXTENTS", "_NET_SUPPORTING_WM_CHECK",
    "_NET_WM_DESKTOP", "_NET_WM_ICON", "_NET_WM_NAME", "_NET_WM_PID", "_NET_WM_STATE",
    "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK", "_PELLAGO_READY", "_PELLAGO_SYNC",
    "_PELLAGO_SYNC_REPLY", "XdndAware", "WM_DELETE_WINDOW", "WM_PROTOCOLS",
    // FLTK's, in the order it interns them, and Xlib's for WM_LOCALE_NAME.
    "_MOTIF_WM_HINTS", "TARGETS", "CLIPBOARD", "TIMESTAMP", "PRIMARY_TIMESTAMP",
    "CLIPBOARD_TIMESTAMP", "XdndSelection", "XdndEnter", "XdndTypeList", "XdndPosition",
    "XdndLeave", "XdndDrop", "XdndStatus", "XdndActionCopy", "XdndFinished", "text/uri-list",
    "text/plain;charset=UTF-8", "text/plain;charset=utf-8", "text/plain", "TEXT", "COMPOUND_TEXT",
    "image/bmp", "image/png", "INCR", "_NET_WM_ICON_NAME", "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_FULLSCREEN_MONITORS", "_NET_WORKAREA", "WM_LOCALE_NAME"};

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

void FinishRequests() {
  if (!fl_display || lost) return;
  SendPendingFocus();
  XSync(fl_display, False);
}

Display* XDisplay() {
  return fl_display;
}

Window RootXWindow() {
  return RootWindow(fl_display, fl_screen);
}

Atom XAtom(const char* name) {
  auto found = interned.find(name);
  if (found != interned.end()) return found->second;
  Atom atom = XInternAtom(fl_display, name, False);
  interned.emplace(name, atom);
  return atom;
}

void InternStartAtoms(Display* display, const std::vector<std::string>& extra) {
  std::vector<char*> names;
  for (const std::string& name : extra) names.push_back(const_cast<char*>(name.c_str()));
  for (const char* name : kStartAtoms) names.push_back(const_cast<char*>(name));
  std::vector<Atom> atoms(names.size(), None);
  if (!XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data())) {
    return;  // each is asked for on its own when needed
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (atoms[i] != None) interned.emplace(names[i], atoms[i]);
  }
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

namespace {

bool AskWindowManagerRunning() {
  Atom check = XAtom("_NET_SUPPORTING_WM_CHECK");
  auto onRoot = GetLongProperty(RootXWindow(), check, XA_WINDOW);
  if (!onRoot || onRoot->size() != 1) return false;
  Window child = static_cast<Window>((*onRoot)[0]);
  auto onChild = GetLongProperty(child, check, XA_WINDOW);
  return onChild && onChild->size() == 1 && static_cast<Window>((*onChild)[0]) == child;
}

int& knownWindowManager() {
  static int known = -1;  // -1: not asked since the last change
  return known;
}

}  // namespace

bool WindowManagerRunning() {
  int& known = knownWindowManager();
  if (known < 0) known = AskWindowManagerRunning() ? 1 : 0;
  return known == 1;
}

void ForgetWindowManager() {
  knownWindowManager() = -1;
  ForgetActiveWindow();
  ForgetFocus();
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

namespace {

std::optional<Window>& knownActive() {
  static std::optional<Window> active;
  return active;
}

// Whether a change of the root's _NET_ACTIVE_WINDOW waits among the events read or readable
// now; it stays in the queue for the desktop to handle.
bool ActiveWindowChangeWaits() {
  struct Search {
    Atom atom;
    bool found = false;
  } search{XAtom("_NET_ACTIVE_WINDOW")};
  auto matches = [](Display*, XEvent* event, XPointer arg) -> Bool {
    auto* wanted = reinterpret_cast<Search*>(arg);
    if (event->type == PropertyNotify && event->xproperty.window == RootXWindow() &&
        event->xproperty.atom == wanted->atom) {
      wanted->found = true;
    }
    return False;
  };
  XEvent event;
  XCheckIfEvent(fl_display, &event, matches, reinterpret_cast<XPointer>(&search));
  return search.found;
}

}  // namespace

void ForgetActiveWindow() {
  knownActive().reset();
}

Window ActiveXWindow() {
  if (WindowManagerRunning()) {
    // Kept from the last answer while no change of it has come in since.
    if (knownActive() && !ActiveWindowChangeWaits()) return *knownActive();
    auto active = GetLongProperty(RootXWindow(), XAtom("_NET_ACTIVE_WINDOW"), XA_WINDOW);
    knownActive() = active && !active->empty() ? static_cast<Window>((*active)[0]) : 0;
    return *knownActive();
  }
  // Known from the focus events and the bar's own requests while they tell.
  if (std::optional<Window> known = KnownFocus()) return *known;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(fl_display, &focus, &revert);
  return focus == PointerRoot ? 0 : focus;
}

void ActivateXWindow(Window window) {
  if (!window) return;
  ForgetActiveWindow();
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
  FocusSoon(window);
  SendPendingFocus();
  XSync(fl_display, False);
}

}  // namespace platform::x11
