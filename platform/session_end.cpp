#include "platform/session_end.h"

#include <string>

#include "platform/win16.h"

namespace platform {

namespace {

constexpr const char* kCaption = "Pellago";

SessionEnd EndOf(UINT returnCode) {
  if (returnCode == EW_REBOOTSYSTEM) return SessionEnd::kReboot;
  if (returnCode == EW_RESTARTWINDOWS) return SessionEnd::kRestart;
  return SessionEnd::kLogOut;
}

// What is said when the host has no command for it.
const char* NoWayText(SessionEnd end) {
  if (end == SessionEnd::kRestart) {
    return "This desktop cannot be restarted: its window manager has no restart Pellago knows.";
  }
  if (end == SessionEnd::kReboot) return "This system has no reboot command Pellago knows.";
  return "There is no session to end: no login session and no session manager Pellago knows.";
}

const char* RefusedText(SessionEnd end) {
  if (end == SessionEnd::kRestart) return "The window manager could not be restarted.";
  if (end == SessionEnd::kReboot) return "The system refused to reboot.";
  return "The session could not be ended.";
}

void Tell(const std::string& text) {
  MessageBox(0, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}

std::string StillOpenText(const ClosingPrograms& closing) {
  std::string text = closing.cancelled ? "Cancelled." : "Programs did not close in time.";
  if (!closing.stillOpen.empty()) {
    text += " These programs are still open:\n";
    for (const std::string& title : closing.stillOpen) text += "\n" + title;
    text += "\n";
  }
  return text + "\nNothing was ended.";
}

}  // namespace

bool EndSession(UINT returnCode, const SessionDesktop& desktop) {
  SessionEnd end = EndOf(returnCode);
  std::vector<CommandLine> commands = SessionCommands(end, desktop.host);
  if (commands.empty()) {
    Tell(NoWayText(end));
    return false;
  }
  ClosingPrograms closing = desktop.closePrograms(kClosingTimeoutMs);
  if (closing.cancelled || !closing.stillOpen.empty()) {
    Tell(StillOpenText(closing));
    return false;
  }
  if (!desktop.run(commands)) {
    Tell(RefusedText(end));
    return false;
  }
  if (end == SessionEnd::kRestart) desktop.restartProgram();
  return true;
}

}  // namespace platform
