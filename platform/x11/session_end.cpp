#include "platform/x11/session_end.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/x11/dialogs/message_box.h"
#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_errors.h"

namespace platform::x11 {

namespace {

bool TakesPartInDelete(Window window) {
  XErrorTrap trap;
  Atom* protocols = nullptr;
  int count = 0;
  bool takesPart = false;
  if (XGetWMProtocols(XDisplay(), window, &protocols, &count)) {
    takesPart =
        std::find(protocols, protocols + count, XAtom("WM_DELETE_WINDOW")) != protocols + count;
    XFree(protocols);
  }
  return takesPart && !trap.Failed();
}

void AskToClose(Window window) {
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = window;
  message.xclient.message_type = XAtom("WM_PROTOCOLS");
  message.xclient.format = 32;
  message.xclient.data.l[0] = static_cast<long>(XAtom("WM_DELETE_WINDOW"));
  message.xclient.data.l[1] = CurrentTime;
  XErrorTrap trap;
  XSendEvent(XDisplay(), window, False, NoEventMask, &message);
}

bool StillOpen(const ProgramWindow& window) {
  XErrorTrap trap;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(XDisplay(), window.xid, &attributes) || trap.Failed()) return false;
  if (window.parked) return true;
  if (!WindowManagerRunning()) return attributes.map_state != IsUnmapped;
  auto clients = GetLongProperty(RootXWindow(), XAtom("_NET_CLIENT_LIST"), XA_WINDOW);
  return clients && std::find(clients->begin(), clients->end(), static_cast<long>(window.xid)) !=
                        clients->end();
}

std::vector<std::string> ArgumentsOfThisProcess() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::size_t at = 0;
  while (at < all.size()) {
    std::size_t end = all.find('\0', at);
    if (end == std::string::npos) end = all.size();
    args.push_back(all.substr(at, end - at));
    at = end + 1;
  }
  return args;
}

}  // namespace

ClosingPrograms CloseProgramWindows(const std::vector<ProgramWindow>& windows, HWND owner,
                                    int timeoutMs) {
  std::vector<ProgramWindow> asked;
  for (const ProgramWindow& window : windows) {
    if (!TakesPartInDelete(window.xid)) continue;
    AskToClose(window.xid);
    asked.push_back(window);
  }
  XFlush(XDisplay());
  auto allGone = [&asked] {
    return std::none_of(asked.begin(), asked.end(),
                        [](const ProgramWindow& window) { return StillOpen(window); });
  };
  int answer =
      RunWaitingBox(owner, "Waiting for programs to close...", "Pellago", allGone, timeoutMs);
  ClosingPrograms closing;
  closing.cancelled = answer == IDCANCEL;
  for (const ProgramWindow& window : asked) {
    (StillOpen(window) ? closing.stillOpen : closing.closed).push_back(window.title);
  }
  if (answer == IDOK) closing.stillOpen.clear();
  return closing;
}

std::string RunningWindowManagerName() {
  if (!WindowManagerRunning()) return "";
  auto check = GetLongProperty(RootXWindow(), XAtom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
  if (!check || check->empty()) return "";
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::string name;
  XErrorTrap trap;
  if (XGetWindowProperty(XDisplay(), static_cast<Window>((*check)[0]), XAtom("_NET_WM_NAME"), 0,
                         256, False, AnyPropertyType, &type, &format, &count, &remaining,
                         &data) == Success &&
      data && format == 8) {
    name.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data) XFree(data);
  return name;
}

void StartProgramAgain() {
  std::vector<std::string> args = ArgumentsOfThisProcess();
  if (args.empty()) return;
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  XCloseDisplay(fl_display);
  ::execv("/proc/self/exe", argv.data());
  // Without a display the program cannot go on: it ends as after a lost display.
  ::_exit(1);
}

}  // namespace platform::x11
