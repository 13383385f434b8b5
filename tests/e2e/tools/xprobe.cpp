// Usage: pellago_xprobe SUBCOMMAND [ARGUMENTS] [--option value ...]
//   windows                         the top-level client windows, top first, one JSON per line
//   wait-window [--pid P] [--class C] [--name N] [--type T] [--timeout S]
//                                   waits for a viewable client window that matches, prints it
//   sync WINDOW [--timeout S]       sends _PELLAGO_SYNC and waits for the bar's reply; prints
//                                   the times of its last presses and menus asked for
//                                   ({"presses": [ms...], "menus": [ms...]})
//   close WINDOW                    sends WM_DELETE_WINDOW, as a window manager does
//   destroy WINDOW                  destroys the window, as if its program had lost it
//   property WINDOW NAME            prints the property as JSON (null when missing)
//   wait-property WINDOW NAME [--timeout S]
//                                   waits until the property exists, prints it
//   set-atoms WINDOW NAME ATOM...  sets the property to the list of atoms (WINDOW may be root)
//   wait-focus WINDOW [--timeout S] waits until the window has the keyboard focus
//   wait-wm [--timeout S]           waits until an EWMH window manager runs and takes windows
//   stuck-manager                   runs as a window manager that keeps desktops and never
//                                   switches them, until it is ended
//   hold-manager SECONDS PROGRAM [ARG...] [--timeout S]
//                                   runs the window manager PROGRAM, held still for SECONDS
//                                   once it names itself, until it ends (an ARG that starts
//                                   with -- goes last)
//   drag WINDOW X Y URI... [--types T,T...] [--timeout S]
//                                   drags the URIs onto the window at its (X, Y) over XDND as a
//                                   file manager does, offering the types (text/uri-list unless
//                                   given); prints what the target answered as JSON
//   wait-state WINDOW STATE [--timeout S]
//                                   waits until a client window is withdrawn, normal, iconic
//                                   or gone
//   wait-place WINDOW X Y W H [--timeout S]
//                                   waits until a window's client area stands there on the root
//   start PROGRAM [ARG...] [--class C] [--log FILE] [--timeout S]
//                                   starts the program and waits for its window (by its pid,
//                                   or by class); prints the window, then the pid and the ms
//   switch --class C (--click X,Y | --desktop N | --direct 1) [--to hidden|shown]
//          [--back-click X,Y | --back-desktop N | --back-direct 1] [--timeout S]
//                                   clicks there (XTEST), switches the window manager's
//                                   desktop or unmaps (maps) the windows itself in one batch,
//                                   and waits until every window of that class is hidden (or
//                                   shown); then, given a way back, makes it at once and waits
//                                   for the opposite; prints each half's start and end on the
//                                   monotonic clock and how many changed
//   menu --click X,Y [--timeout S]  clicks there and waits until a popup menu (an
//                                   override-redirect window) is mapped; prints the ms, then
//                                   closes it with Escape
//   wait-gone WINDOW [--timeout S]  waits until the window is unmapped or destroyed
//   clients N [--class C] [--untitled 1]
//                                   maps N small top-level windows of that class (ProbeClient
//                                   unless given), titled unless asked, and keeps them until
//                                   it is ended
//   start-painted PROGRAM [ARG...] [--log FILE] [--timeout S]
//                                   starts the program just after the clock's second turned,
//                                   watches its window's pixels on the screen, and prints the
//                                   pid and the ms until the window first showed its settled
//                                   picture (the first full paint) and until it was mapped
//   stubborn TITLE [--protocols delete,ping] [--pid N] [--min WxH]
//                                   shows a window that takes part in WM_DELETE_WINDOW (and
//                                   the protocols given) and never closes; counts the requests
//                                   in _PROBE_CLOSE_ASKED (see probe_stubborn.cpp)
//   on-top TITLE                    shows a window that raises itself whenever another window
//                                   is mapped or restacked; counts the raises in _PROBE_RAISES
//   session-client TITLE [--cancel yes]
//                                   a client of the session manager with a window; with
//                                   --cancel it cancels a shutdown (see the source)
//   session-manager                 a session manager that ends the session when a client
//                                   asks; prints SESSION_MANAGER=... and what it does
//   offer-clipboard TEXT [--timeout S]
//                                   owns CLIPBOARD with TEXT and returns; a child of it answers
//                                   pastes until the selection changes owner or the time passes
// Exit status: 0 done, 1 timed out, 2 bad usage or no display.
#include "xprobe.h"

#include <X11/Xatom.h>
#include <sys/select.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace xprobe {

std::string Args::Option(const std::string& name, const std::string& fallback) const {
  auto found = options.find(name);
  return found == options.end() ? fallback : found->second;
}

double Args::Timeout() const {
  return std::atof(Option("timeout", "10").c_str());
}

Display* Connect() {
  static Display* display = XOpenDisplay(nullptr);
  return display;
}

Atom AtomOf(const std::string& name) {
  return XInternAtom(Connect(), name.c_str(), False);
}

std::string AtomName(Atom atom) {
  if (!atom) return "None";
  char* name = XGetAtomName(Connect(), atom);
  std::string text = name ? name : "";
  if (name) XFree(name);
  return text;
}

Window ParseWindow(const std::string& text) {
  return static_cast<Window>(std::strtoul(text.c_str(), nullptr, 0));
}

