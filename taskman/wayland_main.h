// Task List in a Wayland session, where the compositor lists other programs' windows.
#pragma once

#include <optional>

namespace tasklist {

// Runs the list natively when the session is a Wayland one whose compositor offers a window
// list and windows for the list's own; nothing when the list is to run on X11 (Xwayland),
// after a line on stderr that says why.
std::optional<int> RunOnWayland();

}  // namespace tasklist
