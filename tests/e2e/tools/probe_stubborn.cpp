// A program that never closes its window when asked: each WM_DELETE_WINDOW is counted in
// _PROBE_CLOSE_ASKED on its window and otherwise ignored. It ends when it is killed or its
// connection is closed. Options shape what it tells of itself:
//   --protocols delete,ping  the WM_PROTOCOLS it takes part in ("" for none); it answers each
//                            _NET_WM_PING and counts them in _PROBE_PINGED
//   --pid N                  claims process N in _NET_WM_PID, and this machine as its own
//   --min WxH                the least size it can be made (WM_NORMAL_HINTS), and its size
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <sstream>

#include "xprobe.h"

namespace xprobe {

namespace {

void Count(Display* display, Window window, const char* property, long& count) {
  ++count;
  XChangeProperty(display, window, AtomOf(property), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&count), 1);
  XFlush(display);
}

std::vector<Atom> Protocols(const std::string& names) {
  std::vector<Atom> atoms;
  std::stringstream list(names);
  std::string name;
  while (std::getline(list, name, ',')) {
    if (name == "delete") atoms.push_back(AtomOf("WM_DELETE_WINDOW"));
    if (name == "ping") atoms.push_back(AtomOf("_NET_WM_PING"));
  }
  return atoms;
}

void ClaimProcess(Display* display, Window window, long pid) {
  XChangeProperty(display, window, AtomOf("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
  char host[HOST_NAME_MAX + 1] = {};
  gethostname(host, sizeof host - 1);
  XChangeProperty(display, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<unsigned char*>(host),
                  static_cast<int>(std::string(host).size()));
}

}  // namespace

int Stubborn(const Args& args) {
  if (args.positional.empty()) return kUsage;
  Display* display = Connect();
  int width = 200, height = 100;
  std::string least = args.Option("min");
  bool sized = !least.empty() && std::sscanf(least.c_str(), "%dx%d", &width, &height) == 2;
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0,
                                      0, WhitePixel(display, DefaultScreen(display)));
  XStoreName(display, window, args.positional[0].c_str());
  if (sized) {
    XSizeHints hints{};
    hints.flags = PMinSize;
    hints.min_width = width;
    hints.min_height = height;
    XSetWMNormalHints(display, window, &hints);
  }
  std::vector<Atom> protocols = Protocols(args.Option("protocols", "delete"));
  XSetWMProtocols(display, window, protocols.data(), static_cast<int>(protocols.size()));
  if (!args.Option("pid").empty()) ClaimProcess(display, window, std::stol(args.Option("pid")));
  XMapWindow(display, window);
  long asked = 0, pinged = 0;
  Window root = DefaultRootWindow(display);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != ClientMessage || event.xclient.message_type != AtomOf("WM_PROTOCOLS")) {
      continue;
    }
    Atom protocol = static_cast<Atom>(event.xclient.data.l[0]);
    if (protocol == AtomOf("WM_DELETE_WINDOW")) {
      Count(display, window, "_PROBE_CLOSE_ASKED", asked);
    } else if (protocol == AtomOf("_NET_WM_PING")) {
      event.xclient.window = root;
      XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
      Count(display, window, "_PROBE_PINGED", pinged);
    }
  }
}

}  // namespace xprobe
