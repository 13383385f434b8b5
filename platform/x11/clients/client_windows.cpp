#include "platform/x11/clients/client_windows.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>

#include "platform/desktop_state.h"
#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_errors.h"
#include "platform/x11/xlib/x_events.h"

namespace platform::x11 {

namespace {

// What the table follows on each client: its end, its mapping, its WM_STATE.
constexpr long kClientEvents = StructureNotifyMask | PropertyChangeMask;
// Window manager frames hold the client window at most this deep below the root's child.
constexpr int kDeepestClient = 3;
// Windows inside a client (the one with the focus) are at most this deep.
constexpr int kDeepestInside = 8;

std::vector<Window> ChildrenOf(Window window) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> list;
  if (XQueryTree(XDisplay(), window, &root, &parent, &children, &count) && children) {
    list.assign(children, children + count);
  }
  if (children) XFree(children);
  return list;
}

Window ParentOf(Window window) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(XDisplay(), window, &root, &parent, &children, &count)) return 0;
  if (children) XFree(children);
  return parent;
}

// The client window in a child of the root: the window itself or, inside a window manager's
// frame, the one that carries WM_STATE. 0 when there is none.
Window ClientIn(Window window, int depth) {
  if (WmStateOf(window)) return window;
  if (depth == 0) return 0;
  std::vector<Window> children = ChildrenOf(window);
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (Window client = ClientIn(*child, depth - 1)) return client;
  }
  return 0;
}

// Panels and the desktop stay on every screen.
bool IsPanelOrDesktop(Window window) {
  auto types = GetLongProperty(window, XAtom("_NET_WM_WINDOW_TYPE"), XA_ATOM);
  if (!types) return false;
  return std::any_of(types->begin(), types->end(), [](long type) {
    return static_cast<Atom>(type) == XAtom("_NET_WM_WINDOW_TYPE_DOCK") ||
           static_cast<Atom>(type) == XAtom("_NET_WM_WINDOW_TYPE_DESKTOP");
  });
}

// An 8-bit property read as UTF-8 whatever its type says: some tools set _NET_WM_NAME as STRING.
std::string Utf8Property(Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::string text;
  if (XGetWindowProperty(XDisplay(), window, property, 0, 1 << 16, False, AnyPropertyType, &type,
                         &format, &count, &remaining, &data) == Success &&
      data && format == 8) {
    text.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data) XFree(data);
  return text;
}

// WM_NAME in whichever encoding it was set (STRING, COMPOUND_TEXT, UTF8_STRING), as UTF-8.
std::string LegacyName(Window window) {
  XTextProperty name{};
  if (!XGetWMName(XDisplay(), window, &name)) return std::string();
  std::string text;
  char** list = nullptr;
  int count = 0;
  if (Xutf8TextPropertyToTextList(XDisplay(), &name, &list, &count) >= Success && list) {
    if (count > 0 && list[0]) text = list[0];
    XFreeStringList(list);
  }
  if (name.value) XFree(name.value);
  return text;
}

// The window an event tells about.
Window SubjectOf(const XEvent& event) {
  switch (event.type) {
    case DestroyNotify:
      return event.xdestroywindow.window;
    case UnmapNotify:
      return event.xunmap.window;
    case MapNotify:
      return event.xmap.window;
    case ConfigureNotify:
      return event.xconfigure.window;
    case ReparentNotify:
      return event.xreparent.window;
    case GravityNotify:
      return event.xgravity.window;
    case CirculateNotify:
      return event.xcirculate.window;
    default:
      return event.xany.window;
  }
}

Bool IsAbout(Display*, XEvent* event, XPointer window) {
  if (SubjectOf(*event) == *reinterpret_cast<const Window*>(window))
    *reinterpret_cast<Window*>(window) = 0;
  return False;
}

}  // namespace

ClientWindows::ClientWindows(OwnTopLevels own) : own_(std::move(own)) {
  // DestroyNotify of the root's children, and the window manager's coming and going.
  SelectRootEvents(SubstructureNotifyMask | PropertyChangeMask);
  handler_ = AddXEventHandler([this](const XEvent& event) { return HandleEvent(event); });
}

ClientWindows::~ClientWindows() {
  RemoveXEventHandler(handler_);
}

