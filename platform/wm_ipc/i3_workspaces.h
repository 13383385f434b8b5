// What a manager speaking i3's IPC says of its workspaces, read from its layout tree
// (GET_TREE), and the commands that switch workspaces and move windows between them. A
// workspace is known by its number ("workspace number n"); named ones without a number, and the
// scratchpad, are kNoWorkspace.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wm_ipc {

constexpr int kNoWorkspace = -1;

struct I3Window {
  int64_t conId = 0;     // the container, as commands name it ([con_id=...])
  uint64_t xWindow = 0;  // the X window, 0 for a Wayland client
  int workspace = kNoWorkspace;
  bool sticky = false;  // shown on every workspace
  // What else tells the window: its title, its app id (a Wayland client's; an X client's
  // class), and its process where the manager reports one (0 otherwise).
  std::string name;
  std::string appId;
  int64_t pid = 0;
  bool focused = false;
};

struct I3Workspaces {
  int focused = kNoWorkspace;  // the workspace with the focus
  std::vector<I3Window> windows;
};

// Reads a GET_TREE reply; nothing when it is no tree.
std::optional<I3Workspaces> ReadTree(const std::string& json);
// Whether a RUN_COMMAND reply says every command succeeded.
bool CommandsSucceeded(const std::string& json);

std::string SwitchCommand(int workspace);
std::string MoveCommand(int64_t conId, int workspace);
std::string FocusCommand(int64_t conId);
// The SUBSCRIBE payload: workspace, window and shutdown events.
std::string SubscribeToChanges();

}  // namespace wm_ipc
