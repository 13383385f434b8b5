// The program's own windows (dialogs, boxes, prompts) under sway, placed through its IPC
// (SWAYSOCK): a Wayland client cannot place its toplevel, but sway moves a window to an output,
// centres it there and focuses it when asked. A window is found in sway's tree by the
// program's process, its app id and its title; of windows alike in all three, the newest.
#pragma once

#include <cstdint>
#include <string>

namespace platform::wayland {

// Whether SWAYSOCK names a socket to ask.
bool SwayAnswers();
// Centres the newest own window with that title on the output of that name and focuses it;
// its container, 0 when sway holds no such window or does not answer.
int64_t CentreOwnWindow(const std::string& title, const std::string& output);
// Focuses the output of that name, where sway then opens the next window, centred; false when
// sway does not answer or has no such output.
bool FocusOutput(const std::string& output);
// Focuses the container; false when sway does not answer or has it no more.
bool FocusContainer(int64_t conId);

}  // namespace platform::wayland