bool ClientWindows::ManagerRunning() {
  if (manager_ < 0) manager_ = WindowManagerRunning() ? 1 : 0;
  return manager_ == 1;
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

// ---- Enumeration -------------------------------------------------------------------------

HWND ClientWindows::Entry(Window xid, const std::map<Window, HWND>& own) {
  if (auto found = own.find(xid); found != own.end()) return found->second;
  if (auto found = byXid_.find(xid); found != byXid_.end()) return found->second;
  if (fl_find(xid)) return 0;  // the program's own dialogs and menus
  return Register(xid);
}

void ClientWindows::FromManagerList(const std::vector<long>& bottomUp,
                                    const std::map<Window, HWND>& own, std::vector<HWND>& order) {
  for (auto at = bottomUp.rbegin(); at != bottomUp.rend(); ++at) {
    if (HWND hwnd = Entry(static_cast<Window>(*at), own)) order.push_back(hwnd);
  }
}

void ClientWindows::FromRootChildren(const std::map<Window, HWND>& own, std::vector<HWND>& order) {
  std::vector<Window> bottomUp = ChildrenOf(RootXWindow());
  for (auto at = bottomUp.rbegin(); at != bottomUp.rend(); ++at) {
    if (auto found = own.find(*at); found != own.end()) {
      order.push_back(found->second);
      continue;
    }
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(XDisplay(), *at, &attributes) || attributes.override_redirect ||
        attributes.c_class == InputOnly || attributes.map_state != IsViewable) {
      continue;
    }
    // Searched for the client inside only the first time: afterwards a client without a
    // frame is known by itself.
    Window client = byXid_.contains(*at) ? *at : ClientIn(*at, kDeepestClient);
    if (HWND hwnd = Entry(client ? client : *at, own)) order.push_back(hwnd);
  }
}

std::vector<HWND> ClientWindows::StackingOrder() {
  Unlearn(nullptr);
  // An own window stands in the order as itself, or as the frame a window manager gave it.
  std::map<Window, HWND> own;
  for (const auto& [hwnd, xid] : own_()) {
    own[xid] = hwnd;
    if (Window top = TopLevelAncestor(xid)) own[top] = hwnd;
  }
  std::vector<HWND> order;
  if (ManagerRunning()) {
    if (auto list = GetLongProperty(RootXWindow(), XAtom("_NET_CLIENT_LIST_STACKING"), XA_WINDOW)) {
      FromManagerList(*list, own, order);
      return order;
    }
  }
  FromRootChildren(own, order);
  return order;
}

// ---- Questions ---------------------------------------------------------------------------

void ClientWindows::Unlearn(Client* client) {
  if (!client) {
    for (auto& [hwnd, each] : clients_) Unlearn(&each);
    lookedAhead_ = false;
    return;
  }
  client->stateKnown = false;
  client->state.reset();
  client->ahead.reset();
}

bool ClientWindows::KnownStill(const Client& client) {
  // Looks through the events read so far without taking any, and reads no reply.
  Window window = client.xid;
  XEvent event;
  XCheckIfEvent(XDisplay(), &event, IsAbout, reinterpret_cast<XPointer>(&window));
  return window != 0;
}

std::optional<long> ClientWindows::ManagedState(Client& client, bool& gone) {
  gone = false;
  std::optional<long> wmState;
  if (client.stateKnown && KnownStill(client)) {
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
  if (!client || client->parked) return false;
  if (!ManagerRunning()) {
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
  std::string title = Utf8Property(client->xid, XAtom("_NET_WM_NAME"));
  return title.empty() ? LegacyName(client->xid) : title;
}

// ---- Hiding, showing, activating ---------------------------------------------------------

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
  XFlush(XDisplay());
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
  if (!lookedAhead_) LookAhead();
  std::optional<ParkedPlace> place =
      client.ahead && KnownStill(client) ? client.ahead : PlaceOf(client.xid);
  Unlearn(&client);
  if (!place) {
    Forget(hwnd);
    return;
  }
  place = Withdraw(client.xid, *place);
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
  RaiseClient(client.xid, manager);
  if (activate && !place.iconic) ActivateClient(client.xid, manager);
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

// ---- Events ------------------------------------------------------------------------------

bool ClientWindows::HandleEvent(const XEvent& event) {
  Window root = RootXWindow();
  if (auto found = byXid_.find(SubjectOf(event)); found != byXid_.end()) {
    Unlearn(&clients_[found->second]);
  }
  switch (event.type) {
    case DestroyNotify:
      if (event.xdestroywindow.event == root) manager_ = -1;  // perhaps its check window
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
        }
      }
      break;
    case PropertyNotify:
      if (event.xproperty.window == root &&
          event.xproperty.atom == XAtom("_NET_SUPPORTING_WM_CHECK")) {
        manager_ = -1;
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

}  // namespace platform::x11
