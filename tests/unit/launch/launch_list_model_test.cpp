// The launch lists in memory: reading and writing items, moving and deleting items and lists,
// naming lists, and filing a dropped program.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/desktop_state.h"
#include "tests/unit/support/launch_items.h"
#include "tests/unit/support/sim_fixture.h"

namespace {

using List = std::vector<ItemTexts>;

// Calls the bar's launch list methods directly and checks their results, the items in memory, the
// IsChanged mark and the dialogs and boxes they open. Bar() writes the settings text and starts a
// bar that loads it; answers queued with Type() must be in place before the call that asks. Item 0
// of a list is its header, whose path field holds the list's name, so programs start at 1 and
// NumItems() counts one more than the programs. The dropped-program tests build on the same
// fixture and add the position of the drop and the popup menus.
constexpr const char* kTwoLists =
    "[Launch Item 0]\nTitle=Tools;\nA=a.exe;\nB=b.exe;\nC=c.exe;\n"
    "[Launch Item 1]\nTitle=Games;\nSol=sol.exe;c:\\games\nMine=mine.exe;\n";

class LaunchListModel : public SimTest {
 protected:
  // The settings must be written before the bar starts, since the lists are read at the start. A
  // test that needs a second bar calls StopBar() first.
  PellagoBar& Bar(const std::string& ini = kTwoLists) {
    WriteIni(ini);
    return StartBar();
  }
  // Each list gets a header and one program. With a count of 20 the bar is full.
  PellagoBar& BarWithLists(int count) {
    std::string ini;
    for (int i = 0; i < count; ++i)
      ini += "[Launch Item " + std::to_string(i) + "]\nTitle=L;\nP=p.exe;\n";
    return Bar(ini);
  }
  // The header's title is part of the result, so an untouched list begins with "Title".
  std::vector<std::string> Titles(int list) {
    std::vector<std::string> titles;
    for (const ItemTexts& item : Items(*bar->LaunchList[list])) titles.push_back(item.title);
    return titles;
  }
  // Answers the next input dialog, keeping what it was asked with.
  void Type(std::optional<std::string> text) {
    // The text is captured by value because the answer runs after Type() has returned. Answers are
    // used in the order they were queued, and std::nullopt stands for Cancel.
    sim.inputAnswers.push_back([this, text](const platform::InputRequest& request) {
      asked.push_back(request);
      return text;
    });
  }
  void ExpectNameDialog(std::size_t at, const char* caption, const char* prompt,
                        const char* initial) {
    // The check keeps the index below from running past the end when fewer dialogs opened than
    // expected.
    ASSERT_LT(at, asked.size());
    const platform::InputRequest& request = asked[at];
    EXPECT_EQ(request.caption, caption);
    EXPECT_EQ(request.prompt, prompt);
    EXPECT_EQ(request.text, initial);
    // A list's name is limited to 15 characters, far less than the 80 a title field can keep.
    EXPECT_EQ(request.maxChars, 15);
    EXPECT_EQ(request.owner, bar->HWindow);
  }
  void ExpectTooManyBox() {
    // Expects the only box so far, so a test that opened others would have to clear sim.boxes
    // first.
    ASSERT_EQ(sim.boxes.size(), 1u);
    EXPECT_EQ(sim.boxes[0].text, "Too Many Items - Can't add more");
    EXPECT_EQ(sim.boxes[0].caption, "Pellago");
    EXPECT_EQ(sim.boxes[0].style, MB_OK);
  }

