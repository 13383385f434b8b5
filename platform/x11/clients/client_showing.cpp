#include "platform/x11/clients/client_windows.h"

#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_errors.h"
#include "platform/x11/xlib/x_focus.h"

namespace platform::x11 {

void ClientWindows::Show(HWND hwnd, int cmdShow) {
  Client* client = Lookup(hwnd);
  if (!client) return;
  // Without a window manager mapping a window leaves its WM_STATE as it is.
  if (cmdShow != SW_HIDE) Unlearn(client, ManagerRunning());
  switch (cmdShow) {
    case SW_HIDE:
      Hide(hwnd, *client);
      break;
    case SW_RESTORE:
      Restore(hwnd, *client);
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
      if (!client->parked) {
        XErrorTrap trap;
        XIconifyWindow(XDisplay(), client->xid, DefaultScreen(XDisplay()));
      }
      break;
    default:
      ShowAgain(hwnd, *client, cmdShow != SW_SHOWNA);
  }
  // Without a window manager nothing is waited for: the requests of a whole switch go out
  // together, at the latest when the event loop next waits (it flushes the display first).
  if (ManagerRunning()) XFlush(XDisplay());
}

void ClientWindows::LookAhead() {
  lookedAhead_ = true;
  for (auto& [hwnd, client] : clients_) {
    bool shown = client.state == kNormalState || client.state == kIconicState || client.awaiting;
    if (!client.stateKnown || !shown || client.parked || !KnownStill(client)) continue;
    client.ahead = PlaceOf(client.xid, &client.state);
  }
}

std::optional<ParkedPlace> ClientWindows::UnmanagedPlace(Window xid) {
  // Kept from the root's events; asked only of a window that is not the root's child.
  std::optional<WindowFacts> facts = rootChildren_.Facts(xid);
  if (!facts) return PlaceOf(xid, nullptr, false);
  ParkedPlace place;
  place.x = facts->x;
  place.y = facts->y;
  place.width = facts->width;
  place.height = facts->height;
  return place;
}

void ClientWindows::Hide(HWND hwnd, Client& client) {
  if (client.parked) return;  // hidden already: its place was noted then
  bool manager = ManagerRunning();
  if (manager && !lookedAhead_) LookAhead();
  std::optional<ParkedPlace> place =
      manager ? (client.ahead && KnownStill(client) ? client.ahead : PlaceOf(client.xid))
              : UnmanagedPlace(client.xid);
  Unlearn(&client, manager);
  if (!place) {
    Forget(hwnd);
    return;
  }
  if (!manager) rootChildren_.Expect(client.xid, false);
  place = Withdraw(client.xid, *place, manager, !manager && client.saved);
  // Without a window manager it stays in the save-set while shown again (see HandleEvent).
  client.saved = !manager;
  if (client.awaiting) {
    // The window manager has not placed it yet: it is to stand as it was asked to.
    unsigned long withdrawnAt = place->withdrawnAt;
    place = client.awaiting;
    place->withdrawnAt = withdrawnAt;
    client.awaiting.reset();
  }
  client.parked = place;
}

void ClientWindows::ShowAgain(HWND hwnd, Client& client, bool activate) {
  bool manager = ManagerRunning();
  if (!client.parked) {
    // Not hidden by the bar (its program mapped it again): brought to the front as it is.
    if (!IsVisible(hwnd)) return;
    bool iconic = IsIconic(hwnd);
    Client* still = Lookup(hwnd);
    if (!still) return;
    if (!manager) {
      RaiseUnmanaged(still->xid);
      if (activate && !iconic) FocusUnmanaged(still->xid);
      return;
    }
    RaiseClient(still->xid);
    if (activate && !iconic) ActivateClient(still->xid);
    return;
  }
  ParkedPlace place = *client.parked;
  client.parked.reset();
  if (!manager) {
    MapUnmanaged(client);
    if (activate) FocusUnmanaged(client.xid);
    return;
  }
  switch (Unpark(client.xid, place)) {
    case Unparked::Gone:
      Forget(hwnd);
      return;
    case Unparked::Awaiting:
      client.awaiting = place;
      break;
    case Unparked::Placed:
      break;
  }
  RaiseClient(client.xid);
  if (activate && !place.iconic) ActivateClient(client.xid);
}

void ClientWindows::MapUnmanaged(Client& client) {
  // Mapped where it stood among the others when it was hidden, which is where a screen shown
  // bottom-up puts it unless a window came above it meanwhile. Nothing is waited for: a window
  // that is gone fails the requests (BadWindow, ignored by the desktop's error handler), and
  // its DestroyNotify tells the table.
  RaiseUnmanaged(client.xid);
  rootChildren_.Expect(client.xid, true);
  client.shownAt = NextRequest(XDisplay());
  XMapWindow(XDisplay(), client.xid);
}

void ClientWindows::RaiseUnmanaged(Window xid) {
  // The bar's own windows that keep on top stay above it all the same.
  if (rootChildren_.Uncovered(xid, ownTopmost_())) return;
  rootChildren_.ExpectRaised(xid);
  XRaiseWindow(XDisplay(), xid);
}

void ClientWindows::FocusUnmanaged(Window xid) {
  // Errors (BadMatch for a window not viewable) are ignored by the desktop's error handler.
  if (KnownFocus() != xid) FocusSoon(xid);
}

void ClientWindows::Restore(HWND hwnd, Client& client) {
  if (client.parked) {
    // Shown as it was first, minimized or not, then restored like any minimized window.
    ShowAgain(hwnd, client, true);
    if (!Lookup(hwnd)) return;
  }
  if (client.awaiting) client.awaiting->iconic = false;
  if (!ManagerRunning()) {
    MapUnmanaged(client);
    FocusUnmanaged(client.xid);
    return;
  }
  {
    // Mapping a minimized client asks its window manager to show it normally.
    XErrorTrap trap;
    XMapWindow(XDisplay(), client.xid);
  }
  ActivateClient(client.xid);
}

void ClientWindows::Activate(HWND hwnd) {
  Client* client = Lookup(hwnd);
  if (!client || client->parked) return;
  if (!ManagerRunning()) {
    RaiseUnmanaged(client->xid);
    FocusUnmanaged(client->xid);
    return;
  }
  ActivateClient(client->xid);
  XFlush(XDisplay());
}

}  // namespace platform::x11
