// Virtual screens on the desktop's own desktops: screen n is desktop n - 1, the bar asks for
// switches and moves and follows the switches made elsewhere; no window is hidden or shown.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/unit/support/screens_fixture.h"

namespace {

using platform::kEveryDesktop;
using platform::sim::MenuEntry;
using Handles = std::vector<HWND>;

// A simulated manager keeps the desktops and records what the bar asks of it in countAsks,
// switches and moves. Tests read these lists to tell the bar's own requests from changes made
// directly on the simulation.
class DesktopScreens : public ScreensTest {
 protected:
  // The manager must be in place before the bar starts, because the bar adopts its state then. Two
  // desktops are fewer than the bar's three screens, and the second is current, so both the
  // request for more and the taking over of the current one can be seen.
  void SetUp() override {
    desktops = &sim.KeepDesktops(2);
    desktops->current = 1;
    StartBar();
  }
  // Opens windows on a desktop; the first one named ends topmost.
  Handles OpenOnDesktop(long desktop, std::initializer_list<const char*> titles) {
    Handles opened = Open(titles);
    // The desktop is set on the simulated window directly, so it does not appear among the moves
    // the bar asked for.
    for (HWND hwnd : opened) sim.Window(hwnd)->desktop = desktop;
    return opened;
  }
  // The titles the Go menu lists below its fixed items, a submenu as "[title: items]".
  std::vector<std::string> OpenGo() {
    bar->Go();
    std::vector<std::string> below;
    const std::vector<MenuEntry>& items = sim.menus.back().items;
    // The first four entries are the fixed items and are skipped.
    for (std::size_t i = 4; i < items.size(); ++i) {
      std::string text = items[i].flags & MF_SEPARATOR ? "-" : items[i].text;
      if (items[i].flags & MF_POPUP) {
        text = "[" + text + ":";
        for (const MenuEntry& item : items[i].popup) {
          text += " " + (item.flags & MF_SEPARATOR ? std::string("-") : item.text);
        }
        text += "]";
      }
      below.push_back(text);
    }
    return below;
  }
  std::vector<bool> AllShown(const Handles& windows) {
    return std::vector<bool>(windows.size(), true);
  }

