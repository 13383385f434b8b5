// Leaving the session: which host commands are asked, and how their answer is taken. No test
// ever runs a real session or power command.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/session.h"
#include "platform/session_end.h"
#include "platform/win16.h"
#include "tests/unit/support/sim_fixture.h"

namespace {

using platform::CommandLine;
using platform::SessionCommands;
using platform::SessionHost;

// Every row compares the whole list SessionCommands returns, so order and count both matter.
// RunUntilAccepted stops at the first command that succeeds: for session c7 on an Openbox desktop
// loginctl is therefore tried first, and openbox --exit runs only if that fails.
TEST(SessionCommands, EachCodeAsksItsHostCommands) {
  // The last argument is the id from the host's first string. Rows that leave it empty must yield
  // no loginctl command at all, not one with an empty id.
  const CommandLine kTerminate = {"loginctl", "--no-ask-password", "terminate-session", "c7"};
  const CommandLine kOpenboxExit = {"openbox", "--exit"};
  const CommandLine kReboot = {"systemctl", "--no-ask-password", "reboot"};
  const struct {
    platform::SessionEnd end;
    // The second string may be a colon-separated list, and letter case does not matter: "Openbox"
    // and "LXDE:openbox" both lead to openbox --exit. A restart goes by the third string alone, so
    // {"c7", "Openbox", ""} gives nothing to run while {"c7", "", "Openbox"} gives openbox
    // --restart.
    SessionHost host;
    std::vector<CommandLine> commands;
  } kCases[] = {
      {platform::SessionEnd::kLogOut, {"c7", "", ""}, {kTerminate}},
      {platform::SessionEnd::kLogOut, {"c7", "Openbox", ""}, {kTerminate, kOpenboxExit}},
      {platform::SessionEnd::kLogOut, {"", "LXDE:openbox", ""}, {kOpenboxExit}},
      // openbox started from .xinitrc names no desktop: the running window manager tells.
      {platform::SessionEnd::kLogOut, {"", "", "Openbox"}, {kOpenboxExit}},
      {platform::SessionEnd::kLogOut,
       {"", "GNOME", ""},
       {}},  // nothing known that ends it: refused
      // A restart is the window manager's: where it has none, there is nothing to run.
      {platform::SessionEnd::kRestart, {"c7", "", "Openbox"}, {{"openbox", "--restart"}}},
      {platform::SessionEnd::kRestart, {"c7", "Openbox", ""}, {}},
      {platform::SessionEnd::kRestart, {"c7", "", "Metacity"}, {}},
      {platform::SessionEnd::kReboot, {"c7", "Openbox", ""}, {kReboot}},
  };
  for (const auto& session : kCases) {
    // The cast gives the trace a plain number to print for the enum value.
    SCOPED_TRACE(static_cast<int>(session.end));
    SCOPED_TRACE(session.host.desktop);
    EXPECT_EQ(SessionCommands(session.end, session.host), session.commands);
  }
}

TEST(SessionCommands, TheFirstCommandThatSucceedsEndsTheTries) {
  using platform::RunUntilAccepted;
  // The process id in the name keeps test runs side by side from seeing each other's file. The
  // test never creates it: only the touch command below could.
  std::filesystem::path trace =
      std::filesystem::temp_directory_path() / ("pellago-session-" + std::to_string(getpid()));
  // false exits with a failure and is passed over, true is accepted, and touch would leave its
  // file behind if the tries went on past it.
  EXPECT_TRUE(RunUntilAccepted({{"false"}, {"true"}, {"touch", trace.string()}}));
  EXPECT_FALSE(std::filesystem::exists(trace)) << "nothing runs after the accepted command";
  // A program that cannot be started counts as a refusal, just like one that exits with a failure.
  EXPECT_FALSE(RunUntilAccepted({{"false"}, {"/nonexistent/pellago-session-command"}}));
  // With nothing to try, nothing was accepted. The same holds for a command line without even a
  // program name, in the next check.
  EXPECT_FALSE(RunUntilAccepted({}));
  EXPECT_FALSE(RunUntilAccepted({{}}));
}

// While SIGCHLD is ignored the system reaps children by itself and a wait for one finds no exit
// status. RunUntilAccepted has to get the status of its command all the same, or it would take a
// success for a refusal.
TEST(SessionCommands, TheAnswerIsTakenAlsoWhileChildrenAreLeftToTheSystem) {
  auto previous = signal(SIGCHLD, SIG_IGN);
  bool accepted = platform::RunUntilAccepted({{"true"}});
  // signal returns the handler in force until now, so this one call puts the test's former handler
  // back and tells what RunUntilAccepted left in place.
  auto during = signal(SIGCHLD, previous);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(during, SIG_IGN) << "the program's own choice is restored";
}

// Ending the session on a desktop whose programs close, or do not, as each case says.
TEST(EndSession, ProgramsAreAskedFirstAndAnyStillOpenStopsIt) {
  const CommandLine kTerminate = {"loginctl", "--no-ask-password", "terminate-session", "c7"};
  const SessionHost kLoggedIn = {"c7", "", ""};
  // A default ClosingPrograms, with no names in either list, stands for a desktop where nothing
  // stayed open, so the end may go on.
  const platform::ClosingPrograms kAllClosed;
  const struct {
    const char* name;
    // 0 is a plain log out. The other two codes ask for a reboot of the machine or a restart of
    // the window manager.
    UINT code;
    SessionHost host;
    // In braces: whether the user cancelled, the programs still open, and those already closed.
    // The flag picks "Cancelled." or "Programs did not close in time.", and the closed ones are
    // listed in the box only if there are some.
    platform::ClosingPrograms closing;
    bool accepted;  // what the host answers the commands
    // False in the rows "no session" and "no restart": with no way to carry out the end, it is
    // refused before any program is asked, so none closes for nothing.
    bool asked;     // the programs were asked to close
    std::vector<CommandLine> ran;
    // True only where a restart was asked for and accepted. A log out, a reboot or a refused
    // restart must leave the program as it is.
    bool restarted;
    const char* box;  // the start of the box shown, or null
    bool result;
  } kCases[] = {
      {"log out", 0, kLoggedIn, kAllClosed, true, true, {kTerminate}, false, nullptr, true},
      {"reboot",
       EW_REBOOTSYSTEM,
       kLoggedIn,
       kAllClosed,
       true,
       true,
       {{"systemctl", "--no-ask-password", "reboot"}},
       false,
       nullptr,
       true},
      {"restart",
       EW_RESTARTWINDOWS,
       {"c7", "", "Openbox"},
       kAllClosed,
       true,
       true,
       {{"openbox", "--restart"}},
       true,
       nullptr,
       true},
      {"no session",
       0,
       {"", "GNOME", ""},
       kAllClosed,
       true,
       false,
       {},
       false,
       "There is no session to end",
       false},
      {"no restart",
       EW_RESTARTWINDOWS,
       {"c7", "", "Metacity"},
       kAllClosed,
       true,
       false,
       {},
       false,
       "This desktop cannot be restarted",
       false},
      {"timed out",
       0,
       kLoggedIn,
       {false, {"notes.txt - Editor", "Mail"}, {}},
       true,
       true,
       {},
       false,
       "Programs did not close in time. These programs are still open:\n\nnotes.txt - "
       "Editor\nMail\n\nNothing was ended: the session goes on.",
       false},
      {"cancelled",
       EW_REBOOTSYSTEM,
       kLoggedIn,
       {true, {"xterm"}, {}},
       true,
       true,
       {},
       false,
       "Cancelled. These programs are still open:\n\nxterm\n\nNothing was ended: the session "
       "goes on.",
       false},
      {"some closed",
       0,
       kLoggedIn,
       {false, {"Mail"}, {"Shell", "Clock"}},
       true,
       true,
       {},
       false,
       "Programs did not close in time. These programs are still open:\n\nMail\n\nThese "
       "programs have closed:\n\nShell\nClock\n\nThe session goes on.",
       false},
      {"refused",
       0,
       kLoggedIn,
       kAllClosed,
       false,
       true,
       {kTerminate},
       false,
       "The session could not be ended.",
       false},
      {"restart refused",
       EW_RESTARTWINDOWS,
       {"", "", "Openbox"},
       kAllClosed,
       false,
       true,
       {{"openbox", "--restart"}},
       false,
       "The window manager could not be restarted.",
       false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Installed anew for each row, since the checks on sim.boxes count the boxes of this row
    // alone.
    platform::sim::SimDesktop& sim = platform::sim::Install();
    bool asked = false, restarted = false;
    // Stays empty if run is never called, which is what the rows stopped by an open program or a
    // missing way expect.
    std::vector<CommandLine> ran;
    platform::SessionDesktop desktop;
    desktop.host = c.host;
    desktop.closePrograms = [&](int timeoutMs) {
      // The time programs get to close is chosen by EndSession, not by the callback: 10000
      // milliseconds.
      EXPECT_EQ(timeoutMs, 10000);
      asked = true;
      return c.closing;
    };
    // The callback gets the whole list at once. Choosing among the commands is its own affair, and
    // EndSession sees a single yes or no.
    desktop.run = [&](const std::vector<CommandLine>& commands) {
      ran = commands;
      return c.accepted;
    };
    desktop.restartProgram = [&] { restarted = true; };

    EXPECT_EQ(platform::EndSession(c.code, desktop), c.result);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(ran, c.ran);
    EXPECT_EQ(restarted, c.restarted);
    if (c.box) {
      // ASSERT rather than EXPECT, because the next lines read boxes[0], which must exist.
      ASSERT_EQ(sim.boxes.size(), 1u);
      EXPECT_TRUE(sim.boxes[0].text.starts_with(c.box)) << sim.boxes[0].text;
      EXPECT_EQ(sim.boxes[0].caption, "Pellago");
    } else {
      EXPECT_TRUE(sim.boxes.empty());
    }
  }
}

// A window manager with an end and a restart of its own (sway's exit and reload): it is tried
// once the programs have gone, before the host's commands, and it alone is a way to end.
TEST(EndSession, TheWindowManagersOwnWayComesBeforeTheHostsCommands) {
  const CommandLine kTerminate = {"loginctl", "--no-ask-password", "terminate-session", "c7"};
  const struct {
    const char* name;
    UINT code;
    SessionHost host;
    // What the window manager's own way answers when it is run. After a refusal a log out falls
    // back to the host's commands, if there are any, but the refused reload with session c7 runs
    // none.
    bool wayAccepts;
    platform::ClosingPrograms closing;
    // False where a program is still open: the way ends the session at once, so it must not run
    // before the programs have gone.
    bool wayTried;
    std::vector<CommandLine> ran;
    bool restarted;
    const char* box;
    bool result;
  } kCases[] = {
      {"exit", 0, {"c7", "", ""}, true, {}, true, {}, false, nullptr, true},
      {"exit without a login session", 0, {"", "", ""}, true, {}, true, {}, false, nullptr, true},
      {"exit refused, the login manager",
       0,
       {"c7", "", ""},
       false,
       {},
       true,
       {kTerminate},
       false,
       nullptr,
       true},
      {"exit refused, nothing else",
       0,
       {"", "", ""},
       false,
       {},
       true,
       {},
       false,
       "The session could not be ended.",
       false},
      {"reload", EW_RESTARTWINDOWS, {"c7", "", ""}, true, {}, true, {}, true, nullptr, true},
      {"reload refused",
       EW_RESTARTWINDOWS,
       {"c7", "", ""},
       false,
       {},
       true,
       {},
       false,
       "The window manager could not be restarted.",
       false},
      {"a program still open",
       0,
       {"c7", "", ""},
       true,
       {false, {"Stubborn"}, {}},
       false,
       {},
       false,
       "Programs did not close in time.",
       false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    platform::sim::SimDesktop& sim = platform::sim::Install();
    bool wayTried = false, restarted = false, ranAny = false;
    std::vector<CommandLine> ran;
    platform::SessionDesktop desktop;
    desktop.host = c.host;
    // EndSession is handed a function to run later. wayTried is set inside that inner function, so
    // merely asking whether there is a way does not count as trying it.
    desktop.windowManagerWay = [&](platform::SessionEnd) -> std::function<bool()> {
      return [&] {
        wayTried = true;
        return c.wayAccepts;
      };
    };
    desktop.closePrograms = [&](int) { return c.closing; };
    desktop.run = [&](const std::vector<CommandLine>& commands) {
      ranAny = true;
      ran = commands;
      // The host's commands always succeed here, so a false result must come from the refused way
      // or from an open program.
      return true;
    };
    desktop.restartProgram = [&] { restarted = true; };

    EXPECT_EQ(platform::EndSession(c.code, desktop), c.result);
    EXPECT_EQ(wayTried, c.wayTried);
    EXPECT_EQ(ran, c.ran);
    // An empty ran could also mean that run was called with an empty list. This check rules that
    // out: run is called only when there is a command to give it.
    EXPECT_EQ(ranAny, !c.ran.empty());
    EXPECT_EQ(restarted, c.restarted);
    if (c.box) {
      ASSERT_EQ(sim.boxes.size(), 1u);
      EXPECT_TRUE(sim.boxes[0].text.starts_with(c.box)) << sim.boxes[0].text;
    } else {
      // The text after << is evaluated only when the check fails, that is when there is a box, so
      // boxes[0] is not read from an empty list.
      EXPECT_TRUE(sim.boxes.empty()) << sim.boxes[0].text;
    }
  }
}

using ExitWindowsCall = SimTest;

TEST_F(ExitWindowsCall, CarriesTheCodeInItsFirstArgument) {
  // A refused call still records its code, so all three codes can be collected without an end
  // being accepted.
  sim.sessionEndRefused = true;
  EXPECT_FALSE(ExitWindows(0, 0));
  EXPECT_FALSE(ExitWindows(EW_RESTARTWINDOWS, 0));
  EXPECT_FALSE(ExitWindows(EW_REBOOTSYSTEM, 0));
  // Compared before the accepted call below, so the list holds just the three refused codes in
  // call order.
  EXPECT_EQ(sim.sessionEnds, (std::vector<UINT>{0, EW_RESTARTWINDOWS, EW_REBOOTSYSTEM}));
  sim.sessionEndRefused = false;
  EXPECT_TRUE(ExitWindows(EW_REBOOTSYSTEM, 0));
}

// Where a session manager runs, it asks the programs itself: the bar asks none, and ends once
// the manager ends the session.
TEST(EndSession, ASessionManagerAsksTheProgramsAndAnyMayCancel) {
  using platform::ManagedEnd;
  const CommandLine kReboot = {"systemctl", "--no-ask-password", "reboot"};
  const struct {
    const char* name;
    UINT code;
    // With kEnding the manager has dealt with the programs, and what is left is the reboot
    // command, if any, and ending this program. kNoManager falls back to the path without a
    // manager: closePrograms, then loginctl.
    ManagedEnd managed;
    bool askedOneByOne;
    // For a log out under a manager nothing is run, as the manager ends the session itself. A
    // reboot still needs systemctl.
    std::vector<CommandLine> ran;
    // Set by endProgram, which is called only for kEnding. After a cancel or a wait given up the
    // session goes on, and this program with it.
    bool ended;
    const char* box;
    bool result;
  } kCases[] = {
      {"log out", 0, ManagedEnd::kEnding, false, {}, true, nullptr, true},
      {"reboot", EW_REBOOTSYSTEM, ManagedEnd::kEnding, false, {kReboot}, true, nullptr, true},
      {"cancelled",
       0,
       ManagedEnd::kCancelled,
       false,
       {},
       false,
       "A program cancelled the end of the session.\n\nThe session goes on.",
       false},
      {"not waited",
       EW_REBOOTSYSTEM,
       ManagedEnd::kNotWaited,
       false,
       {},
       false,
       "Pellago stopped waiting for the session manager",
       false},
      {"no manager after all",
       0,
       ManagedEnd::kNoManager,
       true,
       {{"loginctl", "--no-ask-password", "terminate-session", "c7"}},
       false,
       nullptr,
       true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    platform::sim::SimDesktop& sim = platform::sim::Install();
    bool asked = false, ended = false, managerAsked = false;
    std::vector<CommandLine> ran;
    platform::SessionDesktop desktop;
    desktop.host = {"c7", "", ""};
    desktop.endThroughManager = [&] {
      managerAsked = true;
      return c.managed;
    };
    desktop.closePrograms = [&](int) {
      asked = true;
      return platform::ClosingPrograms{};
    };
    desktop.run = [&](const std::vector<CommandLine>& commands) {
      ran = commands;
      return true;
    };
    desktop.restartProgram = [] {};
    desktop.endProgram = [&] { ended = true; };

    EXPECT_EQ(platform::EndSession(c.code, desktop), c.result);
    // Holds for every row, kNoManager too: that there is no manager is learnt from its answer.
    EXPECT_TRUE(managerAsked);
    EXPECT_EQ(asked, c.askedOneByOne);
    EXPECT_EQ(ran, c.ran);
    EXPECT_EQ(ended, c.ended);
    if (c.box) {
      ASSERT_EQ(sim.boxes.size(), 1u);
      EXPECT_TRUE(sim.boxes[0].text.starts_with(c.box)) << sim.boxes[0].text;
    } else {
      EXPECT_TRUE(sim.boxes.empty());
    }
  }

  // A restart is the window manager's own: the session manager is not asked.
  platform::sim::Install();
  platform::SessionDesktop desktop;
  desktop.host = {"c7", "", "Openbox"};
  bool managerAsked = false;
  desktop.endThroughManager = [&] {
    managerAsked = true;
    // The manager would agree if it were asked, so the restart's success alone proves little. The
    // flag checked at the end shows that it was passed by.
    return ManagedEnd::kEnding;
  };
  desktop.closePrograms = [](int) { return platform::ClosingPrograms{}; };
  desktop.run = [](const std::vector<CommandLine>&) { return true; };
  desktop.restartProgram = [] {};
  EXPECT_TRUE(platform::EndSession(EW_RESTARTWINDOWS, desktop));
  EXPECT_FALSE(managerAsked);
}

}  // namespace
