// A program that takes part in WM_DELETE_WINDOW and never closes: each request to close is
// counted in _PROBE_CLOSE_ASKED on its window and otherwise ignored. It ends when it is killed.
#include <X11/Xatom.h>

#include "xprobe.h"

namespace xprobe {

int Stubborn(const Args& args) {
  if (args.positional.empty()) return kUsage;
  Display* display = Connect();
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0,
                                      WhitePixel(display, DefaultScreen(display)));
  XStoreName(display, window, args.positional[0].c_str());
  Atom deleteWindow = AtomOf("WM_DELETE_WINDOW");
  XSetWMProtocols(display, window, &deleteWindow, 1);
  XMapWindow(display, window);
  long asked = 0;
  Atom counter = AtomOf("_PROBE_CLOSE_ASKED");
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == ClientMessage && event.xclient.message_type == AtomOf("WM_PROTOCOLS") &&
        static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
      ++asked;
      XChangeProperty(display, window, counter, XA_CARDINAL, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&asked), 1);
      XFlush(display);
    }
  }
}

}  // namespace xprobe
