// What the events of a manager speaking i3's IPC change of the workspaces read from its tree. A
// switch and a change of focus are told whole by their events and applied where the tree
// stands; anything else (a window that came, went, moved or was renamed, a workspace renamed or
// moved) asks for the tree again.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/wm_ipc/i3_workspaces.h"

namespace wm_ipc {

struct I3Change {
  std::optional<int> focusedWorkspace;   // a switch: the workspace focused now
  std::optional<int64_t> focusedWindow;  // the container focused now
  bool treeChanged = true;
};

// Reads an event of the given number (without the event bit). Its payload holds whole
// containers (a switch's both workspaces, with every window on them): only the change and the
// numbers directly in "current" and "container" are read, and the rest is passed over unbuilt.
// What cannot be read asks for the tree again.
I3Change ReadChange(uint32_t event, std::string_view json);
// Applies a change the event told whole.
void Apply(const I3Change& change, I3Workspaces& workspaces);

}  // namespace wm_ipc
