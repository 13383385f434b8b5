// Leaving the session on Wayland: other programs' windows asked to close through the
// compositor's foreign toplevel list and waited for, sway's own exit and reload over its IPC,
// and the bar started again.
#include <wayland-client.h>

#include <cstdlib>

#include "platform/host/program_again.h"
#include "platform/program_closing.h"
#include "platform/wayland/connection.h"
#include "platform/wayland/foreign_toplevels.h"
#include "platform/wayland/wayland_desktop.h"
#include "platform/wm_ipc/i3_session.h"

namespace platform::wayland {

ClosingPrograms WaylandDesktop::CloseProgramWindows(int timeoutMs) {
  if (lost_) return {};
  const ToplevelList& list = toplevels_->list();
  std::vector<AskedWindow> asked;
  // Every titled window, the ones on other workspaces and those the bar minimized among them:
  // the compositor lists them all.
  for (HWND hwnd : list.Order()) {
    std::string title = list.Title(hwnd);
    if (title.empty()) continue;
    toplevels_->Close(hwnd);
    asked.push_back({title, [this, hwnd] { return toplevels_->list().Knows(hwnd); }});
  }
  wl_display_flush(connection_->display());
  return AwaitClosing(
      asked,
      [this](const std::string& text, const std::string& caption,
             const std::function<bool()>& finished,
             int timeout) { return RunWaitingBox(text, caption, finished, timeout); },
      timeoutMs);
}

std::function<bool()> WaylandDesktop::WindowManagerWay(SessionEnd end) {
  if (end == SessionEnd::kReboot) return {};
  const char* path = std::getenv("SWAYSOCK");
  if (!path) return {};
  return wm_ipc::ManagerEndingAt(path, end == SessionEnd::kRestart ? wm_ipc::ManagerEnding::kReload
                                                                   : wm_ipc::ManagerEnding::kExit);
}

void WaylandDesktop::RestartProgram() {
  // The compositor's connection, the one-copy lock and the sockets are closed on exec, so the
  // new copy finds them free; should it not start, this one goes on.
  wl_display_flush(connection_->display());
  RunThisProgramAgain();
}

}  // namespace platform::wayland
