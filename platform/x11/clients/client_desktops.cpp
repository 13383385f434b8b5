// What the client table knows of the window manager's desktops: the current one, and the one
// each window stands on, both read once and kept until a PropertyNotify says they changed.
#include <X11/Xatom.h>

#include "platform/own_desktops.h"
#include "platform/x11/clients/client_windows.h"
#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

// Gives nothing both when the property can't be read and when it is there but empty, so callers
// see one case for "not told".
std::optional<long> FirstCardinal(Window window, const char* name) {
  auto items = GetLongProperty(window, XAtom(name), XA_CARDINAL);
  if (!items || items->empty()) return std::nullopt;
  // 0xFFFFFFFF, however Xlib widened it, is every desktop.
  long value = (*items)[0];
  if (value == -1 || value == 0xFFFFFFFFL) return kEveryDesktop;
  return value;
}

}  // namespace

std::optional<long> ClientWindows::CurrentDesktop() {
  if (!ManagerRunning()) return std::nullopt;
  // An expected desktop wins over the root's property until a notice of _NET_CURRENT_DESKTOP
  // clears it.
  if (expectedDesktop_) return expectedDesktop_;
  return RootDesktop();
}

std::optional<long> ClientWindows::RootDesktop() {
  // The outer optional says whether the property was read, the inner one whether it had a value,
  // so a missing property is remembered too and not asked for again.
  if (!currentDesktop_) currentDesktop_ = FirstCardinal(RootXWindow(), "_NET_CURRENT_DESKTOP");
  return *currentDesktop_;
}

long ClientWindows::DesktopOf(HWND hwnd) {
  Client* client = Lookup(hwnd);
  if (!client || client->parked) return kNoDesktop;
  if (!client->desktop) client->desktop = FirstCardinal(client->xid, "_NET_WM_DESKTOP");
  return client->desktop->value_or(kNoDesktop);
}

bool ClientWindows::MoveParked(HWND hwnd, long desktop) {
  Client* client = Lookup(hwnd);
  if (!client || !client->parked) return false;
  // Sends nothing to the X server: Unpark writes this desktop to _NET_WM_DESKTOP just before it
  // maps the window.
  client->parked->desktop = desktop;
  return true;
}

bool ClientWindows::OnOtherDesktop(Client& client) {
  std::optional<long> current = CurrentDesktop();
  if (!current) return false;
  if (!client.desktop) client.desktop = FirstCardinal(client.xid, "_NET_WM_DESKTOP");
  long desktop = client.desktop->value_or(kNoDesktop);
  // With desktop 1 current, a window on 2 is elsewhere; one on 1, or with any negative value, is
  // not.
  return desktop >= 0 && desktop != *current;
}

// Only drops what was kept; the next question about it reads the property afresh.
void ClientWindows::PropertyChanged(const XPropertyEvent& event) {
  if (event.window == RootXWindow()) {
    if (event.atom == XAtom("_NET_CLIENT_LIST_STACKING")) managerStacking_.reset();
    if (event.atom == XAtom("_NET_CURRENT_DESKTOP")) {
      currentDesktop_.reset();
      // Dropped whatever the new desktop is, so the root's own value counts from here on.
      expectedDesktop_.reset();
    }
    return;
  }
  auto found = byXid_.find(event.window);
  if (found == byXid_.end()) return;
  Client& client = clients_[found->second];
  if (event.atom == XAtom("_NET_WM_DESKTOP")) client.desktop.reset();
  if (event.atom == XAtom("_NET_WM_NAME") || event.atom == XA_WM_NAME) client.title.reset();
}

}  // namespace platform::x11
