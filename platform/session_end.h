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
  std::function<ClosingPrograms(int timeoutMs)> closePrograms;
  // Runs the commands in turn until one is accepted (RunUntilAccepted).
  std::function<bool(const std::vector<CommandLine>&)> run;
  std::function<void()> restartProgram;
};

// returnCode as ExitWindows takes it: 0 ends the session, EW_RESTARTWINDOWS restarts the
// desktop (the window manager restarts itself and the program starts again), EW_REBOOTSYSTEM
// reboots. Where the host has no way to do it, a box says so and nothing is asked. Otherwise the
// other programs' windows are asked to close; a window still open after kClosingTimeoutMs, or
// the user's Cancel, stops it all with a box naming the programs still open. Returns false
// whenever the session goes on.
bool EndSession(UINT returnCode, const SessionDesktop& desktop);

}  // namespace platform
