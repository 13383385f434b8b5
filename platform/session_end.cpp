/*
 * Ends, restarts or reboots the session by one of two routes. Leaving or rebooting is first
 * offered to the session manager, whose answer is final unless it is kNoManager; otherwise the
 * programs are closed first, and then the window manager's way and the host's commands are tried
 * in turn. endThroughManager and windowManagerWay may be empty; the other functions are called
 * unchecked, so the desktop must supply them.
 */
#include "platform/session_end.h"

#include <string>

#include "platform/win16.h"

namespace platform {

namespace {

constexpr const char* kCaption = "Pellago";

// Any code but the two named ones, 0 included, means logging out.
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

void AddTitles(std::string& text, const char* heading, const std::vector<std::string>& titles) {
  if (titles.empty()) return;
  text += heading;
  text += "\n";
  for (const std::string& title : titles) text += "\n" + title;
  text += "\n";
}

std::string StoppedText(const ClosingPrograms& closing) {
  std::string text = closing.cancelled ? "Cancelled." : "Programs did not close in time.";
  AddTitles(text, " These programs are still open:", closing.stillOpen);
  if (closing.closed.empty()) return text + "\nNothing was ended: the session goes on.";
  AddTitles(text, "\nThese programs have closed:", closing.closed);
  return text + "\nThe session goes on.";
}

bool EndManaged(SessionEnd end, ManagedEnd managed, const SessionDesktop& desktop) {
  if (managed == ManagedEnd::kCancelled) {
    Tell("A program cancelled the end of the session.\n\nThe session goes on.");
    return false;
  }
  if (managed == ManagedEnd::kNotWaited) {
    Tell(
        "Pellago stopped waiting for the session manager, which ends the session once every "
        "program has agreed.");
    return false;
  }
  // The reboot command goes out before endProgram. If it is refused the user is told, but the
  // session manager is ending the session all the same, so the program still ends and the answer
  // is true.
  if (end == SessionEnd::kReboot && !desktop.run(SessionCommands(end, desktop.host))) {
    Tell(RefusedText(end));
  }
  desktop.endProgram();
  return true;
}

}  // namespace

bool EndSession(UINT returnCode, const SessionDesktop& desktop) {
  SessionEnd end = EndOf(returnCode);
  if (end != SessionEnd::kRestart && desktop.endThroughManager) {
    ManagedEnd managed = desktop.endThroughManager();
    if (managed != ManagedEnd::kNoManager) return EndManaged(end, managed, desktop);
  }
  std::function<bool()> managerWay;
  if (desktop.windowManagerWay) managerWay = desktop.windowManagerWay(end);
  // Both ways are looked up before any program is asked to close, so that no windows are lost for
  // an end that cannot happen.
  std::vector<CommandLine> commands = SessionCommands(end, desktop.host);
  if (!managerWay && commands.empty()) {
    Tell(NoWayText(end));
    return false;
  }
  ClosingPrograms closing = desktop.closePrograms(kClosingTimeoutMs);
  if (closing.cancelled || !closing.stillOpen.empty()) {
    Tell(StoppedText(closing));
    return false;
  }
  bool done = managerWay && managerWay();
  // The host's commands also serve when the window manager had a way but it failed.
  if (!done && !commands.empty()) done = desktop.run(commands);
  if (!done) {
    Tell(RefusedText(end));
    return false;
  }
  // Only a restart has a step left for the program here; the other ends return true without
  // calling endProgram.
  if (end == SessionEnd::kRestart) desktop.restartProgram();
  return true;
}

}  // namespace platform
