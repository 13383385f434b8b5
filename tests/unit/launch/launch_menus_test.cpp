// The launch lists' popup menus, their command ids, the launch buttons and Launch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/launch_item.h"
#include "platform/desktop_state.h"
#include "platform/host/dos_path.h"
#include "shell/bar_layout.h"
#include "tests/unit/support/host_files.h"
#include "tests/unit/support/launch_lists.h"
#include "tests/unit/support/sim_fixture.h"

namespace {

// Snapshot of one menu item holding just what the tests compare. The defaulted == covers all three
// fields, so a whole popup can be checked against an expected vector in one assertion.
struct Entry {
  UINT id;
  std::string text;
  bool separator;
  bool operator==(const Entry&) const = default;
};

// gtest calls this when a comparison fails, so a wrong menu is printed as readable entries such as
// {201, "A"} instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Entry& entry) {
  return out << "{" << entry.id << ", \"" << entry.text << "\"" << (entry.separator ? ", sep" : "")
             << "}";
}

// An unknown handle yields an empty vector, the same as a popup without items. A test that means
// "there is no popup" therefore has to compare the handle itself with 0.
std::vector<Entry> EntriesOf(HMENU menu) {
  std::vector<Entry> entries;
  const platform::Menu* found = platform::state().menus.Find(menu);
  if (!found) return entries;
  for (const platform::MenuItem& item : found->items) {
    entries.push_back({item.id, item.text, (item.flags & MF_SEPARATOR) != 0});
  }
  return entries;
}

// How many times popup stands in the bar's hidden menu, and under which title.
int Attachments(const PellagoBar& bar, HMENU popup, std::string* title = nullptr) {
  // Counts on after the first match, so a popup attached twice gives 2. With no match the title is
  // left as the caller set it; with several it is that of the last.
  int count = 0;
  for (const platform::MenuItem& item : platform::state().menus.Find(bar.MainMenu)->items) {
    if (item.popup == popup) {
      ++count;
      if (title) *title = item.text;
    }
  }
  return count;
}

class LaunchMenus : public SimTest {
 protected:
  // win.ini and the program are written before StartBar, so the bar finds both in place from its
  // first moment.
  void SetUp() override {
    WriteText(programDir / "windows" / "win.ini", "[windows]\nPrograms=com exe bat pif\n");
    WriteProgram(programDir / "windows" / "tool.exe", "#!/bin/sh\n");
    tool = platform::ToDosPath((programDir / "windows" / "tool.exe").string());
    StartBar();
  }
  std::string tool;
};

// An id is (list index + 1) * 100 + item number, with items counted from 1: item 2 of list 3 gets
// 4 * 100 + 2 = 402. List One shows that a group marker adds two entries, the label with id 16 and
// a separator with id 0, yet uses up one number, so C is still 203.
TEST_F(LaunchMenus, EntriesAreNumberedByListAndItem) {
  AddLaunchList(*bar, "Zero", {{"A", "a.exe"}, {"B", "b.exe"}});
  AddLaunchList(*bar, "One", {{"A", "a.exe"}, {"GROUP", "Accessories"}, {"C", "c.exe"}});
  AddLaunchList(*bar, "Two", {});
  AddLaunchList(*bar, "Three", {{"Edit", "notepad"}, {"Files", "winfile.exe"}, {"X", "xclock"}});
  bar->CreateLaunchMenus();

  EXPECT_EQ(EntriesOf(bar->LaunchMenu[0]),
            (std::vector<Entry>{{101, "A", false}, {102, "B", false}}));
  EXPECT_EQ(EntriesOf(bar->LaunchMenu[1]),
            (std::vector<Entry>{{201, "A", false},
                                {16, "P.M. Group: Accessories", false},
                                {0, "", true},
                                {203, "C", false}}))
      << "a group marker takes its item's number";
  EXPECT_EQ(bar->LaunchMenu[2], 0) << "a list without programs gets no popup";
  EXPECT_EQ(EntriesOf(bar->LaunchMenu[3]),
            (std::vector<Entry>{{401, "Edit", false}, {402, "Files", false}, {403, "X", false}}));
}

