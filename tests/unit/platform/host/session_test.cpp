// Leaving the session: which host commands are asked, and how their answer is taken. No test
// ever runs a real session or power command.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/session.h"
#include "platform/win16.h"
#include "tests/unit/support/sim_fixture.h"

namespace {

using platform::CommandLine;
using platform::SessionCommands;
using platform::SessionHost;

TEST(SessionCommands, EachCodeAsksItsHostCommands) {
  const CommandLine kTerminate = {"loginctl", "--no-ask-password", "terminate-session", "c7"};
  const CommandLine kOpenboxExit = {"openbox", "--exit"};
  const CommandLine kReboot = {"systemctl", "--no-ask-password", "reboot"};
  const struct {
    platform::SessionEnd end;
    SessionHost host;
    std::vector<CommandLine> commands;
  } kCases[] = {
      {platform::SessionEnd::kLogOut, {"c7", ""}, {kTerminate}},
      {platform::SessionEnd::kLogOut, {"c7", "Openbox"}, {kTerminate, kOpenboxExit}},
      {platform::SessionEnd::kLogOut, {"", "LXDE:openbox"}, {kOpenboxExit}},
      {platform::SessionEnd::kLogOut, {"", "GNOME"}, {}},  // nothing known that ends it: refused
      {platform::SessionEnd::kRestart, {"c7", ""}, {kTerminate}},
      {platform::SessionEnd::kReboot, {"c7", "Openbox"}, {kReboot}},
  };
  for (const auto& session : kCases) {
    SCOPED_TRACE(static_cast<int>(session.end));
    SCOPED_TRACE(session.host.desktop);
    EXPECT_EQ(SessionCommands(session.end, session.host), session.commands);
  }
}

TEST(SessionCommands, TheFirstCommandThatSucceedsEndsTheTries) {
  using platform::RunUntilAccepted;
  std::filesystem::path trace =
      std::filesystem::temp_directory_path() / ("pellago-session-" + std::to_string(getpid()));
  EXPECT_TRUE(RunUntilAccepted({{"false"}, {"true"}, {"touch", trace.string()}}));
  EXPECT_FALSE(std::filesystem::exists(trace)) << "nothing runs after the accepted command";
  EXPECT_FALSE(RunUntilAccepted({{"false"}, {"/nonexistent/pellago-session-command"}}));
  EXPECT_FALSE(RunUntilAccepted({}));
  EXPECT_FALSE(RunUntilAccepted({{}}));
}

TEST(SessionCommands, TheAnswerIsTakenAlsoWhileChildrenAreLeftToTheSystem) {
  auto previous = signal(SIGCHLD, SIG_IGN);
  bool accepted = platform::RunUntilAccepted({{"true"}});
  auto during = signal(SIGCHLD, previous);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(during, SIG_IGN) << "the program's own choice is restored";
}

using ExitWindowsCall = SimTest;

TEST_F(ExitWindowsCall, CarriesTheCodeInItsFirstArgument) {
  sim.sessionEndRefused = true;
  EXPECT_FALSE(ExitWindows(0, 0));
  EXPECT_FALSE(ExitWindows(EW_RESTARTWINDOWS, 0));
  EXPECT_FALSE(ExitWindows(EW_REBOOTSYSTEM, 0));
  EXPECT_EQ(sim.sessionEnds, (std::vector<UINT>{0, EW_RESTARTWINDOWS, EW_REBOOTSYSTEM}));
  sim.sessionEndRefused = false;
  EXPECT_TRUE(ExitWindows(EW_REBOOTSYSTEM, 0));
}

}  // namespace
