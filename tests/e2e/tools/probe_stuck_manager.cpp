// stuck-manager: a window manager that says it keeps desktops and never switches them. It takes
// every window mapped (WM_STATE Normal, _NET_WM_DESKTOP 0, listed in _NET_CLIENT_LIST and
// _NET_CLIENT_LIST_STACKING), lets windows go when they are withdrawn, and leaves every request
// about desktops unanswered.
#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

#include "xprobe.h"

namespace xprobe {

namespace {

// Xlib takes format 32 data as an array of long, even where long has 64 bits, hence the vector of
// long. An empty vector leaves the property present with no items.
void SetLongs(Display* display, Window window, const char* name, Atom type,
              const std::vector<long>& items) {
  XChangeProperty(display, window, AtomOf(name), type, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(items.data()),
                  static_cast<int>(items.size()));
}

// Both properties get the same order; no separate stacking order is kept.
void ListClients(Display* display, Window root, const std::vector<Window>& clients) {
  std::vector<long> ids(clients.begin(), clients.end());
  SetLongs(display, root, "_NET_CLIENT_LIST", XA_WINDOW, ids);
  SetLongs(display, root, "_NET_CLIENT_LIST_STACKING", XA_WINDOW, ids);
}

// WM_STATE {1, 0} is NormalState with no icon window. The properties are sent before the map, so
// whoever reacts to the window appearing finds them already there.
void Take(Display* display, Window window) {
  SetLongs(display, window, "WM_STATE", AtomOf("WM_STATE"), {1, 0});
  SetLongs(display, window, "_NET_WM_DESKTOP", XA_CARDINAL, {0});
  XMapWindow(display, window);
}

}  // namespace

int StuckManager(const Args&) {
  // A window can be destroyed between its event and the requests made about it here.
  IgnoreXErrors();
  Display* display = Connect();
  Window root = DefaultRootWindow(display);
  // With the redirect selected, the server hands other clients' map and configure requests to this
  // program instead of carrying them out, so each must be acted on below or nothing happens.
  XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(display, False);
  // Never mapped. It names itself in _NET_SUPPORTING_WM_CHECK and the root names it too, which is
  // how clients recognise a running manager.
  Window check = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
  SetLongs(display, check, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, {static_cast<long>(check)});
  std::vector<long> supported;
  for (const char* name : {"_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST",
                           "_NET_CLIENT_LIST_STACKING", "_NET_CURRENT_DESKTOP",
                           "_NET_NUMBER_OF_DESKTOPS", "_NET_WM_DESKTOP"}) {
    supported.push_back(static_cast<long>(AtomOf(name)));
  }
  SetLongs(display, root, "_NET_SUPPORTED", XA_ATOM, supported);
  // Four desktops with the first one current; the loop below never writes either property again.
  SetLongs(display, root, "_NET_NUMBER_OF_DESKTOPS", XA_CARDINAL, {4});
  SetLongs(display, root, "_NET_CURRENT_DESKTOP", XA_CARDINAL, {0});
  std::vector<Window> clients;
  // Windows mapped before the manager started send no MapRequest, so they are taken here. Hidden
  // ones and override-redirect ones such as menus are left alone.
  for (Window child : Children(root)) {
    XWindowAttributes attributes{};
    if (child == check || !XGetWindowAttributes(display, child, &attributes)) continue;
    if (attributes.map_state != IsViewable || attributes.override_redirect) continue;
    Take(display, child);
    clients.push_back(child);
  }
  ListClients(display, root, clients);
  // Announced last, as managers do once they are ready.
  SetLongs(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, {static_cast<long>(check)});
  XFlush(display);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapRequest) {
      Window window = event.xmaprequest.window;
      Take(display, window);
      // A window mapped again while still listed gets its properties anew but no second entry.
      if (std::find(clients.begin(), clients.end(), window) == clients.end()) {
        clients.insert(clients.begin(), window);
      }
    } else if (event.type == ConfigureRequest) {
      // Position and size are granted as asked. The mask drops the rest, such as stacking and
      // border width, for which changes holds no values.
      XWindowChanges changes{};
      changes.x = event.xconfigurerequest.x;
      changes.y = event.xconfigurerequest.y;
      changes.width = event.xconfigurerequest.width;
      changes.height = event.xconfigurerequest.height;
      XConfigureWindow(display, event.xconfigurerequest.window,
                       event.xconfigurerequest.value_mask & (CWX | CWY | CWWidth | CWHeight),
                       &changes);
    } else if (event.type == UnmapNotify || event.type == DestroyNotify) {
      Window window = event.type == UnmapNotify ? event.xunmap.window : event.xdestroywindow.window;
      // 0 is WithdrawnState. A destroyed window has no properties left to write.
      if (event.type == UnmapNotify)
        SetLongs(display, window, "WM_STATE", AtomOf("WM_STATE"), {0, 0});
      // Does nothing for windows that were never listed, such as menus.
      std::erase(clients, window);
    } else {
      // Messages asking for another desktop end here, and the lists are not written again.
      continue;
    }
    ListClients(display, root, clients);
    XFlush(display);
  }
}

}  // namespace xprobe
