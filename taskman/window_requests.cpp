/*
 * Turns the task list's commands into X requests and measures the room that windows may take. The
 * manager flag picks the route: with a window manager, activating and raising go to it as messages
 * through the root, without one the window is acted on directly. Placing a frame and finding its
 * smallest size share one measurement of the frame, so both reckon with the same borders.
 * PlaceFrame and Raise only queue their requests and leave the flush to the caller, while
 * activating and disconnecting wait for the server.
 */
#include "taskman/window_requests.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "taskman/client_process.h"
#include "taskman/x_properties.h"

namespace tasklist {

namespace {

constexpr long kNormalState = 1;
constexpr long kIconicState = 3;
constexpr long kFromPager = 2;  // the source indication of a pager or task list

// The event names the window but is sent to the root, where the two substructure masks deliver it
// to the window manager, as EWMH lays down for such requests. Items not given go out as 0.
void SendToRoot(Display* display, Window window, const char* message, long a0, long a1 = 0,
                long a2 = 0, long a3 = 0, long a4 = 0) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = AtomNamed(display, message);
  event.xclient.format = 32;
  long items[] = {a0, a1, a2, a3, a4};
  std::copy(std::begin(items), std::end(items), event.xclient.data.l);
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// A size a window states for itself, kept to what a screen can hold.
int Sane(long size) {
  // Negative sizes become 0 and huge ones 65536, so the sums with frame widths stay far inside an
  // int: three such values make 196608.
  return static_cast<int>(std::clamp(size, 0L, 1L << 16));
}

// What stands around the client area: the window manager's frame, or without one the window's
// own border.
FrameExtents FrameOf(Display* display, Window window, bool manager) {
  if (!manager) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return {};
    int border = attributes.border_width;
    return {border, border, border, border};
  }
  std::optional<std::vector<long>> extents = LongsOf(display, window, "_NET_FRAME_EXTENTS");
  // With no extents told the frame counts as zero, and the client area then takes the whole place.
  if (!extents || extents->size() < 4) return {};
  const std::vector<long>& e = *extents;
  return {Sane(e[0]), Sane(e[1]), Sane(e[2]), Sane(e[3])};
}

}  // namespace

void Activate(Display* display, Window window, bool manager) {
  if (manager) {
    SendToRoot(display, window, "_NET_ACTIVE_WINDOW", kFromPager, CurrentTime);
  } else {
    XMapRaised(display, window);
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  }
  // Waited for, not only sent: the list ends right after.
  XSync(display, False);
}

