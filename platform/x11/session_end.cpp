/*
 * Asks other programs' windows to close by sending each a WM_DELETE_WINDOW message, then hands
 * AwaitClosing one check per asked window, which it can run while the waiting box is up. Beside
 * that it reads the running window manager's name, picks i3's own way to exit or restart, and
 * replaces the process with a fresh run. The other windows can vanish at any moment, so the calls
 * that touch them run under an XErrorTrap.
 */
#include "platform/x11/session_end.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>

#include "platform/host/program_again.h"
#include "platform/program_closing.h"
#include "platform/wm_ipc/i3_session.h"
#include "platform/x11/clients/i3_desktops.h"
#include "platform/x11/dialogs/message_box.h"
#include "platform/x11/x11_desktop.h"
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
  // A window destroyed during the look raises an X error, which counts as taking no part, so
  // nobody waits for it.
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
  // With an empty event mask the server delivers the event to the client that created the window,
  // whatever events that client selected.
  XSendEvent(XDisplay(), window, False, NoEventMask, &message);
}

bool StillOpen(const ProgramWindow& window) {
  XErrorTrap trap;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(XDisplay(), window.xid, &attributes) || trap.Failed()) return false;
  if (window.parked) return true;
  if (!WindowManagerRunning()) return attributes.map_state != IsUnmapped;
  // When the list cannot be read the window counts as closed, so the wait cannot hang on it.
  auto clients = GetLongProperty(RootXWindow(), XAtom("_NET_CLIENT_LIST"), XA_WINDOW);
  return clients && std::find(clients->begin(), clients->end(), static_cast<long>(window.xid)) !=
                        clients->end();
}

}  // namespace

ClosingPrograms CloseProgramWindows(const std::vector<ProgramWindow>& windows, HWND owner,
                                    int timeoutMs) {
  std::vector<AskedWindow> asked;
  for (const ProgramWindow& window : windows) {
    if (!TakesPartInDelete(window.xid)) continue;
    AskToClose(window.xid);
    // The check holds its own copy of the window, so it does not depend on the caller's vector.
    asked.push_back({window.title, [window] { return StillOpen(window); }});
  }
  // Requests still in Xlib's buffer must reach the server before the wait starts, or programs
  // would be waited for without having been asked.
  XFlush(XDisplay());
  return AwaitClosing(
      asked,
      [owner](const std::string& text, const std::string& caption,
              const std::function<bool()>& finished,
              int timeout) { return RunWaitingBox(owner, text, caption, finished, timeout); },
      timeoutMs);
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
  // The length of 256 is in 32-bit units, so at most 1024 bytes are read and a longer name is cut.
  // Only format 8 is taken, since count is then a number of bytes. The trap covers a check window
  // that is gone while the root still names it.
  if (XGetWindowProperty(XDisplay(), static_cast<Window>((*check)[0]), XAtom("_NET_WM_NAME"), 0,
                         256, False, AnyPropertyType, &type, &format, &count, &remaining,
                         &data) == Success &&
      data && format == 8) {
    name.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data) XFree(data);
  return name;
}

// The result is empty for a reboot or a lost display. Of the remaining ends, kRestart maps to the
// manager's restart and anything else to its exit.
std::function<bool()> X11Desktop::WindowManagerWay(SessionEnd end) {
  // i3 ends the session it leads when it exits, and restarts itself in place keeping its
  // windows; other managers are ended or restarted by the host's commands.
  if (end == SessionEnd::kReboot || DisplayLost()) return {};
  return wm_ipc::ManagerEndingAt(I3SocketPath(), end == SessionEnd::kRestart
                                                     ? wm_ipc::ManagerEnding::kRestart
                                                     : wm_ipc::ManagerEnding::kExit);
}

void StartProgramAgain() {
  // No X call may follow this one. The _exit below skips static destructors and exit handlers,
  // which might still use the closed connection.
  XCloseDisplay(fl_display);
  RunThisProgramAgain();
  // Without a display the program cannot go on: it ends as after a lost display.
  ::_exit(1);
}

}  // namespace platform::x11
