// The top-level client windows, as a window manager or a task list sees them.
#include <X11/Xatom.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "xprobe.h"

namespace xprobe {

namespace {

// A snapshot of one top-level window, filled by Describe and not updated afterwards.
struct Client {
  Window id = 0;
  Window frame = 0;  // the root's child that holds it: the frame, or the window itself
  bool viewable = false;
  bool overrideRedirect = false;
  int x = 0, y = 0, w = 0, h = 0;  // on the root
  long pid = 0;
  std::string instance, className, name;
  std::vector<std::string> types, states;
};

// Only the presence of the property counts, not the state in it, so an iconic window is a client
// too.
bool HasWmState(Window window) {
  return LongProperty(window, AtomOf("WM_STATE"), AtomOf("WM_STATE")).has_value();
}

// The client window inside a window manager's frame: the one with WM_STATE.
Window ClientIn(Window frame, int depth) {
  // Depth first, and the outermost window with WM_STATE on a branch wins. With depth 3 the search
  // covers the frame and three levels below it; 0 means none was found.
  if (HasWmState(frame)) return frame;
  if (depth == 0) return 0;
  for (Window child : Children(frame)) {
    if (Window client = ClientIn(child, depth - 1)) return client;
  }
  return 0;
}

// A window without the property gives an empty list.
std::vector<std::string> AtomNames(Window window, const char* property) {
  std::vector<std::string> names;
  if (auto atoms = LongProperty(window, AtomOf(property), XA_ATOM)) {
    for (long atom : *atoms) names.push_back(AtomName(static_cast<Atom>(atom)));
  }
  return names;
}

// Gives nothing for a window that vanished meanwhile or that is InputOnly and so never shows
// anything.
std::optional<Client> Describe(Window frame) {
  Client client;
  client.frame = frame;
  Window inside = ClientIn(frame, 3);
  // Without WM_STATE anywhere inside, as with a menu or when no window manager runs, the root's
  // child stands for itself.
  client.id = inside ? inside : frame;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(Connect(), client.id, &attributes)) return std::nullopt;
  if (attributes.c_class == InputOnly) return std::nullopt;
  client.viewable = attributes.map_state == IsViewable;
  client.overrideRedirect = attributes.override_redirect;
  Window child = 0;
  // The position in attributes is relative to the parent. A client at 5,24 in a borderless frame
  // at 100,100 is reported as 105,124.
  XTranslateCoordinates(Connect(), client.id, DefaultRootWindow(Connect()), 0, 0, &client.x,
                        &client.y, &child);
  client.w = attributes.width;
  client.h = attributes.height;
  if (auto pid = LongProperty(client.id, AtomOf("_NET_WM_PID"), XA_CARDINAL);
      pid && !pid->empty()) {
    client.pid = (*pid)[0];
  }
  std::string wmClass = TextProperty(client.id, "WM_CLASS");
  // WM_CLASS holds two strings, each ended by a NUL: "xterm\0XTerm\0" splits at 5 into xterm and
  // XTerm. Without a NUL the whole text is the instance and the class stays empty.
  std::size_t split = wmClass.find('\0');
  client.instance = wmClass.substr(0, split);
  if (split != std::string::npos) client.className = wmClass.substr(split + 1);
  while (!client.className.empty() && client.className.back() == '\0') client.className.pop_back();
  client.name = TextProperty(client.id, "_NET_WM_NAME");
  // The older WM_NAME is used only when _NET_WM_NAME is missing or empty.
  if (client.name.empty()) client.name = TextProperty(client.id, "WM_NAME");
  client.types = AtomNames(client.id, "_NET_WM_WINDOW_TYPE");
  client.states = AtomNames(client.id, "_NET_WM_STATE");
  return client;
}

// Topmost window first, so WaitWindow reports the uppermost of several matches.
std::vector<Client> Clients() {
  IgnoreXErrors();  // windows come and go while they are read
  std::vector<Window> tops = Children(DefaultRootWindow(Connect()));
  std::vector<Client> clients;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {  // the server lists the bottom first
    if (auto client = Describe(*it)) clients.push_back(*client);
  }
  return clients;
}

std::string JsonList(const std::vector<std::string>& items) {
  std::string json = "[";
  for (std::size_t i = 0; i < items.size(); ++i) json += (i ? ", " : "") + JsonString(items[i]);
  return json + "]";
}

std::string Json(const Client& c) {
  std::ostringstream out;
  out << "{\"id\": " << c.id << ", \"frame\": " << c.frame
      << ", \"viewable\": " << (c.viewable ? "true" : "false")
      << ", \"override_redirect\": " << (c.overrideRedirect ? "true" : "false")
      << ", \"x\": " << c.x << ", \"y\": " << c.y << ", \"w\": " << c.w << ", \"h\": " << c.h
      << ", \"pid\": " << c.pid << ", \"instance\": " << JsonString(c.instance)
      << ", \"class\": " << JsonString(c.className) << ", \"name\": " << JsonString(c.name)
      << ", \"types\": " << JsonList(c.types) << ", \"states\": " << JsonList(c.states) << "}";
  return out.str();
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every option given must hold, and hidden windows never match. An empty pid, id, class or type
// counts as not given.
bool Matches(const Client& client, const Args& args) {
  if (!client.viewable) return false;
  // A window without _NET_WM_PID has pid 0 and so fails any other number asked for.
  if (std::string pid = args.Option("pid"); !pid.empty() && client.pid != std::atol(pid.c_str())) {
    return false;
  }
  if (std::string id = args.Option("id");
      !id.empty() && client.id != std::strtoul(id.c_str(), nullptr, 0)) {
    return false;
  }
  if (std::string name = args.Option("class");
      !name.empty() && client.instance != name && client.className != name) {
    return false;
  }
  // Tested by presence, unlike the others, so an empty name can be asked for and matches only
  // untitled windows.
  if (args.options.contains("name") && client.name != args.Option("name")) return false;
  if (std::string type = args.Option("type"); !type.empty()) {
    bool typed = false;
    // The short ending is enough: DIALOG matches _NET_WM_WINDOW_TYPE_DIALOG. MENU also matches
    // _NET_WM_WINDOW_TYPE_POPUP_MENU, as that ends in _MENU too.
    for (const std::string& t : client.types) typed = typed || EndsWith(t, "_" + type) || t == type;
    if (!typed) return false;
  }
  return true;
}

}  // namespace

int ListWindows(const Args&) {
  for (const Client& client : Clients()) std::printf("%s\n", Json(client).c_str());
  return kDone;
}

// Prints the first match and returns. The windows are looked at before the clock, so one already
// there is found even with no time left.
int WaitWindow(const Args& args) {
  auto deadline = DeadlineAfter(args.Timeout());
  Display* display = Connect();
  // Selected before the first look, so that a window mapped between that look and the wait still
  // leaves an event.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask | PropertyChangeMask);
  for (;;) {
    for (const Client& client : Clients()) {
      if (Matches(client, args)) {
        std::printf("%s\n", Json(client).c_str());
        return kDone;
      }
    }
    // A change on the screen wakes the wait early; a client mapped inside a window manager's
    // frame tells nobody on the root, so look again after a short while in any case.
    XEvent event;
    auto soon = std::min(deadline, DeadlineAfter(0.05));
    // NextEvent failing may only mean that the 50 ms slice ran out; the wait gives up only when
    // the whole deadline has passed as well.
    if (!NextEvent(event, soon) && std::chrono::steady_clock::now() >= deadline) {
      return kTimedOut;
    }
    while (XPending(display)) XNextEvent(display, &event);
  }
}

}  // namespace xprobe
