// Messages to a window and its properties: the bar's sync echo, the window manager's close
// request, waiting for a property or for a window manager.
#include <X11/Xatom.h>

#include <cstdio>
#include <random>

#include "xprobe.h"

namespace xprobe {

namespace {

// Asks the server and waits for its answer, which is zero for a window that is gone. WatchedWindow
// calls IgnoreXErrors first, since such a question also raises an X error.
bool WindowExists(Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(Connect(), window, &attributes) != 0;
}

// The items after the second stay 0. The empty event mask sends the message to the client that
// created the window, and the flush puts it on its way without waiting for an answer.
void SendClientMessage(Window window, Atom type, long first, long second) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = first;
  event.xclient.data.l[1] = second;
  XSendEvent(Connect(), window, False, NoEventMask, &event);
  XFlush(Connect());
}

// The window of the first argument, watched for property changes and its end.
Window WatchedWindow(const Args& args) {
  IgnoreXErrors();
  if (args.positional.empty()) return 0;
  Window window = ParseWindow(args.positional[0]);
  if (!WindowExists(window)) return 0;
  // The events are selected before the caller sends or reads anything, so a change that follows at
  // once is queued and not missed. A return of 0, for no argument or no such window, becomes
  // kUsage in the callers.
  XSelectInput(Connect(), window, PropertyChangeMask | StructureNotifyMask);
  return window;
}

}  // namespace

int Sync(const Args& args) {
  Window window = WatchedWindow(args);
  if (!window) return kUsage;
  auto deadline = DeadlineAfter(args.Timeout());
  std::random_device random;
  // Kept to 31 bits, so the number is never negative and comes back unchanged through a 32-bit
  // property.
  long counter = static_cast<long>(random() & 0x7FFFFFFF);
  Atom reply = AtomOf("_PELLAGO_SYNC_REPLY");
  SendClientMessage(window, AtomOf("_PELLAGO_SYNC"), counter, 0);
  XEvent event;
  while (NextEvent(event, deadline)) {
    // Once the window is destroyed no reply can come, so the rest of the timeout is not waited
    // out.
    if (event.type == DestroyNotify && event.xdestroywindow.window == window) return kTimedOut;
    if (event.type != PropertyNotify || event.xproperty.atom != reply) continue;
    auto value = LongProperty(window, reply, XA_CARDINAL);
    // Only the number just sent counts; a reply left by an earlier sync is passed over. The mask
    // compares the low 32 bits, as a long may be wider than the property's items.
    if (value && value->size() == 1 && ((*value)[0] & 0xFFFFFFFF) == counter) {
      std::string presses = TextProperty(window, "_PELLAGO_PRESSES");
      std::string menus = TextProperty(window, "_PELLAGO_MENUS");
      // The two texts are put in as they stand, so they must already be JSON; a missing one is
      // printed as an empty list.
      std::printf("{\"presses\": %s, \"menus\": %s}\n", presses.empty() ? "[]" : presses.c_str(),
                  menus.empty() ? "[]" : menus.c_str());
      return kDone;
    }
  }
  return kTimedOut;
}

int Close(const Args& args) {
  Window window = WatchedWindow(args);
  if (!window) return kUsage;
  // The first item names the protocol and the second is the time. The call returns once the
  // request is sent and does not wait for the window to close.
  SendClientMessage(window, AtomOf("WM_PROTOCOLS"), static_cast<long>(AtomOf("WM_DELETE_WINDOW")),
                    CurrentTime);
  return kDone;
}

int Destroy(const Args& args) {
  Window window = WatchedWindow(args);
  if (!window) return kUsage;
  XDestroyWindow(Connect(), window);
  // Waits until the server has handled the request, so the window is gone by the time the caller
  // goes on.
  XSync(Connect(), False);
  return kDone;
}

int Property(const Args& args) {
  Window window = WatchedWindow(args);
  if (!window || args.positional.size() < 2) return kUsage;
  std::printf("%s\n", PropertyJson(window, AtomOf(args.positional[1])).c_str());
  return kDone;
}

