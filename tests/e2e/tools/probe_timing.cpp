// Timings the benchmarks take from the X server: how long a program takes until its window is
// on the screen, and how long a screen switch takes until every window has its new state. The
// probe starts or triggers the thing itself, so no tool's own start is counted.
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "xprobe.h"

namespace xprobe {

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Milliseconds of the monotonic clock, which the bar's stamps and the benchmarks read too.
double MonotonicMs(std::chrono::steady_clock::time_point at) {
  return std::chrono::duration<double, std::milli>(at.time_since_epoch()).count();
}

}  // namespace

pid_t StartProgram(const std::vector<std::string>& words, const std::string& log) {
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid != 0) return pid;
  setsid();
  int out = open(log.empty() ? "/dev/null" : log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  int in = open("/dev/null", O_RDONLY);
  if (out >= 0) {
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
  }
  if (in >= 0) dup2(in, STDIN_FILENO);
  close(ConnectionNumber(Connect()));
  execvp(argv[0], argv.data());
  _exit(127);
}

namespace {

// The root's child that holds the window: its frame under a window manager, or itself.
Window TopLevelOf(Window window) {
  Display* display = Connect();
  Window root = DefaultRootWindow(display);
  for (int depth = 0; depth < 8; ++depth) {
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &rootReturn, &parent, &children, &count)) return window;
    if (children) XFree(children);
    if (parent == root || parent == 0) return window;
    window = parent;
  }
  return window;
}

bool Viewable(Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(Connect(), window, &attributes) && attributes.map_state == IsViewable;
}

// The client windows (with WM_STATE, or the root's children without a window manager) whose
// WM_CLASS names the class.
std::vector<Window> ClientsOfClass(const std::string& name) {
  std::vector<Window> found;
  std::vector<Window> pending = Children(DefaultRootWindow(Connect()));
  for (std::size_t depth = 0; depth < 3 && !pending.empty(); ++depth) {
    std::vector<Window> deeper;
    for (Window window : pending) {
      std::string wmClass = TextProperty(window, "WM_CLASS");
      std::size_t split = wmClass.find('\0');
      std::string instance = wmClass.substr(0, split);
      std::string className = split == std::string::npos ? "" : wmClass.substr(split + 1);
      while (!className.empty() && className.back() == '\0') className.pop_back();
      if (instance == name || className == name) {
        found.push_back(window);
      } else {
        for (Window child : Children(window)) deeper.push_back(child);
      }
    }
    pending = deeper;
  }
  return found;
}

void Click(int x, int y) {
  Display* display = Connect();
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
}

void SwitchDesktop(long desktop) {
  Display* display = Connect();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = DefaultRootWindow(display);
  event.xclient.message_type = AtomOf("_NET_CURRENT_DESKTOP");
  event.xclient.format = 32;
  event.xclient.data.l[0] = desktop;
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureNotifyMask | SubstructureRedirectMask, &event);
  XFlush(display);
}

// Unmaps (or maps and raises) every window itself, all in one batch sent with one flush, as a
// plain client without a window manager does it.
void ChangeAll(const std::vector<Window>& windows, bool hide) {
  Display* display = Connect();
  for (Window window : windows) {
    if (hide) {
      XUnmapWindow(display, window);
    } else {
      XMapRaised(display, window);
    }
  }
  XFlush(display);
}

}  // namespace

int StartTimed(const Args& args) {
  if (args.positional.empty()) return kUsage;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = StartProgram(args.positional, args.Option("log"));
  if (pid < 0) return kUsage;
  Args wait = args;
  if (!wait.options.contains("class")) wait.options["pid"] = std::to_string(pid);
  int status = WaitWindow(wait);
  std::printf("{\"pid\": %d, \"ms\": %.3f}\n", static_cast<int>(pid), MsSince(start));
  return status;
}

namespace {

// What starts a half of a switch: a click (XTEST), a message to the window manager, or the
// probe's own batch; the options named with the prefix ("" for the first half, "back-" for the
// way back).
bool StartHalf(const Args& args, const std::string& prefix, const std::vector<Window>& clients,
               bool toHidden) {
  if (std::string at = args.Option(prefix + "click"); !at.empty()) {
    int x = 0, y = 0;
    if (std::sscanf(at.c_str(), "%d,%d", &x, &y) != 2) return false;
    Click(x, y);
  } else if (std::string desktop = args.Option(prefix + "desktop"); !desktop.empty()) {
    SwitchDesktop(std::atol(desktop.c_str()));
  } else if (args.options.contains(prefix + "direct")) {
    ChangeAll(clients, toHidden);
  } else {
    return false;
  }
  return true;
}

// The client windows' map states and their frames', kept from the events alone: a window is
// hidden once it or its frame is unmapped, and shown once both are mapped again (the root
// always is), so that a wait asks the server nothing and costs the switch being timed, or its
// peer, no round trip.
class SwitchWatch {
 public:
  explicit SwitchWatch(const std::vector<Window>& clients) : clients_(clients) {
    Display* display = Connect();
    for (Window client : clients) {
      Window frame = TopLevelOf(client);
      frameOf_[client] = frame;
      for (Window window : {client, frame}) {
        XSelectInput(display, window, StructureNotifyMask);
        clientOf_[window] = client;
        XWindowAttributes attributes{};
        mapped_[window] = XGetWindowAttributes(display, window, &attributes) &&
                          attributes.map_state != IsUnmapped;
      }
    }
    // A window shown again may get a new frame, whose mapping only the root hears of.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
  }

