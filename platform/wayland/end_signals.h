// SIGTERM, SIGHUP and SIGINT (a logout, kill, Ctrl+C) end the program through its message loop:
// the handler only writes to a pipe, which the loop polls; the loop then posts WM_ENDSESSION to
// the program's windows, and no nested loop waits for an answer from then on.
#pragma once

namespace platform::wayland {

// Installs the handlers; false when they could not be.
bool CatchEndSignals();
// The pipe's end the loop polls, -1 before CatchEndSignals.
int EndSignalFd();
// Empties the pipe; true when a signal came since the last call.
bool TakeEndSignal();
// True once a signal asked the program to end.
bool EndRequested();

}  // namespace platform::wayland
