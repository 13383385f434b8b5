// Leaving the desktop session through the host's own session and power commands.
#pragma once

#include <string>
#include <vector>

namespace platform {

using CommandLine = std::vector<std::string>;

// What the host tells about the session the program runs in.
struct SessionHost {
  std::string sessionId;      // the login manager's session id ($XDG_SESSION_ID), may be empty
  std::string desktop;        // the desktop's names ($XDG_CURRENT_DESKTOP), may be empty
  std::string windowManager;  // the running window manager's name (_NET_WM_NAME), may be empty
};

// The session id and the desktop's names; the window manager is the desktop's to tell.
SessionHost CurrentSessionHost();

// How the session is to end.
enum class SessionEnd { kLogOut, kRestart, kReboot };

// The commands that end the session, restart it (the window manager restarts itself in place,
// keeping its windows) or reboot the machine, in the order they are tried; none when the host
// has no way to do it.
std::vector<CommandLine> SessionCommands(SessionEnd end, const SessionHost& host);

// Runs each command as an argument vector found on PATH, never through a shell, and waits for
// it; stops at the first that exits with status 0. False when none did or none could start.
bool RunUntilAccepted(const std::vector<CommandLine>& commands);

}  // namespace platform
