#include "platform/x11/clients/client_parking.h"

#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <sys/select.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_errors.h"

namespace platform::x11 {

namespace {

constexpr long kFromPager = 2;  // EWMH source indication of the requests
// A window manager takes a mapped window in a few milliseconds; one that takes longer than this
// finishes the job later, while the bar goes on (see Unparked::Awaiting).
constexpr auto kManagerWait = std::chrono::milliseconds(1000);

// _NET_WM_STATE items a window manager sets for its own bookkeeping, not the window's states.
bool ManagerMark(long state) {
  return static_cast<Atom>(state) == XAtom("_NET_WM_STATE_HIDDEN") ||
         static_cast<Atom>(state) == XAtom("_NET_WM_STATE_FOCUSED");
}

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// Where the window's client area stands on the root. Without a window manager the window is
// the root's child, and XGetGeometry alone tells (one round trip); a frame needs a translation.
std::optional<Geometry> GeometryOf(Window window, bool framed = true) {
  // Both requests answer with an error instead of a reply when the window is gone.
  XErrorTrap trap;
  Window root = 0, child = 0;
  int x = 0, y = 0;
  unsigned int width = 0, height = 0, border = 0, depth = 0;
  Geometry geometry;
  if (!XGetGeometry(XDisplay(), window, &root, &x, &y, &width, &height, &border, &depth)) {
    return std::nullopt;
  }
  if (!framed) {
    geometry.x = x + static_cast<int>(border);
    geometry.y = y + static_cast<int>(border);
  } else if (!XTranslateCoordinates(XDisplay(), window, RootXWindow(), 0, 0, &geometry.x,
                                    &geometry.y, &child)) {
    return std::nullopt;
  }
  geometry.width = static_cast<int>(width);
  geometry.height = static_cast<int>(height);
  return geometry;
}

// The window manager reads these when it takes the window: the minimized state it starts in,
// and that its position is the user's, which it keeps rather than placing the window anew.
void AskForPlaceAndStateHints(Window window, const ParkedPlace& place) {
  XWMHints* hints = XGetWMHints(XDisplay(), window);
  if (!hints) hints = XAllocWMHints();
  if (hints) {
    hints->flags |= StateHint;
    hints->initial_state = place.iconic ? IconicState : NormalState;
    XSetWMHints(XDisplay(), window, hints);
    XFree(hints);
  }
  if (XSizeHints* size = XAllocSizeHints()) {
    long supplied = 0;
    if (!XGetWMNormalHints(XDisplay(), window, size, &supplied)) size->flags = 0;
    size->flags |= USPosition | PPosition;
    XSetWMNormalHints(XDisplay(), window, size);
    XFree(size);
  }
}

void KeepNetStates(Window window, const ParkedPlace& place) {
  if (place.netStates) {
    SetLongProperty(window, XAtom("_NET_WM_STATE"), XA_ATOM, *place.netStates);
  }
}

void KeepDesktop(Window window, const ParkedPlace& place) {
  if (place.desktop) {
    SetLongProperty(window, XAtom("_NET_WM_DESKTOP"), XA_CARDINAL, {*place.desktop});
  }
}

void AskForPlaceAndState(Window window, const ParkedPlace& place) {
  AskForPlaceAndStateHints(window, place);
  KeepNetStates(window, place);
  KeepDesktop(window, place);
}

struct Awaited {
  Window window;
  Atom wmState;
};

Bool IsNoticeAbout(Display*, XEvent* event, XPointer data) {
  const auto* awaited = reinterpret_cast<const Awaited*>(data);
  if (event->type == PropertyNotify) {
    return event->xproperty.window == awaited->window && event->xproperty.atom == awaited->wmState;
  }
  return event->type == DestroyNotify && event->xdestroywindow.window == awaited->window;
}

// Waits until the window manager has taken the window (WM_STATE says Normal or Iconic). Only
// the notices about this window are taken from the event queue; a DestroyNotify goes back for
// the desktop's own handlers.
Unparked AwaitManager(Window window) {
  Display* display = XDisplay();
  auto deadline = std::chrono::steady_clock::now() + kManagerWait;
  Awaited awaited{window, XAtom("WM_STATE")};
  for (;;) {
    std::optional<long> state = WmStateOf(window);
    if (state == kNormalState || state == kIconicState) return Unparked::Placed;
    XEvent event;
    while (!XCheckIfEvent(display, &event, IsNoticeAbout, reinterpret_cast<XPointer>(&awaited))) {
      auto left = deadline - std::chrono::steady_clock::now();
      if (left <= std::chrono::steady_clock::duration::zero()) return Unparked::Awaiting;
      auto micros = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
      timeval wait{static_cast<time_t>(micros / 1000000),
                   static_cast<suseconds_t>(micros % 1000000)};
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(ConnectionNumber(display), &readable);
      select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &wait);
    }
    if (event.type == DestroyNotify) {
      XPutBackEvent(display, &event);
      return Unparked::Gone;
    }
  }
}

bool OnDesktopNotShown(const ParkedPlace& place) {
  if (!place.desktop || *place.desktop < 0 || *place.desktop == 0xFFFFFFFFL) return false;
  auto current = GetLongProperty(RootXWindow(), XAtom("_NET_CURRENT_DESKTOP"), XA_CARDINAL);
  return current && !current->empty() && (*current)[0] != *place.desktop;
}

}  // namespace

void AskWindowManager(Window window, const char* request, const std::array<long, 5>& data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XAtom(request);
  event.xclient.format = 32;
  std::copy(data.begin(), data.end(), event.xclient.data.l);
  XSendEvent(XDisplay(), RootXWindow(), False, SubstructureNotifyMask | SubstructureRedirectMask,
             &event);
}

