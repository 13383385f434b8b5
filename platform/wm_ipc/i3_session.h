// The manager's own end of its session and its reload, asked over its IPC: i3 and sway take
// both as commands (`exit` ends the manager and with it the session it leads, `reload` reads
// its configuration again).
#pragma once

#include "platform/wm_ipc/i3_ipc.h"

namespace wm_ipc {

// True once the manager has agreed, or, as it exits before it answers, has closed the
// connection; false when it refused or did not answer in time.
bool AskToExit(I3Connection& connection);
// True once the manager has agreed to read its configuration again.
bool AskToReload(I3Connection& connection);

}  // namespace wm_ipc
