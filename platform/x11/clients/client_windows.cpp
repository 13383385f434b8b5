#include "platform/x11/clients/client_windows.h"

#include "platform/desktop_state.h"
#include "platform/x11/clients/client_parking.h"
#include "platform/x11/clients/event_subjects.h"
#include "platform/x11/clients/window_titles.h"
#include "platform/x11/clients/window_tree.h"
#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_errors.h"
#include "platform/x11/xlib/x_events.h"

namespace platform::x11 {

namespace {

// What the table follows on each client: its end, its mapping, its WM_STATE.
// Without a window manager also where the keyboard focus goes (x_focus.h).
constexpr long kClientEvents = StructureNotifyMask | PropertyChangeMask | FocusChangeMask;
// Windows inside a client (the one with the focus) are at most this deep.
constexpr int kDeepestInside = 8;

}  // namespace

ClientWindows::ClientWindows(OwnTopLevels own, OwnTopmost ownTopmost)
    : own_(std::move(own)), ownTopmost_(std::move(ownTopmost)) {
  // DestroyNotify of the root's children, and the window manager's coming and going.
  SelectRootEvents(SubstructureNotifyMask | PropertyChangeMask);
  handler_ = AddXEventHandler([this](const XEvent& event) { return HandleEvent(event); });
}

ClientWindows::~ClientWindows() {
  RemoveXEventHandler(handler_);
}

bool ClientWindows::ManagerRunning() {
  return WindowManagerRunning();
}

// ---- The table ---------------------------------------------------------------------------

ClientWindows::Client* ClientWindows::Lookup(HWND hwnd) {
  auto found = clients_.find(hwnd);
  return found == clients_.end() ? nullptr : &found->second;
}

HWND ClientWindows::Register(Window xid) {
  if (IsPanelOrDesktop(xid)) return 0;
  {
    // A window destroyed before this fails it; one destroyed after sends its DestroyNotify.
    XErrorTrap trap;
    XSelectInput(XDisplay(), xid, kClientEvents);
    if (trap.Failed()) return 0;
  }
  HWND hwnd = state().windows.Add(WindowSlot{nullptr, xid, 0});
  if (!hwnd) return 0;
  Client client;
  client.xid = xid;
  clients_[hwnd] = std::move(client);
  byXid_[xid] = hwnd;
  return hwnd;
}

void ClientWindows::Forget(HWND hwnd) {
  auto found = clients_.find(hwnd);
  if (found == clients_.end()) return;
  byXid_.erase(found->second.xid);
  clients_.erase(found);
  state().windows.Remove(hwnd);
}

HWND ClientWindows::Find(Window xid) const {
  Window root = RootXWindow();
  for (int depth = 0; xid && xid != root && depth < kDeepestInside; ++depth) {
    if (auto found = byXid_.find(xid); found != byXid_.end()) return found->second;
    xid = ParentOf(xid);
  }
  return 0;
}

// ---- Questions ---------------------------------------------------------------------------

void ClientWindows::Unlearn(Client* client, bool states) {
  if (!client) {
    for (auto& [hwnd, each] : clients_) Unlearn(&each, states);
    lookedAhead_ = false;
    return;
  }
  if (states) {
    client->stateKnown = false;
    client->state.reset();
  }
  client->ahead.reset();
}

bool ClientWindows::KnownStill(const Client& client) {
  return !EventWaitsAbout(client.xid);
}

std::optional<long> ClientWindows::ManagedState(Client& client, bool& gone) {
  gone = false;
  std::optional<long> wmState;
  // Without a window manager only the program's own change of WM_STATE changes it.
  bool still =
      ManagerRunning() ? KnownStill(client) : !PropertyChangeWaits(client.xid, XAtom("WM_STATE"));
  if (client.stateKnown && still) {
    wmState = client.state;
  } else {
    wmState = WmStateOf(client.xid, &gone);
    client.stateKnown = !gone;
    client.state = wmState;
  }
  if (client.awaiting && (wmState == kNormalState || wmState == kIconicState)) {
    ParkedPlace place = *client.awaiting;
    client.awaiting.reset();
    KeepPlace(client.xid, place);
  }
  return wmState;
}

bool ClientWindows::IsVisible(HWND hwnd) {
  Client* client = Lookup(hwnd);
  if (!client || client->parked || OnOtherDesktop(*client)) return false;
  if (!ManagerRunning()) {
    if (rootChildren_.Knows(client->xid)) return rootChildren_.Viewable(client->xid);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(XDisplay(), client->xid, &attributes)) {
      Forget(hwnd);
      return false;
    }
    return attributes.map_state == IsViewable;
  }
  bool gone = false;
  std::optional<long> wmState = ManagedState(*client, gone);
  if (gone) {
    Forget(hwnd);
    return false;
  }
  return wmState == kNormalState || wmState == kIconicState || client->awaiting;
}

