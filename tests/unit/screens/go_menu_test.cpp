// The Go menu: its items and ids, and switching to the window chosen from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/support/screens_fixture.h"

namespace {

using platform::sim::MenuEntry;
using Items = std::vector<std::string>;

// One item as "text=id", a separator as "-", a submenu as "[title: item item ...]".
std::string Describe(const MenuEntry& entry) {
  if (entry.flags & MF_SEPARATOR) return "-";
  if (!(entry.flags & MF_POPUP)) return entry.text + "=" + std::to_string(entry.id);
  std::string text = "[" + entry.text + ":";
  for (const MenuEntry& item : entry.popup) text += " " + Describe(item);
  return text + "]";
}

class GoMenu : public ScreensTest {
 protected:
  // Opens the Go menu and describes what stands below its four fixed items.
  Items OpenGo() {
    bar->Go();
    const std::vector<MenuEntry>& entries = sim.menus.back().items;
    Items fixed;
    for (std::size_t i = 0; i < 4 && i < entries.size(); ++i) fixed.push_back(Describe(entries[i]));
    EXPECT_EQ(fixed, (Items{"Launch Named Item...=18", "-", "Task List...=20", "-"}));
    Items below;
    for (std::size_t i = 4; i < entries.size(); ++i) below.push_back(Describe(entries[i]));
    return below;
  }
  // W1 (topmost), W2, W3 on screen 1, which is current; A1, A2 hidden on screen 2.
  void TwoScreens() {
    w = OpenOn(1, {"W1", "W2", "W3"});
    a = OpenOn(2, {"A1", "A2"});
    bar->SwitchToScreen(1);
  }
  std::vector<HWND> w, a;
};

TEST_F(GoMenu, TwoScreensExampleHasItsExactItemsAndIds) {
  TwoScreens();
  EXPECT_EQ(OpenGo(),
            (Items{"W2=22", "W3=23", "W1=21", "[Virtual Screen #2...: Switch to=52 - A1=24 A2=25]",
                   "-", "Consolidate Virtual Screens=19"}));
  const platform::sim::MenuRecord& shown = sim.menus.back();
  EXPECT_EQ(shown.menu, bar->GoMenu);
  EXPECT_EQ(shown.x, bar->Attr.X + 48);
  EXPECT_EQ(shown.y, bar->Attr.Y + 18);
  EXPECT_EQ(shown.owner, bar->HWindow);
}

TEST_F(GoMenu, WithNothingHiddenOnlyTheCurrentScreenIsListedAndNothingPilesUp) {
  EXPECT_EQ(OpenGo(), Items{});
  Open({"Solo"});
  EXPECT_EQ(OpenGo(), Items{"Solo=21"});
  Open({"Top"});
  EXPECT_EQ(OpenGo(), (Items{"Solo=22", "Top=21"}));
  EXPECT_EQ(OpenGo(), (Items{"Solo=22", "Top=21"}));
}

TEST_F(GoMenu, EmptyScreensAndTheCurrentOneGetNoSubmenu) {
  OpenOn(3, {"B1"});
  bar->SwitchToScreen(1);  // screen 1 is empty, screen 2 too
  EXPECT_EQ(OpenGo(), (Items{"[Virtual Screen #3...: Switch to=53 - B1=21]", "-",
                             "Consolidate Virtual Screens=19"}));
}

TEST_F(GoMenu, ChosenWindowIsActivatedOnItsScreenAndRestored) {
  TwoScreens();
  sim.Window(a[1])->iconic = true;  // as if minimized before screen 2 was left
  OpenGo();
  bar->SwitchTask(23 - 21);  // W3, on the current screen
  EXPECT_EQ(bar->VScreen, 1);
  EXPECT_EQ(sim.activations.back(), w[2]);

  bar->SwitchTask(25 - 21);  // A2, hidden on screen 2 and minimized
  EXPECT_EQ(bar->VScreen, 2);
  EXPECT_EQ(Shown(w), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(Visible(a[0]));
  EXPECT_EQ(sim.activations.back(), a[1]);
  EXPECT_EQ(GetActiveWindow(), a[1]);
  EXPECT_FALSE(sim.Window(a[1])->iconic);
  EXPECT_TRUE(Listed(2).empty());
}

TEST_F(GoMenu, SwitchToLeavesTheScreensTopmostWindowActive) {
  TwoScreens();
  OpenGo();
  sim.activations.clear();
  bar->SwitchToScreen(52 - 50);
  EXPECT_EQ(GetActiveWindow(), a[0]);
  EXPECT_TRUE(sim.activations.empty()) << "no particular window is chosen";
}

TEST_F(GoMenu, TitlesAreReadWhenTheMenuOpens) {
  TwoScreens();
  SetWindowText(a[0], "A1 renamed");
  EXPECT_EQ(OpenGo()[3], "[Virtual Screen #2...: Switch to=52 - A1 renamed=24 A2=25]");
}

TEST_F(GoMenu, WindowItemsSkipTheScreenIdsAndStopAfterTheSeventieth) {
  bar->NumVScreens = 9;
  // 20 windows C0 (topmost) to C19 on screen 1, 30 windows H0 to H29 hidden on screen 2 and 30
  // windows K0 to K29 hidden on screen 3.
  for (int i = 19; i >= 0; --i) sim.AddWindow("C" + std::to_string(i));
  bar->SwitchToScreen(2);
  std::vector<HWND> hidden(30);
  for (int i = 29; i >= 0; --i) hidden[i] = sim.AddWindow("H" + std::to_string(i));
  bar->SwitchToScreen(3);
  for (int i = 29; i >= 0; --i) sim.AddWindow("K" + std::to_string(i));
  bar->SwitchToScreen(1);

  auto entries = [](const char* name, int first, int last, int firstId) {
    std::string text;
    for (int i = first; i <= last; ++i) {
      text +=
          " " + std::string(name) + std::to_string(i) + "=" + std::to_string(firstId + i - first);
    }
    return text;
  };
  Items expected;
  for (int i = 1; i < 20; ++i)
    expected.push_back("C" + std::to_string(i) + "=" + std::to_string(21 + i));
  expected.push_back("C0=21");
  expected.push_back("[Virtual Screen #2...: Switch to=52 -" + entries("H", 0, 8, 41) +
                     entries("H", 9, 29, 60) + "]");
  expected.push_back("[Virtual Screen #3...: Switch to=53 -" + entries("K", 0, 19, 81) + "]");
  expected.push_back("-");
  expected.push_back("Consolidate Virtual Screens=19");
  EXPECT_EQ(OpenGo(), expected);

  bar->SwitchTask(29);  // id 60, the 30th place
  EXPECT_EQ(bar->VScreen, 2);
  EXPECT_EQ(GetActiveWindow(), hidden[9]);
}

TEST_F(GoMenu, WindowGoneBeforeTheChoiceIsPassedOver) {
  TwoScreens();
  OpenGo();
  sim.RemoveWindow(a[0]);
  sim.activations.clear();
  bar->SwitchTask(24 - 21);  // A1
  bar->SwitchTask(40);       // beyond every list
  EXPECT_EQ(bar->VScreen, 1);
  EXPECT_EQ(Shown(w), (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(sim.activations.empty());
  EXPECT_TRUE(sim.boxes.empty());
  // At the next opening the gone window is not listed and A2 keeps its id.
  EXPECT_EQ(OpenGo()[3], "[Virtual Screen #2...: Switch to=52 - A2=25]");
}

TEST_F(GoMenu, ScreensBeyondTheButtonsStillOfferConsolidation) {
  bar->NumVScreens = 5;
  OpenOn(5, {"Far"});
  bar->SwitchToScreen(1);
  bar->NumVScreens = 3;
  // The fixed items' last separator stands before it: never two in a row.
  EXPECT_EQ(OpenGo(), (Items{"Consolidate Virtual Screens=19"}));
  Open({"Here"});
  EXPECT_EQ(OpenGo(), (Items{"Here=21", "-", "Consolidate Virtual Screens=19"}));
}

}  // namespace
