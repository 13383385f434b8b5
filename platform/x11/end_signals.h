// SIGTERM, SIGHUP and SIGINT (a logout, kill, Ctrl+C) end the program through its message loop:
// the handler only writes to a pipe, which the loop watches; the loop then posts WM_ENDSESSION
// to the program's top-level windows and closes what holds the loop up (an open menu, a modal
// box or dialog, which count as cancelled).
#pragma once

#include <functional>

namespace platform::x11 {

// Installs the handlers; onEnd runs in the loop at the first signal.
bool CatchEndSignals(std::function<void()> onEnd);
// True once a signal asked the program to end: from then on no box, prompt or menu waits for
// an answer.
bool EndRequested();

}  // namespace platform::x11
