#include "taskman/wayland_main.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/common/desktop_choice.h"
#include "platform/wayland/connection.h"
#include "platform/wayland/foreign_toplevels.h"
#include "platform/wayland/wayland_desktop.h"
#include "taskman/wayland_task_list.h"

namespace tasklist {

namespace {

// What the session's compositor lacks for the native list, "" when nothing.
std::string Lacking(platform::wayland::Connection& connection) {
  if (!connection.shm() || !connection.wmBase() || !connection.compositor()) {
    return "windows for the list's own";
  }
  platform::wayland::ForeignToplevels probe(connection);
  return probe.Offered() ? "" : "list of other programs' windows";
}

// The tests' sync socket of the list is its own: the bar's (PELLAGO_SYNC_SOCKET, handed down
// to the programs it starts) is the bar's alone.
void TakeOwnSyncSocket() {
  const char* own = std::getenv("PELLAGO_TASKLIST_SYNC_SOCKET");
  if (own && *own) {
    setenv("PELLAGO_SYNC_SOCKET", own, 1);
  } else {
    unsetenv("PELLAGO_SYNC_SOCKET");
  }
}

}  // namespace

std::optional<int> RunOnWayland() {
  platform::DesktopWish wish =
      platform::WishedDesktop(std::getenv("PELLAGO_BACKEND"), std::getenv("WAYLAND_DISPLAY"));
  if (wish.first != platform::DesktopKind::kWayland) return std::nullopt;
  std::string why;
  std::unique_ptr<platform::wayland::Connection> connection =
      platform::wayland::Connection::Open(why);
  if (connection) {
    std::string lacking = Lacking(*connection);
    if (lacking.empty()) {
      TakeOwnSyncSocket();
      platform::wayland::Install(std::move(connection));
      WaylandTaskList list;
      return list.Run();
    }
    why = "the Wayland compositor offers no " + lacking;
  }
  std::fprintf(stderr, "pellago-tasklist: %s%s\n", why.c_str(),
               wish.forced ? "" : "; running on X11");
  if (wish.forced) return 1;
  return std::nullopt;
}

}  // namespace tasklist
