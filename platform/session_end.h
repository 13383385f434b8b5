// Leaving the desktop as the 16-bit desktop's ExitWindows did: every program is asked first
// whether it can end, any one of them can refuse, and then nothing ends.
#pragma once

#include <functional>
#include <vector>

#include "platform/backend.h"
#include "platform/host/session.h"

namespace platform {

// How long the programs have to close their windows.
constexpr int kClosingTimeoutMs = 10000;

// What ending the session needs of the desktop and the host.
struct SessionDesktop {
  SessionHost host;
  // Asks the running session manager to end the session, which asks every program before any
  // closes; empty where the desktop knows no session manager.
  std::function<ManagedEnd()> endThroughManager;
  std::function<ClosingPrograms(int timeoutMs)> closePrograms;
  // The running window manager's own way to end the session or restart it (a compositor's
  // exit or reload over its IPC), tried before the host's commands; empty where it has none.
  std::function<std::function<bool()>(SessionEnd)> windowManagerWay;
  // Runs the commands in turn until one is accepted (RunUntilAccepted).
  std::function<bool(const std::vector<CommandLine>&)> run;
  std::function<void()> restartProgram;
  // Ends the program as a signal to end does, once the session manager ends the session.
  std::function<void()> endProgram;
};

// returnCode as ExitWindows takes it: 0 ends the session, EW_RESTARTWINDOWS restarts the
// desktop (the window manager restarts itself and the program starts again), EW_REBOOTSYSTEM
// reboots. Where a session manager runs, leaving or rebooting goes through it: it asks every
// program, any of them may cancel, and once all agree the session ends (the machine reboots
// first) and so does the program. Otherwise, where neither the window manager nor the host has
// a way to do it, a box says so and nothing is asked; else the other programs' windows are
// asked to close one by one, and a window still open after kClosingTimeoutMs, or the user's
// Cancel, stops it all with a box naming the programs that have closed and those still open.
// Once all have gone, the window manager's own way is tried first, then the host's commands.
// Returns false whenever the session goes on.
bool EndSession(UINT returnCode, const SessionDesktop& desktop);

}  // namespace platform
