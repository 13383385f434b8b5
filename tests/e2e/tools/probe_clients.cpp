// Many small top-level windows from one process, as cheap stand-ins for client programs: each
// has a class, a title (none with --untitled) and a place of its own, and is drawn plain by the
// server.
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "xprobe.h"

namespace xprobe {

int ManyClients(const Args& args) {
  if (args.positional.empty()) return kUsage;
  int count = std::atoi(args.positional[0].c_str());
  std::string className = args.Option("class", "ProbeClient");
  if (count <= 0) return kUsage;
  Display* display = Connect();
  Window root = DefaultRootWindow(display);
  for (int i = 0; i < count; ++i) {
    int x = 40 + (i % 15) * 62, y = 60 + (i / 15) % 10 * 62;
    Window window = XCreateSimpleWindow(display, root, x, y, 60, 60, 0, 0,
                                        WhitePixel(display, DefaultScreen(display)));
    if (!args.options.contains("untitled")) {
      std::string title = "client " + std::to_string(i + 1);
      XStoreName(display, window, title.c_str());
    }
    XClassHint hint{const_cast<char*>("probeclient"), const_cast<char*>(className.c_str())};
    XSetClassHint(display, window, &hint);
    XSizeHints size{};
    size.flags = USPosition | USSize;
    size.x = x;
    size.y = y;
    size.width = size.height = 60;
    XSetWMNormalHints(display, window, &size);
    XMapWindow(display, window);
  }
  XFlush(display);
  std::printf("{\"windows\": %d}\n", count);
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}

}  // namespace xprobe