TEST_F(LaunchMenus, RebuildRefillsByIndexAndAttachesOnce) {
  AddLaunchList(*bar, "Tools", {{"A", "a.exe"}, {"B", "b.exe"}});
  bar->CreateLaunchMenus();
  HMENU popup = bar->LaunchMenu[0];
  // Nth(1) is the first program. Once A is gone B stands first, so the rebuild must give it 101
  // instead of its former 102: ids follow the present position, not the program.
  bar->LaunchList[0]->Delete(bar->LaunchList[0]->Nth(1));
  bar->CreateLaunchMenus();

  EXPECT_EQ(bar->LaunchMenu[0], popup) << "the popup is kept and refilled";
  EXPECT_EQ(EntriesOf(popup), (std::vector<Entry>{{101, "B", false}}));
  std::string title;
  // The popup was attached by the first build. A rebuild that attached it again would give 2 here.
  EXPECT_EQ(Attachments(*bar, popup, &title), 1);
  EXPECT_EQ(title, "Launch");

  // A list emptied of its programs keeps the popup it had, untouched.
  bar->LaunchList[0]->Delete(bar->LaunchList[0]->Nth(1));
  bar->CreateLaunchMenus();
  EXPECT_EQ(EntriesOf(popup), (std::vector<Entry>{{101, "B", false}}));
}

TEST_F(LaunchMenus, MenuOffersTheFirst99ProgramsOnly) {
  // Program k gets the id 100 + k, so the 101st would be 201, which is the first program of the
  // next list. Stopping at 99 programs, id 199, keeps the ranges of neighbouring lists apart.
  int num = AddLaunchList(*bar, "Many", {});
  for (int k = 1; k <= 120; ++k) {
    std::string title = "P" + std::to_string(k);
    AddProgram(*bar, num, {title.c_str(), "a.exe"});
  }
  AddLaunchList(*bar, "Next", {{"First", "b.exe"}});
  bar->CreateLaunchMenus();

  std::vector<Entry> entries = EntriesOf(bar->LaunchMenu[0]);
  ASSERT_EQ(entries.size(), 99u);
  EXPECT_EQ(entries.back(), (Entry{199, "P99", false}));
  EXPECT_EQ(EntriesOf(bar->LaunchMenu[1]), (std::vector<Entry>{{201, "First", false}}))
      << "no id of the long list reaches the next list's programs";
}

TEST_F(LaunchMenus, ButtonOpensMenuBelowItOrStartsTheOnlyProgram) {
  AddLaunchList(*bar, "One", {{"Tool", tool.c_str()}});
  AddLaunchList(*bar, "Two", {{"Tool", tool.c_str()}, {"Again", tool.c_str()}});
  // A lone group marker is one item but no program to start, so its button has to open the menu
  // and not take the single program shortcut.
  AddLaunchList(*bar, "Group", {{"GROUP", "Main"}});
  bar->CreateLaunchMenus();

  bar->LaunchButton(0);
  EXPECT_TRUE(sim.menus.empty());
  ASSERT_EQ(sim.processes.size(), 1u) << "a single program starts at once";

  // List 1 has two programs and list 2 the lone group marker; both must open their own popup at
  // the place of their own button.
  for (int num : {1, 2}) {
    bar->LaunchButton(num);
    ASSERT_FALSE(sim.menus.empty());
    const platform::sim::MenuRecord& shown = sim.menus.back();
    POINT anchor = LaunchMenuAnchor(*bar, num);
    EXPECT_EQ(shown.menu, bar->LaunchMenu[num]);
    EXPECT_EQ(shown.x, anchor.x);
    EXPECT_EQ(shown.y, bar->Attr.Y + 18);
    EXPECT_EQ(shown.owner, bar->HWindow);
  }
  EXPECT_EQ(sim.menus.back().items[0].text, "P.M. Group: Main");
  // The one process counted here is still that of button 0 above.
  EXPECT_EQ(sim.processes.size(), 1u) << "opening a menu starts nothing";
  EXPECT_TRUE(sim.boxes.empty());
}

