// Every command id a menu can send, the fixed menus, and a menu choice reaching its command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/support/recording_bar.h"

namespace {

using Calls = std::vector<std::string>;
// The entry the recording bar logs for handing the activation back. In this table it stands first
// in each expected list, and a second time where the command also ends with it.
const std::string kHandBack = "SetLastActiveWindow";

class Commands : public RecordingBarTest {
 protected:
  // Delivers the message straight to the bar's window, then drains pending work so that anything
  // the command posted has happened before the expectations run. An lParam of 0 means a menu
  // choice; a nonzero low word marks a control's notification.
  void Command(WORD id, LPARAM lParam = 0) {
    platform::Deliver(rec->HWindow, WM_COMMAND, id, lParam);
    sim.RunPending();
  }
};

struct CommandCase {
  // Kept as an int so that ids beyond a signed 16-bit value can be written as negatives. Command
  // gets it cast to WORD, so -1 arrives as 65535 and -32768 as 32768.
  int id;
  Calls calls;  // between the activation handed back first and, where due, again at the end
  bool handBack;
  // When set, exactly one message box must appear; otherwise none may.
  bool invalid = false;
  // The codes with which the simulated desktop was asked to end the session, empty for commands
  // that leave it running.
  std::vector<UINT> sessionEnd = {};
};

TEST_F(Commands, EveryIdDoesWhatItsTableSays) {
  // The ranges are probed at their ends. Ids 21 to 49 give task id - 21 and 60 to 100 give task id
  // - 31, with screens 1 to 9 at 51 to 59 in between. From 101 on, the list is id / 100 - 1 and
  // the item id % 100: 2099 gives list 19, item 99. A multiple of 100 from 200 on names no item,
  // so it only hands the activation back.
  const CommandCase cases[] = {
      {0, {}, true, true},
      {-1, {}, true, true},
      {-32768, {}, true, true},
      {1, {"Exit"}, false},
      {2, {}, false, false, {0}},
      {3, {}, false, false, {0x42}},
      {4, {}, false, false, {0x43}},
      {5, {}, true, true},
      {9, {}, true, true},
      {10, {"Preferences"}, true},
      {11, {"LaunchLists"}, true},
      {12, {}, true, true},
      {13, {"Help"}, false},
      {14, {"About"}, true},
      {15, {}, true},
      {16, {}, true},
      {17, {}, true, true},
      {18, {"LaunchNamed"}, true},
      {19, {"ConsolidateVScreens"}, false},
      {20, {}, false},  // the task list program
      {21, {"SwitchTask 0"}, false},
      {49, {"SwitchTask 28"}, false},
      {50, {}, true},
      {51, {"SwitchToScreen 1"}, false},
      {59, {"SwitchToScreen 9"}, false},
      {60, {"SwitchTask 29"}, false},
      {100, {"SwitchTask 69"}, false},
      {101, {"Launch 0 1"}, false},
      {199, {"Launch 0 99"}, false},
      {200, {}, true},
      {203, {"Launch 1 3"}, false},
      {2000, {}, true},
      {2099, {"Launch 19 99"}, false},
      {2100, {}, true},
      {2101, {"Launch 20 1"}, false},  // Launch answers for a list that does not exist
      {32767, {"Launch 326 67"}, false},
  };
  RecordingBar& b = StartRecordingBar();
  // Only the count is raised, no lists are added; the launches are recorded rather than run, so
  // the items need not exist.
  b.numlists = kMaxLaunchLists;
  for (const CommandCase& c : cases) {
    SCOPED_TRACE("id " + std::to_string(c.id));
    // One bar serves all the cases, so each must start with empty records.
    b.calls.clear();
    sim.boxes.clear();
    sim.sessionEnds.clear();
    Command(static_cast<WORD>(c.id));
    Calls expected{kHandBack};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    if (c.handBack) expected.push_back(kHandBack);
    EXPECT_EQ(b.calls, expected);
    EXPECT_EQ(sim.sessionEnds, c.sessionEnd);
    // An assertion, because the checks below index the first box.
    ASSERT_EQ(sim.boxes.size(), c.invalid ? 1u : 0u);
    if (c.invalid) {
      EXPECT_EQ(sim.boxes[0].text, "Invalid Selection");
      EXPECT_EQ(sim.boxes[0].caption, "Pellago");
      EXPECT_EQ(sim.boxes[0].style, MB_ICONHAND);
      EXPECT_EQ(sim.boxes[0].owner, b.HWindow);
    }
  }
  EXPECT_TRUE(sim.beeps.empty()) << "no beep while sound is off";
}

TEST_F(Commands, LaunchIdOfAListNoLongerThereIsAnInvalidSelection) {
  // A stale menu after the lists were reloaded: Launch itself answers for the missing list.
  StartBar();
  AddLaunchList(*bar, "One", {"a"});
  // 201 means list 1, item 1, while the only list added is number 0. The plain bar is used here so
  // that the real Launch runs and shows the box.
  SendMessage(bar->HWindow, WM_COMMAND, 201, 0);
  ASSERT_EQ(sim.boxes.size(), 1u);
  EXPECT_EQ(sim.boxes[0].text, "Invalid Selection");
  EXPECT_TRUE(sim.processes.empty());
}

TEST_F(Commands, InvalidSelectionBeepsWhenSoundIsOn) {
  RecordingBar& b = StartRecordingBar();
  b.IsNoisy = 1;
  Command(12);
  Command(17);
  EXPECT_EQ(sim.beeps, (std::vector<UINT>{MB_ICONHAND, MB_ICONHAND}));
  EXPECT_EQ(sim.boxes.size(), 2u);
}

TEST_F(Commands, ControlNotificationIsNotACommand) {
  RecordingBar& b = StartRecordingBar();
  // Taken as commands, id 1 would record Exit and id 12 would show the error box. With 7 in the
  // low word of lParam, each message leaves just the opening hand-back.
  Command(1, MAKELONG(7, 0));
  Command(12, MAKELONG(7, 1));
  EXPECT_EQ(b.calls, (Calls{kHandBack, kHandBack}));
  EXPECT_TRUE(sim.boxes.empty());
}

struct FixedItem {
  UINT id;  // 0 for a separator
  const char* text;
};

TEST_F(Commands, FixedMenuItems) {
  RecordingBar& b = StartRecordingBar();
  struct Popup {
    HMENU menu;
    std::vector<FixedItem> items;
  };
  const Popup popups[] = {
      {b.StopMenu,
       {{1, "Exit Pellago"},
        {0, ""},
        {2, "Exit Windows"},
        {3, "Restart Windows"},
        {4, "Reboot system"}}},
      {b.ControlMenu,
       {{10, "Preferences..."},
        {11, "Launch Lists..."},
        {0, ""},
        {13, "Help"},
        {14, "About Pellago"},
        {0, ""}}},
      {b.GoMenu, {{18, "Launch Named Item..."}, {0, ""}, {20, "Task List..."}, {0, ""}}},
  };
  for (const Popup& popup : popups) {
    const platform::Menu* menu = platform::state().menus.Find(popup.menu);
    ASSERT_TRUE(menu);
    // The exact count also shows that nothing follows the separators that close the Control and Go
    // menus.
    ASSERT_EQ(menu->items.size(), popup.items.size());
    for (std::size_t i = 0; i < popup.items.size(); ++i) {
      SCOPED_TRACE(popup.items[i].text);
      const platform::MenuItem& item = menu->items[i];
      EXPECT_EQ(item.id, popup.items[i].id);
      EXPECT_EQ(item.text, popup.items[i].text);
      EXPECT_EQ(item.flags, popup.items[i].id ? MF_STRING : MF_SEPARATOR);
    }
  }
}

TEST_F(Commands, StopMenuOpensBelowItsButtonAndItsChoiceArrives) {
  RecordingBar& b = StartRecordingBar();
  b.Attr.X = 300;  // where a drag left the bar
  b.Attr.Y = 40;
  // The choices are queued before the presses, because the menu opens and takes its answer while
  // the press is handled. The first press gets 4, the second 1.
  sim.ChooseMenu(4);
  sim.ChooseMenu(1);
  sim.LeftDown(b.HWindow, 16, 9);
  sim.LeftDown(b.HWindow, 31, 9);
  ASSERT_EQ(sim.menus.size(), 2u);
  EXPECT_EQ(sim.menus[0].menu, b.StopMenu);
  EXPECT_EQ(sim.menus[0].owner, b.HWindow);
  // 300 + 16, the button's left edge, and below it 40 + 18, the bar's height. Only Attr was
  // changed above, so the place is reckoned from Attr.
  EXPECT_EQ(sim.menus[0].x, 316);
  EXPECT_EQ(sim.menus[0].y, 58);
  EXPECT_EQ(sim.sessionEnds, std::vector<UINT>{0x43}) << "Reboot system";
  EXPECT_EQ(b.calls.back(), "Exit");
}

}  // namespace