int SetAtoms(const Args& args) {
  if (args.positional.size() < 2) return kUsage;
  Window window =
      args.positional[0] == "root" ? DefaultRootWindow(Connect()) : ParseWindow(args.positional[0]);
  // The names start with the third argument. With none given, the property is set to an empty list
  // and not deleted.
  std::vector<long> atoms;
  for (std::size_t i = 2; i < args.positional.size(); ++i) {
    atoms.push_back(static_cast<long>(AtomOf(args.positional[i])));
  }
  XChangeProperty(Connect(), window, AtomOf(args.positional[1]), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
  return kDone;
}

int WaitProperty(const Args& args) {
  Window window = WatchedWindow(args);
  if (!window || args.positional.size() < 2) return kUsage;
  auto deadline = DeadlineAfter(args.Timeout());
  Atom property = AtomOf(args.positional[1]);
  for (;;) {
    // Read before the first wait, so a property that is already there answers at once. "null"
    // stands for a property that is not set.
    std::string value = PropertyJson(window, property);
    if (value != "null") {
      std::printf("%s\n", value.c_str());
      return kDone;
    }
    XEvent event;
    // Skips events about anything else. A deletion also ends this inner loop; the next read then
    // gives "null" and the wait goes on.
    do {
      if (!NextEvent(event, deadline)) return kTimedOut;
      if (event.type == DestroyNotify && event.xdestroywindow.window == window) return kTimedOut;
    } while (event.type != PropertyNotify || event.xproperty.atom != property);
  }
}

int WaitFocus(const Args& args) {
  Window window = WatchedWindow(args);
  if (!window) return kUsage;
  auto deadline = DeadlineAfter(args.Timeout());
  // This replaces the events chosen in WatchedWindow, so property changes no longer wake the loop.
  // It comes before the first look at the focus, so a change in between is still queued.
  XSelectInput(Connect(), window, FocusChangeMask | StructureNotifyMask);
  for (;;) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(Connect(), &focus, &revert);
    // The focus must be on this very window; focus on one of its children does not count.
    if (focus == window) return kDone;
    XEvent event;
    if (!NextEvent(event, deadline)) return kTimedOut;
    if (event.type == DestroyNotify && event.xdestroywindow.window == window) return kTimedOut;
  }
}

int WaitWindowManager(const Args& args) {
  IgnoreXErrors();
  auto deadline = DeadlineAfter(args.Timeout());
  Display* display = Connect();
  Window root = DefaultRootWindow(display);
  // Selected before the first check, so a manager that announces itself between the check and the
  // wait still wakes the loop.
  XSelectInput(display, root, PropertyChangeMask);
  XEvent event;
  while (!ManagerRunning()) {
    if (!NextEvent(event, deadline)) return kTimedOut;
  }
  // A window manager announces itself before it takes windows; one that is still starting may
  // lose a map request. It runs once it has taken a window of ours.
  XSetWindowAttributes attributes{};
  // Given at creation, so the window's first WM_STATE cannot go by before anyone listens.
  attributes.event_mask = StructureNotifyMask | PropertyChangeMask;
  Window probe = XCreateWindow(display, root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput,
                               CopyFromParent, CWEventMask, &attributes);
  Atom wmState = AtomOf("WM_STATE");
  for (;;) {
    // Asked again on every round, about each 0.1 s, because a starting manager may have dropped
    // the request before. Once the window is mapped, asking again changes nothing.
    XMapWindow(display, probe);
    XFlush(display);
    auto retry = std::min(deadline, DeadlineAfter(0.1));
    while (NextEvent(event, retry)) {
      // A window manager sets WM_STATE on the windows it manages, so this change shows that ours
      // was taken. The window is then destroyed to leave nothing on the screen.
      if (event.type == PropertyNotify && event.xproperty.window == probe &&
          event.xproperty.atom == wmState) {
        XDestroyWindow(display, probe);
        XFlush(display);
        return kDone;
      }
    }
    // The inner loop ends alike at a retry and at the deadline; the clock tells which it was.
    if (std::chrono::steady_clock::now() >= deadline) return kTimedOut;
  }
}

}  // namespace xprobe