TEST_F(LaunchMenus, ListThatGainedProgramsSinceTheLastRebuildStillOpensItsMenu) {
  // The menus are built while the list is empty, so it has no popup yet. The test does not call
  // CreateLaunchMenus after adding the two programs, and the button must still show both.
  int num = AddLaunchList(*bar, "Drops", {});
  bar->CreateLaunchMenus();
  AddProgram(*bar, num, {"Tool", tool.c_str()});
  AddProgram(*bar, num, {"Again", tool.c_str()});

  bar->LaunchButton(num);
  ASSERT_EQ(sim.menus.size(), 1u);
  EXPECT_EQ(sim.menus[0].items.size(), 2u);
}

TEST_F(LaunchMenus, InvalidSelectionsStartNothing) {
  AddLaunchList(*bar, "Tools", {{"Tool", tool.c_str()}, {"Empty", ""}});
  AddLaunchList(*bar, "Bare", {});
  // Needed for the beep checked below: the beep depends on IsNoisy, the message box does not.
  bar->IsNoisy = 1;
  // Two lists exist, so list 2 is the first index past the end and 20 lies far beyond it. In list
  // 0 item 3 is just past its two programs, while item 2 exists but has an empty path.
  struct Case {
    int num, item;
  } cases[] = {{-1, 1}, {2, 1}, {20, 1}, {0, -1}, {0, 3}, {0, 2}};
  for (const Case& c : cases) {
    // Emptied for each case, so that exactly one box and one beep can be asked of it.
    sim.boxes.clear();
    sim.beeps.clear();
    bar->Launch(c.num, c.item);
    ASSERT_EQ(sim.boxes.size(), 1u) << c.num << "," << c.item;
    EXPECT_EQ(sim.boxes[0].text, "Invalid Selection");
    EXPECT_EQ(sim.boxes[0].caption, "Pellago");
    EXPECT_EQ(sim.boxes[0].style, MB_ICONHAND);
    EXPECT_EQ(sim.beeps, std::vector<UINT>{MB_ICONHAND});
  }
  sim.boxes.clear();
  bar->LaunchButton(1);
  ASSERT_EQ(sim.boxes.size(), 1u) << "a list without programs answers like a bad selection";
  EXPECT_EQ(sim.boxes[0].text, "Invalid Selection");
  EXPECT_TRUE(sim.processes.empty());
}

TEST_F(LaunchMenus, LaunchStartsTheItemInItsWorkingDirectoryAndLeavesItAlone) {
  std::filesystem::create_directories(programDir / "work");
  std::string work = platform::ToDosPath((programDir / "work").string());
  int num = AddLaunchList(*bar, "Tools", {{"Tool", (tool + " one two").c_str(), work.c_str()}});

  bar->Launch(num, 1);
  ASSERT_EQ(sim.processes.size(), 1u);
  EXPECT_EQ(
      sim.processes[0].argv,
      (std::vector<std::string>{(programDir / "windows" / "tool.exe").string(), "one", "two"}));
  EXPECT_EQ(sim.processes[0].hostDirectory, (programDir / "work").string());
  // WinLaunch writes the expanded command back into the text it is given, so Launch must not hand
  // it the item's own path. Reading the item again after the start shows that both of its texts
  // survived.
  void* item = bar->LaunchList[num]->Nth(1);
  EXPECT_EQ(std::string(ItemPath(item)), tool + " one two") << "the item itself is not changed";
  EXPECT_EQ(std::string(ItemWDir(item)), work);
}

}  // namespace