bool IsHidden(Window window) {
  auto states = GetLongProperty(window, XAtom("_NET_WM_STATE"), XA_ATOM);
  return states && std::find(states->begin(), states->end(),
                             static_cast<long>(XAtom("_NET_WM_STATE_HIDDEN"))) != states->end();
}

std::optional<long> WmStateOf(Window window, bool* gone) {
  // A request on a window that is gone fails; the desktop's error handler ignores the error.
  Atom wmState = XAtom("WM_STATE");
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  int status = XGetWindowProperty(XDisplay(), window, wmState, 0, 2, False, wmState, &type, &format,
                                  &count, &remaining, &data);
  if (gone) *gone = status != Success;
  std::optional<long> state;
  if (status == Success && data && type == wmState && format == 32 && count > 0) {
    state = reinterpret_cast<const long*>(data)[0];
  }
  if (data) XFree(data);
  return state;
}

std::optional<ParkedPlace> PlaceOf(Window window, const std::optional<long>* wmState,
                                   bool manager) {
  std::optional<Geometry> geometry = GeometryOf(window, manager);
  if (!geometry) return std::nullopt;
  ParkedPlace place;
  place.x = geometry->x;
  place.y = geometry->y;
  place.width = geometry->width;
  place.height = geometry->height;
  // Without a window manager nothing keeps states or desktops: the place is all there is.
  if (!manager) return place;
  place.iconic = (wmState ? *wmState : WmStateOf(window)) == kIconicState;
  place.netStates = GetLongProperty(window, XAtom("_NET_WM_STATE"), XA_ATOM);
  if (place.netStates) std::erase_if(*place.netStates, ManagerMark);
  if (auto desktop = GetLongProperty(window, XAtom("_NET_WM_DESKTOP"), XA_CARDINAL);
      desktop && !desktop->empty()) {
    place.desktop = (*desktop)[0];
  }
  return place;
}

ParkedPlace Withdraw(Window window, ParkedPlace place, bool manager, bool saved) {
  // A window that vanishes meanwhile is forgotten when its DestroyNotify comes, or when showing
  // it again finds it gone. The errors of these requests on a window that is gone (BadWindow)
  // are ignored by the desktop's error handler; no trap, so nothing is flushed per window.
  place.withdrawnAt = NextRequest(XDisplay());
  if (manager) {
    XWithdrawWindow(XDisplay(), window, DefaultScreen(XDisplay()));
  } else {
    XUnmapWindow(XDisplay(), window);
  }
  // In the save-set, the X server maps the window again if the bar ends without showing it
  // (a crash, a kill, the display closing it): a parked window is never lost with the bar.
  if (!saved) XAddToSaveSet(XDisplay(), window);
  return place;
}

void KeepOnParkedWindow(const XPropertyEvent& event, const ParkedPlace& place) {
  if (event.serial < place.withdrawnAt) return;
  XErrorTrap trap;
  if (event.atom == XAtom("WM_STATE")) {
    AskForPlaceAndStateHints(event.window, place);
  } else if (event.state == PropertyDelete && event.atom == XAtom("_NET_WM_STATE")) {
    KeepNetStates(event.window, place);
  } else if (event.state == PropertyDelete && event.atom == XAtom("_NET_WM_DESKTOP")) {
    KeepDesktop(event.window, place);
  }
}

void LeaveSaveSet(Window window) {
  XErrorTrap trap;
  XRemoveFromSaveSet(XDisplay(), window);
}

Unparked Unpark(Window window, const ParkedPlace& place) {
  {
    XErrorTrap trap;
    XRemoveFromSaveSet(XDisplay(), window);
    AskForPlaceAndState(window, place);
    XMapWindow(XDisplay(), window);
    if (trap.Failed()) return Unparked::Gone;
  }
  // A manager may take a window onto a desktop it does not show without a word (openbox sets
  // no WM_STATE until it shows it): its place is kept once the manager marks it.
  if (OnDesktopNotShown(place)) return Unparked::Awaiting;
  Unparked taken = AwaitManager(window);
  if (taken == Unparked::Placed) KeepPlace(window, place);
  return taken;
}

void KeepPlace(Window window, const ParkedPlace& place) {
  // A minimized window is off the screen, and its frame may stand anywhere meanwhile (openbox
  // animates it there and back): its place is the window manager's, which it keeps itself.
  if (place.iconic) return;
  std::optional<Geometry> now = GeometryOf(window);
  if (!now) return;
  long flags = 0;
  if (now->x != place.x || now->y != place.y) flags |= 1 << 8 | 1 << 9;
  if (now->width != place.width || now->height != place.height) flags |= 1 << 10 | 1 << 11;
  if (!flags) return;
  // North-west gravity places the frame's outer corner, which stands the frame's left and top
  // extents off the client area; static gravity would place the client area itself, but
  // managers differ about the frame's border there.
  long gravity = StaticGravity;
  long x = place.x, y = place.y;
  auto extents = GetLongProperty(window, XAtom("_NET_FRAME_EXTENTS"), XA_CARDINAL);
  if (extents && extents->size() == 4) {
    gravity = NorthWestGravity;
    x -= (*extents)[0];
    y -= (*extents)[2];
  }
  AskWindowManager(window, "_NET_MOVERESIZE_WINDOW",
                   {gravity | flags | kFromPager << 12, x, y, place.width, place.height});
}

void RaiseClient(Window window) {
  XErrorTrap trap;
  AskWindowManager(window, "_NET_RESTACK_WINDOW", {kFromPager, None, Above, 0, 0});
}

void ActivateClient(Window window) {
  XErrorTrap trap;
  AskWindowManager(window, "_NET_ACTIVE_WINDOW",
                   {kFromPager, static_cast<long>(fl_event_time), 0, 0, 0});
}

}  // namespace platform::x11