// The first XSync makes sure the server has carried out the destruction before the list is read.
// After that the manager's client list is polled every 10 ms. The wait also ends when the list
// cannot be read, and without a manager there is no list to watch.
void WaitUntilLetGo(Display* display, Window window, bool manager) {
  XSync(display, False);
  if (!manager) return;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < deadline) {
    std::optional<std::vector<long>> clients =
        LongsOf(display, DefaultRootWindow(display), "_NET_CLIENT_LIST");
    long id = static_cast<long>(window);
    if (!clients || std::find(clients->begin(), clients->end(), id) == clients->end()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool AskToClose(Display* display, Window window) {
  // A window that does not announce the protocol would not understand the message, so nothing is
  // sent. True says only that the request went out: the program may still ask the person, or stay
  // open.
  if (!HasProtocol(display, window, "WM_DELETE_WINDOW")) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = AtomNamed(display, "WM_PROTOCOLS");
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(AtomNamed(display, "WM_DELETE_WINDOW"));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
  return true;
}

bool StillShown(Display* display, Window window, bool manager) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  // Without a manager only the mapping counts. Under one a minimized window is commonly unmapped,
  // so WM_STATE is asked instead and the minimized state counts as shown.
  if (!manager) return attributes.map_state == IsViewable;
  std::optional<long> state = LongOf(display, window, "WM_STATE");
  // An empty optional equals neither value, so a window the manager has let go of gives false.
  return state == kNormalState || state == kIconicState;
}

bool TerminateProcess(Display* display, Window window) {
  pid_t pid = ServerKnownProcessOf(display, window);
  // kill takes 0 and negative numbers as process groups, 0 being the caller's own, and 1 is the
  // init process; only numbers above 1 get through. True means the signal was sent, not that the
  // process has ended.
  return pid > 1 && kill(pid, SIGTERM) == 0;
}

void DisconnectClient(Display* display, Window window) {
  XKillClient(display, window);
  XSync(display, False);
}

void PlaceFrame(Display* display, Window window, const Rect& place, bool manager) {
  FrameExtents frame = FrameOf(display, window, manager);
  // The place is that of the frame, so the frame is taken off: 800 by 600 with extents 4, 4, 28, 4
  // leaves a client of 792 by 568. X refuses a width or height of 0, hence at least 1.
  int width = std::max(place.width - frame.left - frame.right, 1);
  int height = std::max(place.height - frame.top - frame.bottom, 1);
  // With the default (north-west) gravity a window manager puts the frame's corner where the
  // client asks to stand.
  XMoveResizeWindow(display, window, place.x, place.y, width, height);
}

Size SmallestFrame(Display* display, Window window, bool manager) {
  Size client;
  XSizeHints hints{};
  long supplied = 0;
  if (XGetWMNormalHints(display, window, &hints, &supplied)) {
    // The base size stands in only when no minimum is stated. A minimum of 200 by 100 inside
    // extents 4, 4, 28, 4 gives a frame of 208 by 132.
    if (hints.flags & PMinSize) {
      client = {Sane(hints.min_width), Sane(hints.min_height)};
    } else if (hints.flags & PBaseSize) {
      client = {Sane(hints.base_width), Sane(hints.base_height)};
    }
  }
  FrameExtents frame = FrameOf(display, window, manager);
  return {client.width + frame.left + frame.right, client.height + frame.top + frame.bottom};
}

void Raise(Display* display, Window window, bool manager) {
  if (manager) {
    // _NET_RESTACK_WINDOW: above every sibling.
    SendToRoot(display, window, "_NET_RESTACK_WINDOW", kFromPager, None, Above);
  } else {
    XRaiseWindow(display, window);
  }
}

namespace {

std::vector<Rect> Monitors(Display* display) {
  std::vector<Rect> monitors;
  int count = 0;
  // True asks for the active monitors only. When the server gives none the vector stays empty.
  XRRMonitorInfo* info = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
  for (int i = 0; info && i < count; ++i) {
    monitors.push_back(Rect{info[i].x, info[i].y, info[i].width, info[i].height});
  }
  if (info) XRRFreeMonitors(info);
  return monitors;
}

// Where the pointer is on the root; the root's top left when it cannot be told.
std::pair<int, int> PointerPlace(Display* display) {
  Window root = DefaultRootWindow(display), rootReturn = None, child = None;
  int x = 0, y = 0, winX = 0, winY = 0;
  unsigned int mask = 0;
  // The call also returns False when the pointer is on another screen of the display.
  if (!XQueryPointer(display, root, &rootReturn, &child, &x, &y, &winX, &winY, &mask)) {
    return {0, 0};
  }
  return {x, y};
}

Rect DesktopWorkArea(Display* display) {
  Window root = DefaultRootWindow(display);
  int screen = DefaultScreen(display);
  Rect whole{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
  std::optional<std::vector<long>> areas = LongsOf(display, root, "_NET_WORKAREA");
  long desktop = LongOf(display, root, "_NET_CURRENT_DESKTOP").value_or(0);
  // The property holds four numbers for each desktop: desktop 2 starts at item 8 and needs 12
  // items in all. A missing or shorter property gives the whole screen.
  if (!areas || desktop < 0 || areas->size() < static_cast<std::size_t>(desktop + 1) * 4) {
    return whole;
  }
  const long* area = areas->data() + desktop * 4;
  Rect work{static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
            static_cast<int>(area[3])};
  // An area without width or height is not usable, so the whole screen is taken.
  return work.width > 0 && work.height > 0 ? work : whole;
}

}  // namespace

Rect WorkArea(Display* display) {
  auto [x, y] = PointerPlace(display);
  return MonitorWorkArea(DesktopWorkArea(display), Monitors(display), x, y);
}

}  // namespace tasklist
