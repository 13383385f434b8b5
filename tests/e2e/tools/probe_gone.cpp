// Waiting for a window to leave the screen: a box that was answered, a menu that was closed.
#include "xprobe.h"

namespace xprobe {

namespace {

bool Viewable(Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(Connect(), window, &attributes) && attributes.map_state == IsViewable;
}

}  // namespace

int WaitGone(const Args& args) {
  IgnoreXErrors();
  if (args.positional.empty()) return kUsage;
  Window window = ParseWindow(args.positional[0]);
  auto deadline = DeadlineAfter(args.Timeout());
  XSelectInput(Connect(), window, StructureNotifyMask);
  while (Viewable(window)) {
    XEvent event;
    if (!NextEvent(event, deadline)) return kTimedOut;
  }
  return kDone;
}

}  // namespace xprobe