bool ClientWindows::IsIconic(HWND hwnd) {
  Client* client = Lookup(hwnd);
  if (!client) return false;
  if (client->parked) return client->parked->iconic;
  // The window manager keeps the windows of its other desktops Iconic too: minimized there
  // is what _NET_WM_STATE says.
  if (OnOtherDesktop(*client)) return IsHidden(client->xid);
  bool gone = false;
  std::optional<long> wmState = ManagedState(*client, gone);
  if (gone) {
    Forget(hwnd);
    return false;
  }
  if (wmState == kNormalState || wmState == kIconicState) return wmState == kIconicState;
  return client->awaiting && client->awaiting->iconic;
}

std::string ClientWindows::Title(HWND hwnd) {
  Client* client = Lookup(hwnd);
  if (!client) return std::string();
  if (!client->title) client->title = WindowTitle(client->xid);
  return *client->title;
}

std::vector<HWND> ClientWindows::Parked() const {
  std::vector<HWND> parked;
  for (const auto& [hwnd, client] : clients_) {
    if (client.parked) parked.push_back(hwnd);
  }
  return parked;
}

Window ClientWindows::XidOf(HWND hwnd) const {
  auto found = clients_.find(hwnd);
  return found == clients_.end() ? 0 : found->second.xid;
}

// ---- Events ------------------------------------------------------------------------------

bool ClientWindows::HandleEvent(const XEvent& event) {
  rootChildren_.Follow(event);
  if (event.type == ReparentNotify || event.type == DestroyNotify) topLevels_.clear();
  Window root = RootXWindow();
  if (auto found = byXid_.find(SubjectOf(event)); found != byXid_.end()) {
    // Without a window manager nothing but the program itself sets WM_STATE, and a change of
    // it comes as its own PropertyNotify; a window manager's state follows every event about
    // the window, and is asked again.
    bool stateChanged = ManagerRunning() ||
                        (event.type == PropertyNotify && event.xproperty.atom == XAtom("WM_STATE"));
    Unlearn(&clients_[found->second], stateChanged);
  }
  switch (event.type) {
    case DestroyNotify:
      if (event.xdestroywindow.event == root) {
        ForgetWindowManager();  // perhaps its check window
        managerStacking_.reset();
      }
      if (auto found = byXid_.find(event.xdestroywindow.window); found != byXid_.end()) {
        Forget(found->second);
      }
      break;
    case MapNotify:
      // Mapped by its own program after the bar hid it: shown on the current screen now.
      if (auto found = byXid_.find(event.xmap.window); found != byXid_.end()) {
        Client& client = clients_[found->second];
        if (client.parked && event.xmap.serial >= client.parked->withdrawnAt) {
          client.parked.reset();
          client.saved = false;
          LeaveSaveSet(client.xid);
        }
      }
      break;
    case UnmapNotify:
      UnmappedByItsProgram(event.xunmap);
      break;
    case PropertyNotify:
      PropertyChanged(event.xproperty);
      if (auto found = byXid_.find(event.xproperty.window); found != byXid_.end()) {
        if (const auto& parked = clients_[found->second].parked) {
          KeepOnParkedWindow(event.xproperty, *parked);
        }
      }
      if (event.xproperty.window == root &&
          event.xproperty.atom == XAtom("_NET_SUPPORTING_WM_CHECK")) {
        ForgetWindowManager();
        managerStacking_.reset();
      } else if (event.xproperty.atom == XAtom("WM_STATE")) {
        // A window the manager has taken late is put in its place now.
        auto found = byXid_.find(event.xproperty.window);
        if (found != byXid_.end() && clients_[found->second].awaiting) {
          bool gone = false;
          ManagedState(clients_[found->second], gone);
        }
      }
      break;
    default:
      break;
  }
  return false;
}

void ClientWindows::UnmappedByItsProgram(const XUnmapEvent& event) {
  // Each unmapping comes twice: to the window and to the root.
  auto found = byXid_.find(event.window);
  if (found == byXid_.end() || event.send_event || event.event != event.window) return;
  Client& client = clients_[found->second];
  if (!client.saved || client.parked || event.serial < client.shownAt) return;
  // Withdrawn by its program: the X server is not to map it again when the bar ends.
  client.saved = false;
  LeaveSaveSet(client.xid);
}

}  // namespace platform::x11
