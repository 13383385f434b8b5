// A program that keeps its own window on top where no window manager runs, as the bar does:
// whenever another window of the root is mapped or restacked, it raises its window again. Each
// raise is counted in _PROBE_RAISES on its window. It ends when it is killed.
#include <X11/Xatom.h>

#include "xprobe.h"

namespace xprobe {

int OnTop(const Args& args) {
  if (args.positional.empty()) return kUsage;
  Display* display = Connect();
  Window root = DefaultRootWindow(display);
  Window window = XCreateSimpleWindow(display, root, 0, 0, 300, 60, 0, 0,
                                      WhitePixel(display, DefaultScreen(display)));
  XStoreName(display, window, args.positional[0].c_str());
  XSelectInput(display, root, SubstructureNotifyMask);
  XMapWindow(display, window);
  long raises = 0;
  Atom counter = AtomOf("_PROBE_RAISES");
  auto count = [&] {
    XChangeProperty(display, window, counter, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&raises), 1);
    XFlush(display);
  };
  count();
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    Window subject = event.type == MapNotify         ? event.xmap.window
                     : event.type == ConfigureNotify ? event.xconfigure.window
                                                     : None;
    if (subject == None || subject == window) continue;
    if (event.type == MapNotify ? event.xmap.override_redirect
                                : event.xconfigure.override_redirect) {
      continue;
    }
    XRaiseWindow(display, window);
    ++raises;
    count();
  }
}

}  // namespace xprobe
