// Ending the session, restarting it and rebooting, by the host's standard commands.
//
// The session is ended through the login manager (loginctl terminate-session with the session's
// id), and under Openbox, whose session ends with the window manager, by openbox --exit. (Where a
// session manager runs, the session is ended through it instead: platform/session_end.h.)
// Restarting asks the running window manager to restart itself where it can (openbox
// --restart). The machine is rebooted with systemctl reboot. Nothing asks for a password: a request
// the host would only grant after asking is refused, and the bar stays.
#include "platform/host/session.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string_view>

extern char** environ;

namespace platform {

namespace {

bool Mentions(std::string names, std::string_view name) {
  std::transform(names.begin(), names.end(), names.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return names.find(name) != std::string::npos;
}

std::vector<CommandLine> EndSessionCommands(const SessionHost& host) {
  std::vector<CommandLine> commands;
  if (!host.sessionId.empty()) {
    commands.push_back({"loginctl", "--no-ask-password", "terminate-session", host.sessionId});
  }
  // Openbox ends the session it leads (openbox-session, or the last line of .xinitrc) when it
  // exits: known by the desktop's name or by the window manager that runs.
  if (Mentions(host.desktop, "openbox") || Mentions(host.windowManager, "openbox")) {
    commands.push_back({"openbox", "--exit"});
  }
  return commands;
}

// Runs one command and waits for it. The child's status is collected here even when the
// program otherwise leaves its children to the system.
bool RunAndWait(const CommandLine& command) {
  if (command.empty()) return false;
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  struct sigaction collected {};
  struct sigaction previous {};
  collected.sa_handler = SIG_DFL;
  sigemptyset(&collected.sa_mask);
  sigaction(SIGCHLD, &collected, &previous);
  pid_t child = 0;
  bool accepted = false;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    pid_t waited = 0;
    do {
      waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    accepted = waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  sigaction(SIGCHLD, &previous, nullptr);
  return accepted;
}

}  // namespace

SessionHost CurrentSessionHost() {
  const char* id = std::getenv("XDG_SESSION_ID");
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  return SessionHost{id ? id : "", desktop ? desktop : "", ""};
}

std::vector<CommandLine> SessionCommands(SessionEnd end, const SessionHost& host) {
  switch (end) {
    case SessionEnd::kReboot:
      return {{"systemctl", "--no-ask-password", "reboot"}};
    case SessionEnd::kRestart:
      if (Mentions(host.windowManager, "openbox")) return {{"openbox", "--restart"}};
      return {};
    case SessionEnd::kLogOut:
      break;
  }
  return EndSessionCommands(host);
}

bool RunUntilAccepted(const std::vector<CommandLine>& commands) {
  return std::any_of(commands.begin(), commands.end(), RunAndWait);
}

}  // namespace platform
