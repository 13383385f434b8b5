// What a manager speaking i3's IPC says of its workspaces, read from its layout tree
// (GET_TREE), and the commands that switch workspaces and move windows between them. A
// workspace is known by its number ("workspace number n"); named ones without a number, and the
// scratchpad, are kNoWorkspace.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wm_ipc {

constexpr int kNoWorkspace = -1;

// A rectangle of the layout, in the manager's global coordinates.
struct I3Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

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
  // Floating windows are placed by whoever asks; the manager places tiled ones itself.
  bool floating = false;
  I3Rect rect{};        // the container, its border included
  int titleHeight = 0;  // the title bar the manager draws above it, 0 without one
  // Where the window stands in the order of the focus, the most recently focused lowest: each
  // container's children as its focus list orders them, followed down from the root.
  int recency = 0;
};

struct I3Workspaces {
  int focused = kNoWorkspace;  // the workspace with the focus
  std::vector<I3Window> windows;
  // Each numbered workspace's area: its output less what panels reserve.
  std::map<int, I3Rect> areas;
};

// Reads a GET_TREE reply; nothing when it is no tree.
std::optional<I3Workspaces> ReadTree(const std::string& json);
// Whether a RUN_COMMAND reply says every command succeeded.
bool CommandsSucceeded(const std::string& json);

std::string SwitchCommand(int workspace);
std::string MoveCommand(int64_t conId, int workspace);
std::string FocusCommand(int64_t conId);
// Moves a floating window to the output of that name (quoted: the name is the manager's), in
// the middle of it, and focuses it there.
std::string CentreOnOutputCommand(int64_t conId, const std::string& output);
// Focuses the output of that name (quoted as above): the manager opens new windows there.
std::string FocusOutputCommand(const std::string& output);
// The newest window (the highest container id) of that process, app id and title, or null.
const I3Window* NewestWindow(const std::vector<I3Window>& windows, int64_t pid,
                             const std::string& appId, const std::string& title);
// Places a floating window: its top left corner in global coordinates, and its size.
std::string PlaceCommand(int64_t conId, const I3Rect& place);
// The SUBSCRIBE payload: workspace, window and shutdown events.
std::string SubscribeToChanges();

}  // namespace wm_ipc
