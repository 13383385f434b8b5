// Another program's window as the bar's hiding and showing change it: its ICCCM state and the
// place of its client area on the root.
#include <X11/Xatom.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "xprobe.h"

namespace xprobe {

namespace {

// "withdrawn": unmapped and not managed; "normal": mapped, and managed as Normal when a window
// manager runs; "iconic": WM_STATE Iconic; "gone" once the window no longer exists.
std::string StateOf(Window window, bool manager) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(Connect(), window, &attributes)) return "gone";
  Atom wmStateAtom = AtomOf("WM_STATE");
  auto wmState = LongProperty(window, wmStateAtom, wmStateAtom);
  long state = wmState && !wmState->empty() ? (*wmState)[0] : 0;
  if (state == 3) return "iconic";
  if (attributes.map_state == IsViewable && (!manager || state == 1)) return "normal";
  if (attributes.map_state == IsUnmapped && state == 0) return "withdrawn";
  return "changing";
}

// "X Y W H" of the client area on the root, "gone" once the window no longer exists.
std::string PlaceOf(Window window) {
  XWindowAttributes attributes{};
  int x = 0, y = 0;
  Window child = 0;
  if (!XGetWindowAttributes(Connect(), window, &attributes) ||
      !XTranslateCoordinates(Connect(), window, DefaultRootWindow(Connect()), 0, 0, &x, &y,
                             &child)) {
    return "gone";
  }
  return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(attributes.width) +
         " " + std::to_string(attributes.height);
}

// Waits until what the window looks like (as look says it) is the wanted answer.
int WaitUntil(const Args& args, std::size_t argumentCount,
              const std::function<std::string(Window)>& look, const std::string& wanted) {
  IgnoreXErrors();
  if (args.positional.size() < argumentCount) return kUsage;
  Window window = ParseWindow(args.positional[0]);
  auto deadline = DeadlineAfter(args.Timeout());
  XSelectInput(Connect(), window, StructureNotifyMask | PropertyChangeMask);
  for (;;) {
    std::string now = look(window);
    if (now == wanted) return kDone;
    // A frame mapped or moved around the window tells the window nothing: look again soon.
    XEvent event;
    auto soon = std::min(deadline, DeadlineAfter(0.05));
    if (now == "gone" ||
        (!NextEvent(event, soon) && std::chrono::steady_clock::now() >= deadline)) {
      std::fprintf(stderr, "window %lu is %s, not %s\n", window, now.c_str(), wanted.c_str());
      return kTimedOut;
    }
    while (XPending(Connect())) XNextEvent(Connect(), &event);
  }
}

}  // namespace

int WaitState(const Args& args) {
  bool manager = ManagerRunning();
  return WaitUntil(
      args, 2, [manager](Window window) { return StateOf(window, manager); },
      args.positional.size() > 1 ? args.positional[1] : "");
}

int WaitPlace(const Args& args) {
  std::string wanted;
  for (std::size_t i = 1; i < args.positional.size() && i < 5; ++i) {
    wanted += (i > 1 ? " " : "") + std::to_string(std::atoi(args.positional[i].c_str()));
  }
  return WaitUntil(args, 5, PlaceOf, wanted);
}

}  // namespace xprobe
