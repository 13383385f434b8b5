/*
 * Each request opens a connection of its own to the socket SWAYSOCK names and holds it only for
 * that call. Centring reads sway's tree, picks a window of this process from it and then sends a
 * command for its container; the focus functions send a command alone. Every failure on the way
 * comes back as 0 or false.
 */
#include "platform/wayland/sway_windows.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/wayland/foreign_toplevels.h"
#include "platform/wm_ipc/i3_ipc.h"
#include "platform/wm_ipc/i3_workspaces.h"

namespace platform::wayland {

namespace {

// A connection for one request: a dialog opens seldom, and sway may have gone meanwhile.
wm_ipc::I3Connection Open() {
  const char* path = std::getenv("SWAYSOCK");
  if (!path || !*path) return {};
  return wm_ipc::I3Connection::Open(path);
}

bool Run(wm_ipc::I3Connection& sway, const std::string& command) {
  std::optional<std::string> reply = sway.Ask(wm_ipc::I3Message::RunCommand, command);
  return reply && wm_ipc::CommandsSucceeded(*reply);
}

}  // namespace

// Looks only at the variable; a later request may still fail.
bool SwayAnswers() {
  const char* path = std::getenv("SWAYSOCK");
  return path && *path;
}

int64_t CentreOwnWindow(const std::string& title, const std::string& output) {
  wm_ipc::I3Connection sway = Open();
  if (!sway.IsOpen() || output.empty()) return 0;
  std::optional<std::string> tree = sway.Ask(wm_ipc::I3Message::GetTree, "");
  std::optional<wm_ipc::I3Workspaces> read = tree ? wm_ipc::ReadTree(*tree) : std::nullopt;
  if (!read) return 0;
  const wm_ipc::I3Window* window = wm_ipc::NewestWindow(read->windows, getpid(), kOwnAppId, title);
  // A window that was found but not moved also gives 0.
  if (!window || !Run(sway, wm_ipc::CentreOnOutputCommand(window->conId, output))) return 0;
  return window->conId;
}

bool FocusOutput(const std::string& output) {
  wm_ipc::I3Connection sway = Open();
  return !output.empty() && sway.IsOpen() && Run(sway, wm_ipc::FocusOutputCommand(output));
}

bool FocusContainer(int64_t conId) {
  wm_ipc::I3Connection sway = Open();
  // Refuses 0, what CentreOwnWindow() gives on failure, so its result can be passed on unchecked.
  return conId && sway.IsOpen() && Run(sway, wm_ipc::FocusCommand(conId));
}

}  // namespace platform::wayland