std::chrono::steady_clock::time_point DeadlineAfter(double seconds) {
  return std::chrono::steady_clock::now() +
         std::chrono::microseconds(static_cast<long long>(seconds * 1e6));
}

bool NextEvent(XEvent& event, std::chrono::steady_clock::time_point deadline) {
  Display* display = Connect();
  while (!XPending(display)) {
    auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return false;
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
    timeval wait{static_cast<time_t>(micros / 1000000), static_cast<suseconds_t>(micros % 1000000)};
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(ConnectionNumber(display), &readable);
    select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &wait);
  }
  XNextEvent(display, &event);
  return true;
}

std::vector<Window> Children(Window window) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> list;
  if (XQueryTree(Connect(), window, &root, &parent, &children, &count) && children) {
    list.assign(children, children + count);
    XFree(children);
  }
  return list;
}

std::optional<RawProperty> ReadProperty(Window window, Atom property) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  int status = XGetWindowProperty(Connect(), window, property, 0, 1 << 16, False, AnyPropertyType,
                                  &actual, &format, &count, &remaining, &data);
  std::optional<RawProperty> read;
  if (status == Success && actual != None && data) {
    RawProperty raw{actual, format, {}, {}};
    if (format == 8) {
      raw.text.assign(reinterpret_cast<const char*>(data), count);
    } else {
      // Xlib hands 32-bit items over as longs and 16-bit ones as shorts.
      for (unsigned long i = 0; i < count; ++i) {
        raw.items.push_back(format == 32 ? reinterpret_cast<const long*>(data)[i]
                                         : reinterpret_cast<const short*>(data)[i]);
      }
    }
    read = raw;
  }
  if (data) XFree(data);
  return read;
}

std::optional<std::vector<long>> LongProperty(Window window, Atom property, Atom type) {
  auto raw = ReadProperty(window, property);
  if (!raw || raw->format != 32 || raw->type != type) return std::nullopt;
  return raw->items;
}

std::string TextProperty(Window window, const std::string& name) {
  auto raw = ReadProperty(window, AtomOf(name));
  return raw && raw->format == 8 ? raw->text : std::string();
}

bool ManagerRunning() {
  Atom check = AtomOf("_NET_SUPPORTING_WM_CHECK");
  auto onRoot = LongProperty(DefaultRootWindow(Connect()), check, XA_WINDOW);
  if (!onRoot || onRoot->size() != 1) return false;
  auto onChild = LongProperty(static_cast<Window>((*onRoot)[0]), check, XA_WINDOW);
  return onChild && onChild->size() == 1 && (*onChild)[0] == (*onRoot)[0];
}

void IgnoreXErrors() {
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

// A property's bytes as a JSON string; bytes that are not UTF-8 (a STRING property's Latin-1)
// become U+FFFD rather than JSON no reader takes.
std::string JsonString(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string PropertyJson(Window window, Atom property) {
  auto raw = ReadProperty(window, property);
  if (!raw) return "null";
  if (raw->format == 8) return JsonString(raw->text);
  std::string json = "[";
  for (std::size_t i = 0; i < raw->items.size(); ++i) {
    if (i) json += ", ";
    json += raw->type == XA_ATOM ? JsonString(AtomName(static_cast<Atom>(raw->items[i])))
                                 : std::to_string(raw->items[i]);
  }
  return json + "]";
}

}  // namespace xprobe

int main(int argc, char** argv) {
  using namespace xprobe;
  static const std::map<std::string, std::function<int(const Args&)>> kSubcommands = {
      {"windows", ListWindows},
      {"wait-window", WaitWindow},
      {"sync", Sync},
      {"close", Close},
      {"destroy", Destroy},
      {"property", Property},
      {"wait-property", WaitProperty},
      {"set-atoms", SetAtoms},
      {"wait-focus", WaitFocus},
      {"wait-wm", WaitWindowManager},
      {"stuck-manager", StuckManager},
      {"hold-manager", HoldManager},
      {"drag", Drag},
      {"wait-state", WaitState},
      {"wait-place", WaitPlace},
      {"start", StartTimed},
      {"switch", SwitchTimed},
      {"menu", MenuTimed},
      {"start-painted", StartPainted},
      {"wait-gone", WaitGone},
      {"stubborn", Stubborn},
      {"on-top", OnTop},
      {"session-client", SessionClient},
      {"session-manager", SessionManager},
      {"offer-clipboard", OfferClipboard},
      {"clients", ManyClients}};
  if (argc < 2 || !kSubcommands.contains(argv[1])) {
    std::fprintf(stderr, "usage: pellago_xprobe SUBCOMMAND ... (see the source's head)\n");
    return kUsage;
  }
  Args args;
  for (int i = 2; i < argc; ++i) {
    std::string word = argv[i];
    if (word.rfind("--", 0) == 0 && i + 1 < argc) {
      args.options[word.substr(2)] = argv[++i];
    } else {
      args.positional.push_back(word);
    }
  }
  if (!Connect()) {
    std::fprintf(stderr, "pellago_xprobe: cannot open the X display\n");
    return kUsage;
  }
  int status = kSubcommands.at(argv[1])(args);
  // Closing waits until the server has taken every request: one still in flight when the
  // process ends may be dropped with the connection (a close request that never arrives).
  XCloseDisplay(Connect());
  return status;
}
