// The manager's own end of its session and its restart, asked over its IPC: i3 and sway take
// `exit` (the manager ends, and with it the session it leads); sway reads its configuration
// again on `reload`, i3 starts itself again in place on `restart`, keeping its windows.
#pragma once

#include <functional>
#include <string>

#include "platform/wm_ipc/i3_ipc.h"

namespace wm_ipc {

enum class ManagerEnding { kExit, kReload, kRestart };

// True once the manager has agreed, or, as it exits before it answers, has closed the
// connection; false when it refused or did not answer in time.
bool AskToExit(I3Connection& connection);
// True once the manager has agreed to read its configuration again.
bool AskToReload(I3Connection& connection);
// True once the manager has agreed to start again, or has closed the connection to do so.
bool AskToRestart(I3Connection& connection);

// Connects to the manager at path now, so that the programs are asked to close only where it
// answers; the request to make on that connection once they have, or empty when nothing (or no
// process of the user's) answers there.
std::function<bool()> ManagerEndingAt(const std::string& path, ManagerEnding ending);

}  // namespace wm_ipc
