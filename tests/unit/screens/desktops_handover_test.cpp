// Window managers that come and go while the bar runs: the windows of the manager's other
// desktops become the bar's hidden screens when it goes, and the windows the bar hid go onto
// the desktops of one that comes. Nothing is lost and nothing is suddenly shown.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/unit/support/screens_fixture.h"

namespace {

using platform::kEveryDesktop;
using Handles = std::vector<HWND>;
using Flags = std::vector<bool>;

class ManagersComeAndGo : public ScreensTest {
 protected:
  Handles OpenOnDesktop(long desktop, std::initializer_list<const char*> titles) {
    Handles opened = Open(titles);
    for (HWND hwnd : opened) sim.Window(hwnd)->desktop = desktop;
    return opened;
  }
  void StartUnderManager(int count, int current) {
    sim.KeepDesktops(count).current = current;
    StartBar();
  }
};

TEST_F(ManagersComeAndGo, WhenTheManagerGoesItsOtherDesktopsBecomeHiddenScreens) {
  StartUnderManager(4, 1);
  Handles here = OpenOnDesktop(1, {"H1", "H2"});
  Handles first = OpenOnDesktop(0, {"F1"});
  Handles third = OpenOnDesktop(2, {"T1", "T2"});
  HWND sticky = OpenOnDesktop(kEveryDesktop, {"Sticky"})[0];
  HWND far = OpenOnDesktop(12, {"Far"})[0];
  HWND untitled = OpenOnDesktop(2, {""})[0];
  sim.RunPending();

  sim.DropDesktops();  // the X server maps what the manager held: all of it shows
  sim.RunPending();
  EXPECT_EQ(bar->VScreen, 2);
  EXPECT_EQ(Shown(here), (Flags{true, true}));
  EXPECT_EQ(Shown(first), Flags{false});
  EXPECT_EQ(Shown(third), (Flags{false, false}));
  EXPECT_TRUE(Visible(sticky)) << "on every desktop, so on the current one";
  EXPECT_TRUE(Visible(far)) << "past the buttons: kept in sight, not lost";
  EXPECT_TRUE(Visible(untitled)) << "untitled windows stand on every screen the bar makes";
  EXPECT_EQ(Listed(1), first);
  EXPECT_EQ(Listed(3), third);

  // From now on the bar's own screens.
  bar->SwitchToScreen(3);
  EXPECT_EQ(Shown(third), (Flags{true, true}));
  EXPECT_EQ(Shown(here), (Flags{false, false}));
  bar->ConsolidateVScreens();
  EXPECT_EQ(Shown(first), Flags{true});
}

TEST_F(ManagersComeAndGo, ASwitchTheManagerDidNotMakeIsMadeByTheBar) {
  StartUnderManager(3, 0);
  Handles first = OpenOnDesktop(0, {"F1"});
  Handles second = OpenOnDesktop(1, {"S1"});
  sim.RunPending();
  sim.desktops()->refuseSwitches = true;
  bar->SwitchToScreen(2);
  sim.RunPending();
  EXPECT_EQ(Shown(first), Flags{true}) << "the manager has not switched";

  // The desktop noticed: it answers where the manager stands, and gives the screens to the
  // bar.
  sim.desktops()->answeredCurrent.reset();
  sim.DropDesktops();
  sim.RunPending();
  EXPECT_EQ(bar->VScreen, 2);
  EXPECT_EQ(Shown(second), Flags{true});
  EXPECT_EQ(Shown(first), Flags{false});
  EXPECT_EQ(Listed(1), first);
}

TEST_F(ManagersComeAndGo, AManagerThatArrivesTakesTheHiddenWindowsOntoItsDesktops) {
  StartBar();
  Handles first = OpenOn(1, {"F1", "F2"});
  Handles third = OpenOn(3, {"T1"});
  Handles second = OpenOn(2, {"S1"});
  ASSERT_EQ(Shown(first), (Flags{false, false}));

  platform::sim::SimDesktops& desktops = sim.KeepDesktops(2);
  for (HWND hwnd : sim.ZOrder()) sim.Window(hwnd)->desktop = 0;  // where it takes them
  sim.RunPending();
  EXPECT_GE(desktops.count, 3) << "a desktop per screen";
  EXPECT_EQ(desktops.current, 1) << "the current screen stays current";
  EXPECT_EQ(sim.Window(second[0])->desktop, 1);
  EXPECT_EQ(sim.Window(first[0])->desktop, 0);
  EXPECT_EQ(sim.Window(first[1])->desktop, 0);
  EXPECT_EQ(sim.Window(third[0])->desktop, 2);
  for (HWND hwnd : {first[0], first[1], third[0], second[0]}) {
    EXPECT_TRUE(sim.Window(hwnd)->visible) << "shown, on its own desktop";
  }
  EXPECT_FALSE(desktops.OnCurrent(first[0]));
  EXPECT_TRUE(desktops.OnCurrent(second[0]));
  // The Go menu lists them from the manager's desktops now.
  bar->GetTaskList(0);
  EXPECT_EQ(Listed(1), first);
  EXPECT_EQ(Listed(3), third);
}

TEST_F(ManagersComeAndGo, AManagerThatArrivesWithNothingHiddenKeepsItsOwnCurrentDesktop) {
  StartBar();
  bar->SwitchToScreen(2);
  Handles shown = Open({"A"});
  platform::sim::SimDesktops& desktops = sim.KeepDesktops(4);
  sim.RunPending();
  EXPECT_TRUE(desktops.moves.empty());
  EXPECT_EQ(bar->VScreen, 1);
  EXPECT_EQ(Shown(shown), Flags{true});
}

}  // namespace
