// The bar's defaults, its start-up and shut-down order, and the second copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include "platform/desktop_state.h"
#include "platform/host/dos_path.h"
#include "tests/unit/support/sim_fixture.h"

namespace {

using BarSpine = SimTest;

TEST_F(BarSpine, DefaultsWithoutSettingsFile) {
  PellagoBar& b = StartBar();
  EXPECT_EQ(b.Attr.X, 20);
  EXPECT_EQ(b.Attr.Y, 1);
  EXPECT_EQ(b.Attr.W, 238);
  EXPECT_EQ(b.Attr.H, 18);
  EXPECT_EQ(b.Attr.Style, WS_POPUP);
  // Tested as a single bit, as other extended styles may be set beside it.
  EXPECT_TRUE(b.Attr.ExStyle & WS_EX_TOPMOST);
  EXPECT_EQ(b.IsAlwaysOnTop, 1);
  EXPECT_EQ(b.IsNoisy, 0);
  EXPECT_EQ(b.NumVScreens, 3);
  EXPECT_EQ(b.numlists, 0);
  EXPECT_STREQ(b.TextFont, "Helv");
  EXPECT_EQ(b.FontSize, 12);
  EXPECT_STREQ(b.ViewerPgm, "write.exe");
  EXPECT_EQ(b.LaunchHideMin, 1);
  EXPECT_EQ(b.ViewHideMin, 1);
  EXPECT_EQ(b.PrintHideMin, 1);
  EXPECT_EQ(b.ControlHideMin, 0);
  EXPECT_EQ(b.VScreen, 1);
  // All list objects exist from the start, even with numlists at 0, so code may go through the
  // whole array without null checks. numlists tells how many are in use.
  for (LList* list : b.LaunchList) {
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->NumItems(), 0);
  }
  EXPECT_EQ(std::string(b.strCurDir), platform::ToDosPath(programDir.string()));
  EXPECT_EQ(std::string(b.strWinDir), platform::ToDosPath((programDir / "windows").string()));
  EXPECT_TRUE(sim.sounds.empty()) << "sound is off by default";
}

TEST_F(BarSpine, ProgramDirectoryWithSpacesKeepsItsSettingsBesideTheProgram) {
  // The two spaces in a row would reveal code that splits the path at blanks or squeezes them
  // together.
  std::filesystem::path apps = programDir / "My Apps" / "two  spaces";
  std::filesystem::create_directories(apps);
  sim.moduleFileName = (apps / "pellago").string();
  // The two files differ in one value, so the number read, 7 and not 5, proves which directory was
  // used.
  std::ofstream(programDir / "pellago.ini") << "[Settings]\nNumVScreens=5\n";  // another copy's
  std::ofstream(apps / "pellago.ini") << "[Settings]\nNumVScreens=7\n";

  PellagoBar& b = StartBar();
  EXPECT_EQ(std::string(b.strCurDir), platform::ToDosPath(apps.string()));
  EXPECT_EQ(b.NumVScreens, 7);
  b.IniSave();
  EXPECT_NE(ReadIni().find("NumVScreens=5"), std::string::npos) << "the other copy's file is kept";
}

TEST_F(BarSpine, WindowIsCreatedFromAttributesWithTimerAndDrops) {
  PellagoBar& b = StartBar();
  platform::sim::SimWindow* window = sim.Window(b.HWindow);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->own);
  EXPECT_TRUE(window->visible);
  EXPECT_TRUE(window->topmost);
  EXPECT_TRUE(window->acceptsFiles);
  EXPECT_EQ(window->title, "Pellago");
  EXPECT_EQ(window->rect.left, 20);
  EXPECT_EQ(window->rect.top, 1);
  EXPECT_EQ(window->rect.right - window->rect.left, 238);
  EXPECT_EQ(window->rect.bottom - window->rect.top, 18);
  auto timers = sim.Timers();
  ASSERT_EQ(timers.size(), 1u);
  // The timers are keyed by window and id, so first.second is the id.
  EXPECT_EQ(timers.begin()->first.second, kTimerId);
  EXPECT_EQ(sim.SecondTimers(), (std::set<std::pair<HWND, UINT>>{{b.HWindow, kTimerId}}))
      << "the clock ticks on the turn of each second";
}

TEST_F(BarSpine, StopFreesMenusTimerAndWindowsObjects) {
  StartBar();
  // Saved while the bar exists; after StopBar the bar can no longer be asked for it.
  HWND hwnd = bar->HWindow;
  StopBar();
  EXPECT_EQ(platform::state().menus.Size(), 0u) << "every popup is destroyed with MainMenu";
  EXPECT_TRUE(sim.Timers().empty());
  EXPECT_EQ(platform::state().gdiObjects.Size(), 0u);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(BarSpine, SecondCopyShowsMessageAndQuitsWithoutSetup) {
  // Must be set before StartBar, because the check for another copy is made during start-up.
  sim.anotherInstance = true;
  PellagoBar& b = StartBar();
  ASSERT_EQ(sim.boxes.size(), 1u);
  EXPECT_EQ(sim.boxes[0].text, "Can't Launch more than one copy");
  EXPECT_EQ(sim.boxes[0].caption, "Pellago");
  EXPECT_EQ(sim.boxes[0].style, MB_ICONHAND);
  EXPECT_EQ(sim.boxes[0].owner, 0);
  EXPECT_TRUE(sim.beeps.empty()) << "no beep while sound is off";
  // No timer, no logo and no file drops: the second copy has a window, but the rest of the setup
  // is skipped and a quit message is posted instead.
  EXPECT_TRUE(sim.Timers().empty());
  EXPECT_EQ(b.hLogo, 0);
  EXPECT_FALSE(sim.Window(b.HWindow)->acceptsFiles);
  EXPECT_TRUE(platform::state().quitPosted);
}

TEST_F(BarSpine, SecondCopyNeverShowsItsBar) {
  sim.anotherInstance = true;
  Pellago second(kAppName, 1, 1, "", SW_SHOWNORMAL);
  second.InitInstance();
  ASSERT_NE(second.MainWindow, nullptr);
  // The window is created and stays invisible, although the application was started with
  // SW_SHOWNORMAL. The message box is all the user gets to see.
  EXPECT_FALSE(sim.Window(second.MainWindow->HWindow)->visible);
  EXPECT_EQ(sim.boxes.size(), 1u);
}

TEST_F(BarSpine, WholeRunEndsWithStatusZeroAndSavesNothing) {
  // WinMain does not return until its message loop ends, so the close request has to come from
  // inside it. The step runs once the loop is idle, when the main window exists, and posts
  // WM_CLOSE for the loop to fetch like any other message.
  sim.idleSteps.push_back(
      [] { PostMessage(TApplication::Current()->MainWindow->HWindow, WM_CLOSE, 0, 0); });
  int status = WinMain(1, 0, const_cast<char*>(""), SW_SHOWNORMAL);
  EXPECT_EQ(status, 0);
  // Nothing was changed during the run, so closing must not create a settings file with the
  // defaults.
  EXPECT_FALSE(IniExists());
}

}  // namespace
