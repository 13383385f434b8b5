// The time a program takes from its start until its window first shows its whole picture, read
// from the screen: the probe takes the window's pixels again and again and notes when they
// change, until the picture has settled. The program starts just after the second turns, so a
// clock with seconds shows the same text all the while, and the last picture seen is the full
// paint; the first time it was seen is the time of the first full paint.
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "xprobe.h"

namespace xprobe {

namespace {

using Clock = std::chrono::steady_clock;

// How long after the turn of the second the program starts, and until when its window is watched:
// the picture must have settled before the clock's next second.
constexpr long kStartAfterTurnMs = 30;
constexpr long kWatchUntilMs = 900;

double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Waits until the wall clock's second has just turned.
void WaitForTurnOfSecond() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  long intoSecondMs = now.tv_nsec / 1000000;
  long waitMs = (1000 - intoSecondMs + kStartAfterTurnMs) % 1000;
  if (waitMs < kStartAfterTurnMs) waitMs += 1000;
  std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
}

bool OwnedBy(Window window, pid_t pid) {
  auto owner = LongProperty(window, AtomOf("_NET_WM_PID"), XA_CARDINAL);
  return owner && !owner->empty() && (*owner)[0] == pid;
}

// The program's viewable window among the root's children and their children (frames), or 0.
Window ViewableWindowOf(pid_t pid) {
  for (Window top : Children(DefaultRootWindow(Connect()))) {
    std::vector<Window> candidates = Children(top);
    candidates.push_back(top);
    for (Window window : candidates) {
      XWindowAttributes attributes{};
      if (OwnedBy(window, pid) && XGetWindowAttributes(Connect(), window, &attributes) &&
          attributes.map_state == IsViewable) {
        return window;
      }
    }
  }
  return 0;
}

// What the screen shows of the window: its place, size and pixels.
struct Picture {
  int x = 0, y = 0;
  unsigned w = 0, h = 0;
  std::string pixels;
  bool operator==(const Picture&) const = default;
};

bool TakePicture(Window window, Picture& picture) {
  Display* display = Connect();
  Window root = DefaultRootWindow(display), child = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  if (!XGetGeometry(display, window, &root, &x, &y, &w, &h, &border, &depth) ||
      !XTranslateCoordinates(display, window, root, 0, 0, &picture.x, &picture.y, &child)) {
    return false;
  }
  picture.w = w;
  picture.h = h;
  XImage* image = XGetImage(display, root, picture.x, picture.y, w, h, AllPlanes, ZPixmap);
  if (!image) return false;
  picture.pixels.assign(image->data, static_cast<std::size_t>(image->bytes_per_line) * h);
  XDestroyImage(image);
  return true;
}

}  // namespace

int StartPainted(const Args& args) {
  if (args.positional.empty()) return kUsage;
  IgnoreXErrors();
  WaitForTurnOfSecond();
  auto start = Clock::now();
  pid_t pid = StartProgram(args.positional, args.Option("log"));
  if (pid < 0) return kUsage;
  auto deadline = DeadlineAfter(args.Timeout());
  auto settled = start + std::chrono::milliseconds(kWatchUntilMs - kStartAfterTurnMs);

  Window window = 0;
  Clock::time_point mapped;
  while (!window) {
    if (Clock::now() > deadline) return kTimedOut;
    window = ViewableWindowOf(pid);
    if (!window) std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  mapped = Clock::now();
  if (mapped > settled) {
    std::fprintf(stderr, "pellago_xprobe: the window came too late to watch it settle\n");
    return kTimedOut;
  }

  Picture last;
  Clock::time_point lastChange = mapped;
  int changes = 0;
  while (Clock::now() < settled) {
    Picture now;
    if (TakePicture(window, now) && !(now == last)) {
      last = std::move(now);
      lastChange = Clock::now();
      ++changes;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  std::printf("{\"pid\": %d, \"ms\": %.3f, \"mapped_ms\": %.3f, \"pictures\": %d}\n",
              static_cast<int>(pid), MsBetween(start, lastChange), MsBetween(start, mapped),
              changes);
  return kDone;
}

}  // namespace xprobe