  // Points into the simulation, which owns the object; fetch it again after another KeepDesktops.
  platform::sim::SimDesktops* desktops = nullptr;
};

TEST_F(DesktopScreens, AtStartTheBarAsksForADesktopPerScreenAndTakesTheCurrentOne) {
  EXPECT_EQ(desktops->countAsks, std::vector<int>{3});
  EXPECT_EQ(desktops->count, 3);
  // Screens count from 1 and desktops from 0, so current desktop 1 is screen 2.
  EXPECT_EQ(bar->VScreen, 2);
}

TEST_F(DesktopScreens, AScreenButtonSwitchesTheDesktopAndHidesNothing) {
  Handles here = OpenOnDesktop(1, {"H1", "H2"});
  Handles there = OpenOnDesktop(0, {"T1", "T2"});
  HWND sticky = OpenOnDesktop(kEveryDesktop, {"Sticky"})[0];
  bar->SwitchToScreen(1);
  EXPECT_EQ(desktops->switches, std::vector<int>{0});
  EXPECT_EQ(bar->VScreen, 1);
  EXPECT_TRUE(bar->TaskList[1].NumItems() == 0) << "the current screen is not tracked";
  sim.RunPending();
  // The screen left holds its desktop's windows, topmost first; sticky ones are on every one.
  EXPECT_EQ(Listed(2), here);
  EXPECT_EQ(Shown(here), AllShown(here));
  EXPECT_EQ(Shown(there), AllShown(there));
  EXPECT_TRUE(desktops->moves.empty());
  // The topmost window of the screen entered gets the activation back.
  bar->SetLastActiveWindow();
  // Sticky was opened last and so stands above T1 and T2; being on every desktop, it is a
  // candidate here too.
  EXPECT_EQ(GetActiveWindow(), sticky);
}

TEST_F(DesktopScreens, ASwitchMadeElsewhereMovesTheCurrentScreen) {
  struct Case {
    int desktop;
    int screen;  // 0: a desktop past the bar's nine screens, no button is current
  };
  OpenOnDesktop(0, {"First"});
  for (Case c : {Case{2, 3}, Case{0, 1}, Case{11, 0}, Case{1, 2}}) {
    SCOPED_TRACE(c.desktop);
    desktops->SwitchElsewhere(c.desktop);
    sim.RunPending();
    EXPECT_EQ(bar->VScreen, c.screen);
    // First stands on desktop 0, so list 1 holds it except while screen 1 is current, whose
    // windows are not tracked. It also stays listed when no button is current.
    EXPECT_EQ(bar->TaskList[1].NumItems(), c.screen == 1 ? 0 : 1);
  }
  // Following a switch must not make the bar ask for one itself.
  EXPECT_TRUE(desktops->switches.empty());
}

TEST_F(DesktopScreens, GoMenuListsEachScreensWindowsAndSwitchesToTheOneChosen) {
  OpenOnDesktop(1, {"Here"});
  // Handles come back in the order of the titles, so index 1 is Away2.
  HWND chosen = OpenOnDesktop(0, {"Away1", "Away2"})[1];
  sim.Window(chosen)->iconic = true;
  OpenOnDesktop(kEveryDesktop, {"Sticky"});
  OpenOnDesktop(2, {"Third"});
  EXPECT_EQ(OpenGo(),
            (std::vector<std::string>{
                "Here", "Sticky", "[Virtual Screen #1...: Switch to - Away1 Away2]",
                "[Virtual Screen #3...: Switch to - Third]", "-", "Consolidate Virtual Screens"}));
  // Ids: Sticky 21, Here 22, Away1 23, Away2 24.
  bar->SwitchTask(3);
  // SwitchTask takes the menu id less 21, so 3 stands for id 24, Away2 on desktop 0.
  EXPECT_EQ(desktops->switches, std::vector<int>{0});
  EXPECT_EQ(bar->VScreen, 1);
  EXPECT_EQ(GetActiveWindow(), chosen);
  EXPECT_FALSE(sim.Window(chosen)->iconic) << "a minimized window is restored";
}

TEST_F(DesktopScreens, ConsolidateBringsEveryWindowToTheFirstDesktopButStickyOnes) {
  Handles second = OpenOnDesktop(1, {"S1"});
  Handles third = OpenOnDesktop(2, {"T1", "T2"});
  // Desktop 12 lies past the bar's nine screens, yet its window must be brought back as well.
  HWND far = OpenOnDesktop(12, {"Far"})[0];
  HWND untitled = OpenOnDesktop(2, {""})[0];
  OpenOnDesktop(kEveryDesktop, {"Sticky"});
  bar->ConsolidateVScreens();
  EXPECT_EQ(desktops->switches, std::vector<int>{0});
  std::vector<std::pair<HWND, int>> moved;
  // Later groups stand above earlier ones, and within a group the first title is on top. That
  // gives untitled, Far, T1, T2, S1; Sticky is on top of them all but is not moved.
  for (HWND hwnd : {untitled, far, third[0], third[1], second[0]}) moved.emplace_back(hwnd, 0);
  EXPECT_EQ(desktops->moves, moved) << "every window, titled or not, from the top";
  EXPECT_EQ(bar->VScreen, 1);
  sim.RunPending();
  for (int screen = 0; screen < kTaskLists; ++screen) {
    if (screen != 0) {
      EXPECT_EQ(bar->TaskList[screen].NumItems(), 0) << screen;
    }
  }
}

TEST_F(DesktopScreens, ExitWarnsOfWindowsOnOtherDesktopsAndConsolidatesOnOk) {
  HWND away = OpenOnDesktop(2, {"Away"})[0];
  // The answer must be queued before Exit, which shows the box and acts on the reply in the same
  // call. Cancel leaves the windows and the bar as they were.
  sim.AnswerBox(IDCANCEL);
  bar->Exit();
  ASSERT_EQ(sim.boxes.size(), 1u);
  EXPECT_EQ(sim.boxes[0].text,
            "You have Virtual Screens open.\nAll screens will be consolidated.\n"
            "Press OK to exit anyway.");
  EXPECT_TRUE(desktops->moves.empty());
  EXPECT_TRUE(IsWindow(bar->HWindow));

  sim.AnswerBox(IDOK);
  bar->Exit();
  EXPECT_EQ(desktops->moves, (std::vector<std::pair<HWND, int>>{{away, 0}}));
  EXPECT_EQ(desktops->current, 0);
  EXPECT_FALSE(IsWindow(bar->HWindow));
}

TEST_F(DesktopScreens, ExitWithEveryWindowOnTheCurrentDesktopDoesNotWarn) {
  OpenOnDesktop(1, {"Here"});
  // A window on every desktop is also on the current one, so it gives no reason to warn.
  OpenOnDesktop(kEveryDesktop, {"Sticky"});
  bar->Exit();
  EXPECT_TRUE(sim.boxes.empty());
  EXPECT_TRUE(desktops->switches.empty());
}

TEST_F(DesktopScreens, AButtonWhoseDesktopIsMissingAsksForItFirst) {
  desktops->count = 2;  // wmctrl -n 2 meanwhile
  // Forgets the request made at the start, so that only what the buttons ask for is left.
  desktops->countAsks.clear();
  bar->SwitchToScreen(3);
  EXPECT_EQ(desktops->countAsks, std::vector<int>{3});
  EXPECT_EQ(desktops->current, 2);
  // Enough desktops: none asked for.
  bar->SwitchToScreen(1);
  // The list still holds the single earlier request.
  EXPECT_EQ(desktops->countAsks, std::vector<int>{3});
}

// The count given back is the larger of the manager's own two and what the windows left in place
// need. A window staying on desktop 3 needs four; one consolidated to desktop 0 needs no more than
// the two. A sticky window needs none in particular, so even with desktop 2 current the count goes
// back to two.
TEST_F(DesktopScreens, ExitGivesBackTheDesktopsTheManagerHadNeverFewerThanInUse) {
  struct Case {
    const char* what;
    long windowDesktop;  // where the one window stands
    int current;
    int given;
  };
  for (Case c :
       {Case{"consolidated first", 3, 0, 2}, Case{"all on the current one", 3, 3, 4},
        Case{"on the first two", 1, 0, 2}, Case{"on every desktop", kEveryDesktop, 2, 2}}) {
    SCOPED_TRACE(c.what);
    // The two desktops here are the manager's own count, which the bar meets at its start. The
    // five set afterwards stand for the number in use later and make desktop 3 exist.
    sim.KeepDesktops(2);
    desktops = sim.desktops();
    StartBar();
    desktops->count = 5;
    desktops->current = c.current;
    HWND window = OpenOnDesktop(c.windowDesktop, {"W"})[0];
    sim.RunPending();
    sim.AnswerBox(IDOK);
    desktops->countAsks.clear();
    bar->Exit();
    ASSERT_FALSE(desktops->countAsks.empty());
    // Only the last request matters, as it is the one that stays in force.
    EXPECT_EQ(desktops->countAsks.back(), c.given);
    sim.RemoveWindow(window);
  }
}

TEST_F(DesktopScreens, LoweringTheScreensLowersTheDesktopsTowardTheManagersOwn) {
  bar->NumVScreens = 6;
  bar->FollowDesktops();
  EXPECT_EQ(desktops->count, 6);
  OpenOnDesktop(3, {"On the fourth"});
  // Four screens bring six desktops down to four. Two screens would allow fewer, but the window on
  // desktop 3 needs four, so the count stays.
  for (auto [screens, count] : {std::pair{4, 4}, std::pair{2, 4}}) {
    bar->NumVScreens = static_cast<int16_t>(screens);
    bar->FollowDesktops();
    EXPECT_EQ(desktops->count, count) << screens << " screens";
  }
}

TEST_F(DesktopScreens, ASignalEndsTheBarAndLeavesEveryWindowOnItsDesktop) {
  OpenOnDesktop(2, {"Away"});
  sim.RunPending();
  // The handle is read first because the window is gone once the message has been handled.
  HWND hwnd = bar->HWindow;
  // Unlike Exit, the end of the session neither consolidates nor switches, so the windows stay
  // where the user had them.
  SendMessage(hwnd, WM_ENDSESSION, TRUE, 0);
  EXPECT_TRUE(desktops->moves.empty());
  EXPECT_TRUE(desktops->switches.empty());
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(DesktopScreens, TheActivationGoesToAWindowOfTheCurrentDesktopOnly) {
  HWND sticky = OpenOnDesktop(kEveryDesktop, {"Sticky"})[0];
  // Left is opened last and stands above Sticky, so picking simply the topmost window would choose
  // the wrong one.
  OpenOnDesktop(1, {"Left"});
  // A switch to the first desktop asked for and not carried out yet: the windows left still
  // look shown, and activating one would switch back.
  desktops->answeredCurrent = 0;
  bar->SetLastActiveWindow();
  EXPECT_EQ(GetActiveWindow(), sticky);
}

}  // namespace