  // Filled by the answers from Type() and kept for the whole test, so index 0 is the test's first
  // dialog.
  std::vector<platform::InputRequest> asked;
};

TEST_F(LaunchListModel, GetListItemCopiesAnItemOrNothing) {
  PellagoBar& b = Bar();
  char name[81] = "-", path[128] = "-", wdir[128] = "-";
  EXPECT_EQ(b.GetListItem(1, 0, name, path, wdir), 1);
  EXPECT_STREQ(name, "Title");
  EXPECT_STREQ(path, "Games") << "the header item holds the list's name";
  EXPECT_EQ(b.GetListItem(1, 1, name, path, wdir), 1);
  EXPECT_EQ((ItemTexts{name, path, wdir}), (ItemTexts{"Sol", "sol.exe", "c:\\games"}));
  // Reading an item also makes it the list's current one.
  EXPECT_EQ(b.LaunchList[1]->CurrNum(), 1);

  // With two lists of four and three items, 2 is the first bad list number and 4 the first bad
  // item of list 0. The "-" shows that a failed read leaves the name buffer alone.
  for (auto [num, item] : {std::pair{2, 0}, {-1, 0}, {0, 4}, {0, -1}}) {
    char untouched[81] = "-";
    EXPECT_EQ(b.GetListItem(num, item, untouched, path, wdir), 0) << num << " " << item;
    EXPECT_STREQ(untouched, "-");
  }
  EXPECT_EQ(b.IsChanged, 0);
}

TEST_F(LaunchListModel, SetListItemMakesANewListAfterAskingForItsName) {
  PellagoBar& b = Bar();
  Type("");
  Type("Tools");
  // List number -1 asks for a new list. The result is the new list's index, here the old count of
  // 2, not the index of the item.
  EXPECT_EQ(b.SetListItem(-1, -1, "New", "newprog.exe", ""), 2);
  EXPECT_EQ(b.numlists, 3);
  EXPECT_EQ(Items(*b.LaunchList[2]), (List{{"Title", "Tools", ""}, {"New", "newprog.exe", ""}}));
  EXPECT_EQ(b.IsChanged, 1);
  ASSERT_EQ(sim.inputs.size(), 2u) << "an empty name is asked for again";
  ExpectNameDialog(0, "New Launch Item/List", "Enter Title for new Launch Item/List", "");
  ExpectNameDialog(1, "New Launch Item/List", "Enter Title for new Launch Item/List", "");
}

TEST_F(LaunchListModel, SetListItemMakesNoListOnCancelOrBeyondTwenty) {
  PellagoBar& b = Bar();
  Type(std::nullopt);
  EXPECT_EQ(b.SetListItem(-1, -1, "New", "newprog.exe", ""), -1);
  EXPECT_EQ(b.numlists, 2);
  // Slot 2 lies beyond numlists but still holds a list object. It must stay empty after Cancel, or
  // the next new list would begin with leftovers.
  EXPECT_EQ(b.LaunchList[2]->NumItems(), 0);
  EXPECT_EQ(b.IsChanged, 0);

  StopBar();
  PellagoBar& full = BarWithLists(20);
  // Emptied so that the check below proves the refusal comes before any dialog.
  sim.inputs.clear();
  EXPECT_EQ(full.SetListItem(-1, -1, "New", "newprog.exe", ""), -1);
  ExpectTooManyBox();
  EXPECT_TRUE(sim.inputs.empty());
  EXPECT_EQ(full.numlists, 20);
  EXPECT_EQ(full.IsChanged, 0);
}

TEST_F(LaunchListModel, SetListItemWritesOrAppendsAnItem) {
  PellagoBar& b = Bar();
  // Item -1 appends. The list holds Title, Sol and Mine, so the new item gets index 3.
  EXPECT_EQ(b.SetListItem(1, -1, "Write", "c:\\win\\write.exe c:\\doc\\a.wri", ""), 3)
      << "an appended item's index is the old number of items";
  EXPECT_EQ(b.SetListItem(1, 1, "Sol", "c:\\games\\sol.exe", "c:\\run"), 1);
  EXPECT_EQ(b.IsChanged, 1);
  // Write was given no folder and gets its program's directory, c:\win, taken from the command
  // without its argument. Sol keeps the folder it was given.
  EXPECT_EQ(Items(*b.LaunchList[1]),
            (List{{"Title", "Games", ""},
                  {"Sol", "c:\\games\\sol.exe", "c:\\run"},
                  {"Mine", "mine.exe", ""},
                  {"Write", "c:\\win\\write.exe c:\\doc\\a.wri", "c:\\win"}}));

  // Texts longer than their fields are cut.
  std::string longText(400, 'x');
  // Of the 400 characters the title keeps 80, the path and the folder 127 each.
  EXPECT_EQ(b.SetListItem(0, 1, longText.c_str(), longText.c_str(), longText.c_str()), 1);
  EXPECT_EQ(Items(*b.LaunchList[0])[1],
            (ItemTexts{std::string(80, 'x'), std::string(127, 'x'), std::string(127, 'x')}));
}

TEST_F(LaunchListModel, SetListItemRefusesWhatTheFileWouldReadBackAsSomethingElse) {
  // On reading back, a leading "[" would start a section, "=" would end the title and ";" would
  // end the command.
  struct Case {
    const char *title, *path, *box;
  } refused[] = {
      {"[Clock]", "xclock", "A title can't begin with \"[\""},
      {"a=b", "x.exe", "A title can't hold \"=\" or \";\""},
      {"a;b", "x.exe", "A title can't hold \"=\" or \";\""},
      {"Tool", "x.exe;c:\\other", "A name can't hold \";\""},
  };
  PellagoBar& b = Bar();
  const std::vector<ItemTexts> before = Items(*b.LaunchList[0]);
  for (const Case& c : refused) {
    SCOPED_TRACE(c.title);
    sim.boxes.clear();
    b.IsChanged = 0;
    EXPECT_EQ(b.SetListItem(0, 1, c.title, c.path, ""), -1);
    ASSERT_EQ(sim.boxes.size(), 1u);
    EXPECT_EQ(sim.boxes[0].text, c.box);
    EXPECT_EQ(Items(*b.LaunchList[0]), before) << "the item keeps what it held";
    EXPECT_EQ(b.IsChanged, 0);
  }
  // Line breaks and other control characters are cleaned away; a "[" inside a title is fine.
  sim.boxes.clear();
  // The line breaks are dropped and the tab becomes a space. Without this, the text after the
  // break would stand on a line of its own in the settings file and be read as a section or a
  // title.
  EXPECT_EQ(b.SetListItem(0, 1, "Pwn\n[Launch Item 9]", "write.exe\r\nTitle=Pwn", "c:\\w\t1"), 1);
  EXPECT_TRUE(sim.boxes.empty());
  EXPECT_EQ(Items(*b.LaunchList[0])[1],
            (ItemTexts{"Pwn[Launch Item 9]", "write.exeTitle=Pwn", "c:\\w 1"}));
}

TEST_F(LaunchListModel, SetListItemOutOfRangeChangesNothing) {
  PellagoBar& b = Bar();
  // Item -1 appends only to a list that exists, so {2, -1} fails, and {0, 4} shows that an index
  // equal to the count does not append.
  for (auto [num, item] : {std::pair{2, 0}, {2, -1}, {0, 4}, {5, 1}}) {
    EXPECT_EQ(b.SetListItem(num, item, "X", "x.exe", ""), -1) << num << " " << item;
  }
  EXPECT_EQ(b.LaunchList[0]->NumItems(), 4);
  EXPECT_EQ(b.LaunchList[2]->NumItems(), 0);
  EXPECT_EQ(b.IsChanged, 0);
}

TEST_F(LaunchListModel, ItemsMoveAndGo) {
  using Order = std::vector<std::string>;
  // The last column is IsChanged. A valid item sets it even when it can't move, as with the header
  // going up or the last item going down; a number out of range leaves it at 0. Deleting the
  // header is allowed and makes the next item the first.
  struct Case {
    const char* name;
    int (PellagoBar::*operation)(int, int);
    int num, item, result;
    Order after;
    int changed;
  } cases[] = {
      {"up", &PellagoBar::MoveListItemUp, 0, 2, 1, {"Title", "B", "A", "C"}, 1},
      {"up the header", &PellagoBar::MoveListItemUp, 0, 0, 0, {"Title", "A", "B", "C"}, 1},
      {"down", &PellagoBar::MoveListItemDown, 0, 1, 1, {"Title", "B", "A", "C"}, 1},
      {"down the last", &PellagoBar::MoveListItemDown, 0, 3, 0, {"Title", "A", "B", "C"}, 1},
      {"delete", &PellagoBar::DelListItem, 0, 2, 1, {"Title", "A", "C"}, 1},
      {"delete the header", &PellagoBar::DelListItem, 0, 0, 1, {"A", "B", "C"}, 1},
      {"item out of range", &PellagoBar::DelListItem, 0, 4, 0, {"Title", "A", "B", "C"}, 0},
      {"list out of range", &PellagoBar::MoveListItemUp, 2, 1, 0, {"Title", "A", "B", "C"}, 0},
      {"negative item", &PellagoBar::MoveListItemDown, 0, -1, 0, {"Title", "A", "B", "C"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StopBar();
    // A fresh bar for each row, since the rows expect the order that was loaded and an IsChanged
    // of 0.
    PellagoBar& b = Bar();
    EXPECT_EQ((b.*c.operation)(c.num, c.item), c.result);
    EXPECT_EQ(Titles(0), c.after);
    EXPECT_EQ(b.IsChanged, c.changed);
  }
}

TEST_F(LaunchListModel, ListsMove) {
  struct Case {
    int (PellagoBar::*operation)(int);
    int num, result;
    const char* first;
  } cases[] = {
      {&PellagoBar::MoveListUp, 1, 1, "Games"},   {&PellagoBar::MoveListUp, 0, 0, "Tools"},
      {&PellagoBar::MoveListUp, 2, 0, "Tools"},   {&PellagoBar::MoveListDown, 0, 1, "Games"},
      {&PellagoBar::MoveListDown, 1, 0, "Tools"}, {&PellagoBar::MoveListDown, -1, 0, "Tools"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num);
    StopBar();
    PellagoBar& b = Bar();
    EXPECT_EQ((b.*c.operation)(c.num), c.result);
    EXPECT_STREQ(ItemPath(b.LaunchList[0]->First()), c.first);
    // Unlike moving items, a list move that does nothing leaves the mark unset, so the result and
    // the mark agree.
    EXPECT_EQ(b.IsChanged, c.result);
    EXPECT_EQ(b.numlists, 2);
  }
}

TEST_F(LaunchListModel, ChangeListRenamesAfterAskingAgainWhileEmpty) {
  PellagoBar& b = Bar("[Launch Item 0]\nTitle=A very long list name;\nA=a.exe;\n");
  Type("");
  Type("Work");
  EXPECT_EQ(b.ChangeList(0), 1);
  EXPECT_STREQ(ItemPath(b.LaunchList[0]->First()), "Work");
  EXPECT_EQ(b.IsChanged, 1);
  ASSERT_EQ(sim.inputs.size(), 2u);
  // The old name of 21 characters is offered cut to the 15 the dialog accepts.
  ExpectNameDialog(0, "Pellago", "Enter New Name for Launch List", "A very long lis");

  b.IsChanged = 0;
  Type(std::nullopt);
  EXPECT_EQ(b.ChangeList(0), 0);
  EXPECT_STREQ(ItemPath(b.LaunchList[0]->First()), "Work");
  // No answer is queued for these two calls, as neither may open a dialog: the only list is 0.
  EXPECT_EQ(b.ChangeList(1), 0);
  EXPECT_EQ(b.ChangeList(-1), 0);
  EXPECT_EQ(sim.inputs.size(), 3u) << "no dialog for a list that does not exist";
  EXPECT_EQ(b.IsChanged, 0);
}

TEST_F(LaunchListModel, AListNameHoldingASemicolonIsAskedAgain) {
  PellagoBar& b = Bar();
  // The semicolon brings up the box and a second dialog. The tab in the second answer is no reason
  // to ask again; it becomes a space.
  Type("Home;work");
  Type("Home\twork");
  EXPECT_EQ(b.ChangeList(0), 1);
  EXPECT_STREQ(ItemPath(b.LaunchList[0]->First()), "Home work");
  ASSERT_EQ(sim.boxes.size(), 1u);
  EXPECT_EQ(sim.boxes[0].text, "A name can't hold \";\"");
}

TEST_F(LaunchListModel, ChangeListNamesAListReadWithoutItsHeader) {
  // The first section has no title line, so its list is loaded without any item. Renaming then has
  // to add the header, as there is no first item to change.
  PellagoBar& b = Bar("[Launch Item 0]\n[Launch Item 1]\nTitle=B;\n");
  Type("Named");
  EXPECT_EQ(b.ChangeList(0), 1);
  EXPECT_EQ(Items(*b.LaunchList[0]), (List{{"Title", "Named", ""}}));
}

TEST_F(LaunchListModel, DeleteListClosesTheGapAndKeepsTwentyLists) {
  PellagoBar& b = Bar(std::string(kTwoLists) + "[Launch Item 2]\nTitle=Office;\n");
  // Kept to show that the list objects themselves move down a slot: what was at 2 must be found at
  // 1 after the first deletion.
  LList* last = b.LaunchList[2];
  EXPECT_EQ(b.DeleteList(0), 1);
  EXPECT_EQ(b.numlists, 2);
  EXPECT_STREQ(ItemPath(b.LaunchList[0]->First()), "Games");
  EXPECT_EQ(b.LaunchList[1], last);
  EXPECT_EQ(b.IsChanged, 1);
  // Two lists are left, so 2 is out of range although its slot is not null.
  EXPECT_EQ(b.DeleteList(2), 0);
  EXPECT_EQ(b.DeleteList(1), 1);
  EXPECT_EQ(b.DeleteList(0), 1);
  EXPECT_EQ(b.numlists, 0);
  // A deleted list leaves an empty list object in the array, not a gap. Code may therefore read
  // the slot at numlists without a null check, as the tests above do.
  for (LList* list : b.LaunchList) {
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->NumItems(), 0);
  }
}

// Files programs through AddToLaunchList(), where x chooses the target. Launch buttons are 48
// pixels wide and start at 226, so list n covers the 48 pixels from 226 + 48 * n.
class DroppedPrograms : public LaunchListModel {
 protected:
  // All sections shown with 3 screens: the launch buttons begin at 226.
  static constexpr int kFirstButton = 226;

  void Drop(const char* path, int x) {
    // AddToLaunchList() lower-cases the path in place, so it needs a writable copy and can't be
    // given a literal.
    std::strcpy(dropped, path);
    bar->AddToLaunchList(dropped, x);
  }
  // A popup for a list, as the launch menus make it.
  HMENU GivePopup(int list) {
    // Appending the popup to MainMenu hands it over: destroying a menu destroys its submenus too,
    // so tests must not destroy it themselves.
    bar->LaunchMenu[list] = CreatePopupMenu();
    AppendMenu(bar->MainMenu, MF_POPUP, bar->LaunchMenu[list], "Launch");
    return bar->LaunchMenu[list];
  }
  std::string EntryText(HMENU menu, int position) {
    // Starts empty, so a missing entry compares as "" instead of reading unset memory.
    char text[128] = "";
    GetMenuString(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
  }

  char dropped[512];
};

TEST_F(DroppedPrograms, DropOnAButtonAddsToItsList) {
  PellagoBar& b = Bar();
  HMENU popup = GivePopup(1);
  Drop("C:\\WINDOWS\\NOTEPAD.EXE", kFirstButton + 48 + 10);
  EXPECT_STREQ(dropped, "c:\\windows\\notepad.exe") << "lower-cased in place";
  EXPECT_EQ(Items(*b.LaunchList[1]).back(),
            (ItemTexts{"Notepad", "c:\\windows\\notepad.exe", "c:\\windows"}));
  ASSERT_EQ(GetMenuItemCount(popup), 1);
  // An ID is 100 * (list + 1) + item. Notepad is item 3 of list 1, which gives 203 even though it
  // stands first in this popup, so the ID follows the list and not the menu position.
  EXPECT_EQ(GetMenuItemID(popup, 0), 203u);
  EXPECT_EQ(EntryText(popup, 0), "Notepad");
  EXPECT_EQ(b.IsChanged, 1);
  EXPECT_TRUE(sim.inputs.empty());

  // List 0's popup was built with the bar: the new program joins it as its fourth entry.
  Drop("c:\\bin\\edit.com", kFirstButton + 5);
  EXPECT_EQ(Titles(0), (std::vector<std::string>{"Title", "A", "B", "C", "Edit"}));
  ASSERT_NE(b.LaunchMenu[0], 0);
  // Item 4 of list 0 gives 104, at position 3 because the header has no menu entry.
  EXPECT_EQ(GetMenuItemID(b.LaunchMenu[0], 3), 104u);
}

TEST_F(DroppedPrograms, DropBesideTheButtonsStartsANamedList) {
  PellagoBar& b = Bar();
  for (int x : {5, 70, -1}) {  // the logo, the clock, right of the last button
    SCOPED_TRACE(x);
    int list = b.numlists;
    // The position right of the last button depends on how many lists the earlier passes added, so
    // it is worked out here. In the third pass there are 4 lists and x is 226 + 192 + 1 = 419.
    if (x < 0) x = kFirstButton + 48 * list + 1;
    Type("");
    Type("Drops");
    Drop("c:\\apps\\tool.v2.exe", x);
    ASSERT_EQ(b.numlists, list + 1);
    // The title ends at the first dot of the file name, so tool.v2.exe becomes Tool.
    EXPECT_EQ(Items(*b.LaunchList[list]),
              (List{{"Title", "Drops", ""}, {"Tool", "c:\\apps\\tool.v2.exe", "c:\\apps"}}));
    HMENU popup = b.LaunchMenu[list];
    ASSERT_NE(popup, 0);
    // The passes make lists 2, 3 and 4, whose first programs get the IDs 301, 401 and 501.
    EXPECT_EQ(GetMenuItemID(popup, 0), UINT(100 * (list + 1) + 1));
  }
  ExpectNameDialog(0, "New Launch Item/List", "Enter Title for new Launch Item/List", "");
  // The handle is copied out first, because the bar is gone after StopBar().
  HMENU popup = b.LaunchMenu[2];
  StopBar();
  EXPECT_FALSE(IsMenu(popup)) << "a new list's popup goes with the bar's other menus";
  EXPECT_EQ(platform::state().menus.Size(), 0u);
}

TEST_F(DroppedPrograms, CancelledNameAddsNothingButMarksTheChange) {
  PellagoBar& b = Bar();
  Type(std::nullopt);
  Drop("c:\\apps\\tool.exe", 5);
  EXPECT_EQ(b.numlists, 2);
  EXPECT_EQ(b.LaunchList[2]->NumItems(), 0);
  EXPECT_EQ(b.LaunchMenu[2], 0);
  EXPECT_EQ(b.IsChanged, 1);
}

TEST_F(DroppedPrograms, WithTwentyListsOnlyANewListIsRefused) {
  PellagoBar& b = BarWithLists(20);
  Drop("c:\\apps\\tool.exe", 5);
  ExpectTooManyBox();
  EXPECT_EQ(b.numlists, 20);
  EXPECT_EQ(b.IsChanged, 0);
  EXPECT_TRUE(sim.inputs.empty());

  // The left edge of the twentieth button, 1138. Adding to an existing list is not held back by
  // the limit on lists.
  Drop("c:\\apps\\tool.exe", kFirstButton + 19 * 48);
  EXPECT_EQ(Items(*b.LaunchList[19]).back(), (ItemTexts{"Tool", "c:\\apps\\tool.exe", "c:\\apps"}));
}

TEST_F(DroppedPrograms, MinimizedBarWithHiddenButtonsStartsANewList) {
  PellagoBar& b = Bar(std::string("[Settings]\nMinimized=1\n") + kTwoLists);
  Type("Min");
  // At x = 183 there is no button on this minimized bar, so the drop asks for a name and starts a
  // third list.
  Drop("c:\\apps\\tool.exe", 16 + 48 + 60 + 54 + 5);  // where the buttons would be
  EXPECT_EQ(b.numlists, 3);
}

TEST_F(DroppedPrograms, OddDroppedNamesAreCutToTheirFields) {
  PellagoBar& b = Bar();
  // A path without a directory leaves the folder empty.
  Drop("tool.exe", kFirstButton + 5);
  EXPECT_EQ(Items(*b.LaunchList[0]).back(), (ItemTexts{"Tool", "tool.exe", ""}));

  // The directory has 203 characters and the name 100 letters. The title keeps 80 letters with the
  // first in upper case; path and folder are both cut to 127, where they are still the same text.
  std::string longPath = "c:\\" + std::string(200, 'd') + "\\" + std::string(100, 'n') + ".exe";
  Drop(longPath.c_str(), kFirstButton + 5);
  EXPECT_EQ(
      Items(*b.LaunchList[0]).back(),
      (ItemTexts{"N" + std::string(79, 'n'), longPath.substr(0, 127), longPath.substr(0, 127)}));
}

TEST_F(DroppedPrograms, NamesTheSettingsFileCannotHoldAreRefused) {
  PellagoBar& b = Bar();
  int before = b.LaunchList[0]->NumItems();
  // "=" counts in the file name, which becomes the title; ";" counts in the directory as well,
  // since it would end the command in the settings file.
  for (const char* name : {"c:\\bin\\a=b.exe", "c:\\my;dir\\tool.exe"}) {
    SCOPED_TRACE(name);
    sim.boxes.clear();
    b.IsChanged = 0;
    Drop(name, kFirstButton + 5);
    ASSERT_EQ(sim.boxes.size(), 1u);
    EXPECT_EQ(sim.boxes[0].text, "Can't add a file whose name holds \"=\" or \";\"");
    EXPECT_EQ(b.LaunchList[0]->NumItems(), before);
    EXPECT_EQ(b.IsChanged, 0);
  }
  Drop("c:\\bin\\x=y\\tool.exe", kFirstButton + 5);  // "=" in a directory is fine
  EXPECT_EQ(b.LaunchList[0]->NumItems(), before + 1);

  sim.boxes.clear();
  // SetListItem() strips control characters, but a dropped path without them would name a
  // different file, so the drop is refused.
  Drop("c:\\bin\\two\nlines.exe", kFirstButton + 5);
  ASSERT_EQ(sim.boxes.size(), 1u);
  EXPECT_EQ(sim.boxes[0].text,
            "Can't add a file whose name holds a line break or control character");
  EXPECT_EQ(b.LaunchList[0]->NumItems(), before + 1);

  // A title line beginning with "[" would read back as a section header: the "[" goes.
  Drop("c:\\bin\\[oops].exe", kFirstButton + 5);
  // Only the title loses its "[", and the first letter left is put in upper case. The path keeps
  // the bracket, or it would no longer find the program.
  EXPECT_EQ(Items(*b.LaunchList[0]).back(), (ItemTexts{"Oops]", "c:\\bin\\[oops].exe", "c:\\bin"}));
}

}  // namespace