  // Waits until every window is hidden (or shown); how many are not.
  std::size_t Wait(bool toHidden, std::chrono::steady_clock::time_point deadline) {
    std::set<Window> waiting;
    for (Window client : clients_) {
      if (Shown(client) == toHidden) waiting.insert(client);
    }
    while (!waiting.empty()) {
      XEvent event;
      if (!NextEvent(event, deadline)) break;
      if (event.type == UnmapNotify && clientOf_.contains(event.xunmap.window)) {
        mapped_[event.xunmap.window] = false;
        if (toHidden) waiting.erase(clientOf_[event.xunmap.window]);
      } else if (event.type == MapNotify && clientOf_.contains(event.xmap.window)) {
        mapped_[event.xmap.window] = true;
        Window client = clientOf_[event.xmap.window];
        if (!toHidden && Shown(client)) waiting.erase(client);
      } else if (event.type == MapNotify && !toHidden) {
        // A new frame: ask about every window still waiting.
        std::erase_if(waiting, Viewable);
      }
    }
    return waiting.size();
  }

 private:
  bool Shown(Window client) { return mapped_[client] && mapped_[frameOf_[client]]; }

  std::vector<Window> clients_;
  std::map<Window, Window> clientOf_;
  std::map<Window, Window> frameOf_;
  std::map<Window, bool> mapped_;
};

}  // namespace

int SwitchTimed(const Args& args) {
  IgnoreXErrors();
  std::vector<Window> clients = ClientsOfClass(args.Option("class"));
  bool toHidden = args.Option("to", "hidden") == "hidden";
  bool back = args.Option("back-click") != "" || args.Option("back-desktop") != "" ||
              args.options.contains("back-direct");
  SwitchWatch watch(clients);
  // The way back is asked for as soon as the last event of the way there came, so that what
  // is left to do after a switch delays it.
  std::string halves = "[";
  std::size_t unchanged = 0;
  auto deadline = DeadlineAfter(args.Timeout());
  for (int half = 0; half < (back ? 2 : 1) && unchanged == 0; ++half) {
    bool hiding = half == 0 ? toHidden : !toHidden;
    auto start = std::chrono::steady_clock::now();
    if (!StartHalf(args, half == 0 ? "" : "back-", clients, hiding)) return kUsage;
    unchanged = watch.Wait(hiding, deadline);
    auto end = std::chrono::steady_clock::now();
    halves += std::string(half ? ", " : "") + "[" + std::to_string(MonotonicMs(start)) + ", " +
              std::to_string(MonotonicMs(end)) + "]";
  }
  // Each half's start and end in milliseconds of the monotonic clock.
  std::printf("{\"halves\": %s], \"changed\": %zu, \"of\": %zu}\n", halves.c_str(),
              clients.size() - unchanged, clients.size());
  return unchanged == 0 ? kDone : kTimedOut;
}

int MenuTimed(const Args& args) {
  Display* display = Connect();
  Window root = DefaultRootWindow(display);
  int x = 0, y = 0;
  if (std::sscanf(args.Option("click").c_str(), "%d,%d", &x, &y) != 2) return kUsage;
  // A popup menu is an override-redirect child of the root: its mapping is the menu shown.
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  auto start = std::chrono::steady_clock::now();
  Click(x, y);
  auto deadline = DeadlineAfter(args.Timeout());
  Window menu = 0;
  XEvent event;
  while (!menu && NextEvent(event, deadline)) {
    if (event.type == MapNotify && event.xmap.override_redirect) menu = event.xmap.window;
  }
  auto shown = std::chrono::steady_clock::now();
  if (menu) {
    // Escape closes it; the next timing starts with no menu open.
    KeyCode escape = XKeysymToKeycode(display, XK_Escape);
    XTestFakeKeyEvent(display, escape, True, CurrentTime);
    XTestFakeKeyEvent(display, escape, False, CurrentTime);
    XFlush(display);
    while (NextEvent(event, deadline)) {
      if (event.type == UnmapNotify && event.xunmap.window == menu) break;
    }
  }
  // The start and the end on the monotonic clock the bar stamps its presses with, so that the
  // menu can be timed from the bar's own press as a switch is.
  std::printf("{\"ms\": %.3f, \"start\": %.3f, \"shown\": %.3f, \"opened\": %s}\n",
              std::chrono::duration<double, std::milli>(shown - start).count(), MonotonicMs(start),
              MonotonicMs(shown), menu ? "true" : "false");
  return menu ? kDone : kTimedOut;
}

}  // namespace xprobe
