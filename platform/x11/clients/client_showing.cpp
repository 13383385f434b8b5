#include "platform/x11/clients/client_windows.h"

#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_errors.h"

namespace platform::x11 {

void ClientWindows::Show(HWND hwnd, int cmdShow) {
  Client* client = Lookup(hwnd);
  if (!client) return;
  if (cmdShow != SW_HIDE) Unlearn(client);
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

void ClientWindows::Hide(HWND hwnd, Client& client) {
  if (client.parked) return;  // hidden already: its place was noted then
  bool manager = ManagerRunning();
  if (manager && !lookedAhead_) LookAhead();
  // Without a window manager the listing noted the place, and forgot it on any event about the
  // window since.
  std::optional<ParkedPlace> place = client.ahead && (!manager || KnownStill(client))
                                         ? client.ahead
                                         : PlaceOf(client.xid, nullptr, manager);
  Unlearn(&client);
  if (!place) {
    Forget(hwnd);
    return;
  }
  if (!manager) rootChildren_.Expect(client.xid, false);
  place = Withdraw(client.xid, *place, manager);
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
    if (Client* still = Lookup(hwnd)) {
      RaiseClient(still->xid, manager);
      if (activate && !iconic) ActivateClient(still->xid, manager);
    }
    return;
  }
  ParkedPlace place = *client.parked;
  client.parked.reset();
  if (!manager) rootChildren_.Expect(client.xid, true);
  switch (Unpark(client.xid, place, manager)) {
    case Unparked::Gone:
      Forget(hwnd);
      return;
    case Unparked::Awaiting:
      client.awaiting = place;
      break;
    case Unparked::Placed:
      break;
  }
  // Without a window manager it was mapped raised.
  if (manager) RaiseClient(client.xid, manager);
  if (activate && !place.iconic) ActivateClient(client.xid, manager, !manager);
}

void ClientWindows::Restore(HWND hwnd, Client& client) {
  if (client.parked) {
    // Shown as it was first, minimized or not, then restored like any minimized window.
    ShowAgain(hwnd, client, true);
    if (!Lookup(hwnd)) return;
  }
  if (client.awaiting) client.awaiting->iconic = false;
  bool manager = ManagerRunning();
  {
    // Mapping a minimized client asks its window manager to show it normally.
    XErrorTrap trap;
    if (manager) {
      XMapWindow(XDisplay(), client.xid);
    } else {
      rootChildren_.Expect(client.xid, true);
      XMapRaised(XDisplay(), client.xid);
    }
  }
  ActivateClient(client.xid, manager);
}

void ClientWindows::Activate(HWND hwnd) {
  Client* client = Lookup(hwnd);
  if (!client || client->parked) return;
  ActivateClient(client->xid, ManagerRunning());
  XFlush(XDisplay());
}

}  // namespace platform::x11
