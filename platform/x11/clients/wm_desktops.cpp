#include "platform/x11/clients/wm_desktops.h"

#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>

#include "platform/x11/clients/client_parking.h"
#include "platform/x11/clients/client_windows.h"
#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_errors.h"
#include "platform/x11/xlib/x_events.h"

namespace platform::x11 {

namespace {

constexpr long kFromPager = 2;  // EWMH source indication of the requests

long DesktopCount() {
  auto count = GetLongProperty(RootXWindow(), XAtom("_NET_NUMBER_OF_DESKTOPS"), XA_CARDINAL);
  return count && !count->empty() ? (*count)[0] : 0;
}

// Root properties whose change may move windows between screens or change the current one.
bool ChangesScreens(Atom atom) {
  return atom == XAtom("_NET_CURRENT_DESKTOP") || atom == XAtom("_NET_NUMBER_OF_DESKTOPS") ||
         atom == XAtom("_NET_CLIENT_LIST") || atom == XAtom("_NET_CLIENT_LIST_STACKING");
}

}  // namespace

WmDesktops::WmDesktops(ClientWindows& clients) : clients_(clients) {
  SelectRootEvents(PropertyChangeMask);
  handler_ = AddXEventHandler([this](const XEvent& event) { return HandleEvent(event); });
}

WmDesktops::~WmDesktops() {
  RemoveXEventHandler(handler_);
}

bool WmDesktops::ManagerKeepsDesktops() {
  if (!WindowManagerRunning()) return false;
  auto supported = GetLongProperty(RootXWindow(), XAtom("_NET_SUPPORTED"), XA_ATOM);
  if (!supported) return false;
  return std::ranges::all_of(
      std::initializer_list<const char*>{"_NET_CURRENT_DESKTOP", "_NET_NUMBER_OF_DESKTOPS",
                                         "_NET_WM_DESKTOP"},
      [&](const char* name) {
        return std::ranges::find(*supported, static_cast<long>(XAtom(name))) != supported->end();
      });
}

int WmDesktops::Current() {
  std::optional<long> current = clients_.CurrentDesktop();
  return current && *current >= 0 ? static_cast<int>(*current) : 0;
}

void WmDesktops::AskForAtLeast(int count) {
  if (DesktopCount() >= count) return;
  AskWindowManager(RootXWindow(), "_NET_NUMBER_OF_DESKTOPS", {count, 0, 0, 0, 0});
  XFlush(XDisplay());
}

void WmDesktops::SwitchTo(int desktop) {
  if (desktop < 0 || desktop >= DesktopCount()) return;
  clients_.ExpectDesktop(desktop);
  AskWindowManager(RootXWindow(), "_NET_CURRENT_DESKTOP",
                   {desktop, static_cast<long>(fl_event_time), 0, 0, 0});
  XFlush(XDisplay());
}

long WmDesktops::DesktopOf(HWND hwnd) {
  return clients_.DesktopOf(hwnd);
}

void WmDesktops::MoveTo(HWND hwnd, int desktop) {
  Window xid = clients_.XidOf(hwnd);
  if (!xid) return;
  XErrorTrap trap;
  AskWindowManager(xid, "_NET_WM_DESKTOP", {desktop, kFromPager, 0, 0, 0});
  XFlush(XDisplay());
}

bool WmDesktops::HandleEvent(const XEvent& event) {
  if (event.type != PropertyNotify || !follower_) return false;
  const XPropertyEvent& property = event.xproperty;
  bool onRoot = property.window == RootXWindow();
  if ((onRoot && ChangesScreens(property.atom)) ||
      (!onRoot && property.atom == XAtom("_NET_WM_DESKTOP"))) {
    changed_ = true;
  }
  return false;
}

bool WmDesktops::PostChanges() {
  if (!changed_ || !follower_) return false;
  changed_ = false;
  PostDesktopChange(follower_);
  return true;
}

}  // namespace platform::x11
