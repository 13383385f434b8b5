#include "platform/x11/clients/wm_desktops.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>

#include "platform/x11/clients/client_parking.h"
#include "platform/x11/clients/client_windows.h"
#include "platform/x11/clients/event_subjects.h"
#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_errors.h"
#include "platform/x11/xlib/x_events.h"

namespace platform::x11 {

namespace {

constexpr long kFromPager = 2;  // EWMH source indication of the requests
// A manager switches in milliseconds; one that has not answered a switch by then ignores it.
constexpr double kSwitchWaitSeconds = 3.0;

std::optional<long> RootCardinal(const char* name) {
  auto items = GetLongProperty(RootXWindow(), XAtom(name), XA_CARDINAL);
  if (!items || items->empty()) return std::nullopt;
  return (*items)[0];
}

long DesktopCount() {
  return RootCardinal("_NET_NUMBER_OF_DESKTOPS").value_or(0);
}

// Root properties whose change may move windows between screens or change the current one.
bool ChangesScreens(Atom atom) {
  return atom == XAtom("_NET_CURRENT_DESKTOP") || atom == XAtom("_NET_NUMBER_OF_DESKTOPS") ||
         atom == XAtom("_NET_CLIENT_LIST") || atom == XAtom("_NET_CLIENT_LIST_STACKING");
}

}  // namespace

WmDesktops::WmDesktops(ClientWindows& clients, std::optional<int> countAtStart)
    : clients_(clients), countAtStart_(countAtStart.value_or(static_cast<int>(DesktopCount()))) {
  SelectRootEvents(PropertyChangeMask);
  handler_ = AddXEventHandler([this](const XEvent& event) { return HandleEvent(event); });
}

WmDesktops::~WmDesktops() {
  Fl::remove_timeout(SwitchOverdue, this);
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
  // Once the manager has gone the root still says where it stood.
  std::optional<long> current = clients_.CurrentDesktop();
  if (!current) current = RootCardinal("_NET_CURRENT_DESKTOP");
  return current && *current >= 0 ? static_cast<int>(*current) : 0;
}

long WmDesktops::KnownCount() {
  // A change read from the connection and not handled yet counts too.
  if (!count_ || PropertyChangeWaits(RootXWindow(), XAtom("_NET_NUMBER_OF_DESKTOPS"))) {
    count_ = DesktopCount();
  }
  return *count_;
}

void WmDesktops::AskForCount(int count) {
  if (count < 1 || DesktopCount() == count) return;
  AskWindowManager(RootXWindow(), "_NET_NUMBER_OF_DESKTOPS", {count, 0, 0, 0, 0});
  // Done with the server before anything else: at Exit the bar's own windows go next, and
  // openbox would now and then leave the count as it was.
  XSync(XDisplay(), False);
}

void WmDesktops::AskForAtLeast(int count) {
  // Asked before every switch: the count as the events tell it.
  if (KnownCount() < count) AskForCount(count);
}

void WmDesktops::SwitchTo(int desktop) {
  if (desktop < 0) return;
  // As the events tell, so that a switch asks the server nothing before its request.
  std::optional<long> from = clients_.RootDesktop();
  bool switching = from != desktop;
  clients_.ExpectDesktop(desktop);
  // The manager takes the requests in order: a count asked for just before is there.
  AskWindowManager(RootXWindow(), "_NET_CURRENT_DESKTOP",
                   {desktop, static_cast<long>(fl_event_time), 0, 0, 0});
  XFlush(XDisplay());
  if (!switching) return;
  awaitedSwitch_ = desktop;
  switchedFrom_ = from;
  Fl::remove_timeout(SwitchOverdue, this);
  Fl::add_timeout(kSwitchWaitSeconds, SwitchOverdue, this);
}

void WmDesktops::SwitchOverdue(void* self) {
  auto* desktops = static_cast<WmDesktops*>(self);
  if (!desktops->awaitedSwitch_) return;
  desktops->awaitedSwitch_.reset();
  // The answer may wait unread in the queue: the root tells. A switch made elsewhere
  // meanwhile is an answer too.
  if (RootCardinal("_NET_CURRENT_DESKTOP") != desktops->switchedFrom_) return;
  desktops->refused_ = true;
  desktops->NoteChange();
  desktops->clients_.ForgetExpectedDesktop();
}

long WmDesktops::DesktopOf(HWND hwnd) {
  return clients_.DesktopOf(hwnd);
}

void WmDesktops::MoveTo(HWND hwnd, int desktop) {
  if (clients_.MoveParked(hwnd, desktop)) return;
  Window xid = clients_.XidOf(hwnd);
  if (!xid) return;
  XErrorTrap trap;
  AskWindowManager(xid, "_NET_WM_DESKTOP", {desktop, kFromPager, 0, 0, 0});
  XFlush(XDisplay());
}

bool WmDesktops::HandleEvent(const XEvent& event) {
  if (event.type != PropertyNotify) return false;
  const XPropertyEvent& property = event.xproperty;
  bool onRoot = property.window == RootXWindow();
  if (onRoot && property.atom == XAtom("_NET_NUMBER_OF_DESKTOPS")) count_.reset();
  if (onRoot && property.atom == XAtom("_NET_CURRENT_DESKTOP")) awaitedSwitch_.reset();
  if ((onRoot && ChangesScreens(property.atom)) ||
      (!onRoot && property.atom == XAtom("_NET_WM_DESKTOP"))) {
    NoteChange();
  }
  return false;
}

}  // namespace platform::x11
