#include "taskman/xwayland_process.h"

#include <X11/Xlib.h>

#include "taskman/client_process.h"

namespace tasklist {

namespace {

int ErrorsIgnored(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

pid_t XServerKnownProcessOf(uint64_t window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  // The window may have gone since the compositor told of it.
  auto* before = XSetErrorHandler(ErrorsIgnored);
  pid_t pid = ServerKnownProcessOf(display, static_cast<Window>(window));
  XSync(display, False);
  XSetErrorHandler(before);
  XCloseDisplay(display);
  return pid;
}

}  // namespace tasklist
