// The launch list maintenance dialog and the Launch Lists command: rows and selections, the
// detail fields stored on selection changes, every button at the ends of the lists, and OK
// keeping and Cancel throwing away the edits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "launch/pellago_maint.h"
#include "model/path.h"
#include "model/str.h"
#include "platform/host/dos_path.h"
#include "tests/unit/support/dialog_fixture.h"

namespace {

using platform::sim::DialogController;
using Rows = std::vector<std::string>;

constexpr int kLists = 142, kItems = 148, kTitle = 144, kPath = 145, kWDir = 149;
constexpr int kUpdate = 151, kNewItem = 147, kDeleteItem = 155, kItemUp = 162, kItemDown = 163;
constexpr int kChange = 159, kNewList = 158, kDeleteList = 157, kListUp = 160, kListDown = 161;
constexpr int kBrowse = 143;

struct Item {
  std::string title, path, wdir;
  bool operator==(const Item&) const = default;
};
void PrintTo(const Item& item, std::ostream* out) {
  *out << "{" << item.title << ", " << item.path << ", " << item.wdir << "}";
}
using List = std::vector<Item>;  // item 0 is the header: title "Title", path the list's name

// Launch items as the bar holds them: 337-byte blocks, title at 0, path at 81, directory at 209.
constexpr std::size_t kItemSize = 337, kPathAt = 81, kWDirAt = 209;

char* NewItem(const Item& item) {
  auto* block = static_cast<char*>(std::calloc(1, kItemSize));
  copytext(block, item.title.c_str(), 81);
  copytext(block + kPathAt, item.path.c_str(), 128);
  copytext(block + kWDirAt, item.wdir.c_str(), 128);
  return block;
}

// A bar whose list operations and settings file work in memory, with the results the dialog
// relies on, so the dialog is tested by itself. The "file" is a copy of the lists, the position
// and the minimized state taken by IniSave and put back by IniLoad.
class ListBar : public PellagoBar {
 public:
  using PellagoBar::PellagoBar;

  void Fill(const std::vector<List>& lists) {
    for (LList* list : LaunchList) list->DeleteAll();
    numlists = 0;
    for (const List& list : lists) Put(list);
  }
  std::vector<List> Lists() {
    std::vector<List> lists;
    for (int n = 0; n < numlists; ++n) {
      List list;
      for (int i = 0; i < LaunchList[n]->NumItems(); ++i) {
        auto* block = static_cast<char*>(LaunchList[n]->Nth(static_cast<int16_t>(i)));
        list.push_back({block, block + kPathAt, block + kWDirAt});
      }
      lists.push_back(list);
    }
    return lists;
  }
  Rows Names() {
    Rows names;
    for (const List& list : Lists()) names.push_back(list.at(0).path);
    return names;
  }
  Rows Titles(int num) {
    Rows titles;
    List list = Lists().at(num);
    for (std::size_t i = 1; i < list.size(); ++i) titles.push_back(list[i].title);
    return titles;
  }

  int GetListItem(int num, int item, char* strName, char* strPath, char* strWDir) override {
    char* block = At(num, item);
    if (!block) return 0;
    copytext(strName, block, 81);
    copytext(strPath, block + kPathAt, 128);
    copytext(strWDir, block + kWDirAt, 128);
    return 1;
  }
  int SetListItem(int num, int item, const char* strName, const char* strPath,
                  const char* strWDir) override {
    char dir[256];
    const char* wdir = *strWDir ? strWDir : getdirname(strPath, dir);
    if (num < 0) {
      std::string name;
      if (numlists == kMaxLaunchLists || !AskName("New Launch Item/List", "", name)) return -1;
      int made = numlists++;
      SetListItem(made, -1, "Title", name.c_str(), "");
      SetListItem(made, -1, strName, strPath, wdir);
      return made;
    }
    if (num >= numlists) return -1;
    if (item < 0) {
      LaunchList[num]->Append(NewItem({}));
      item = LaunchList[num]->NumItems() - 1;
    }
    char* block = At(num, item);
    if (!block) return -1;
    copytext(block, strName, 81);
    copytext(block + kPathAt, strPath, 128);
    copytext(block + kWDirAt, wdir, 128);
    IsChanged = 1;
    return item;
  }
  int DelListItem(int num, int item) override {
    char* block = At(num, item);
    if (!block) return 0;
    IsChanged = 1;
    return LaunchList[num]->Delete(block);
  }
  int MoveListItemUp(int num, int item) override {
    char* block = At(num, item);
    if (!block) return 0;
    IsChanged = 1;
    return LaunchList[num]->MoveUp(block);
  }
  int MoveListItemDown(int num, int item) override {
    char* block = At(num, item);
    if (!block) return 0;
    IsChanged = 1;
    return LaunchList[num]->MoveDown(block);
  }
  int MoveListUp(int num) override { return num > 0 && num < numlists && Swap(num - 1, num); }
  int MoveListDown(int num) override {
    return num >= 0 && num < numlists - 1 && Swap(num, num + 1);
  }
  int ChangeList(int num) override {
    char* header = At(num, 0);
    std::string name;
    if (!header || !AskName("Pellago", std::string(header + kPathAt).substr(0, 15), name)) {
      return 0;
    }
    copytext(header + kPathAt, name.c_str(), 128);
    IsChanged = 1;
    return 1;
  }
  int DeleteList(int num) override {
    if (num < 0 || num >= numlists) return 0;
    LList* gone = LaunchList[num];
    gone->DeleteAll();
    for (int n = num; n < kMaxLaunchLists - 1; ++n) LaunchList[n] = LaunchList[n + 1];
    LaunchList[kMaxLaunchLists - 1] = gone;
    --numlists;
    IsChanged = 1;
    return 1;
  }
  void IniSave() override {
    ++saves;
    file = Lists();
    fileX = Attr.X;
    fileMinimized = IsMinimized;
    fileScreens = NumVScreens;
    IsChanged = 0;
  }
  void IniLoad() override {
    ++loads;
    numlists = 0;
    for (const List& list : file) Put(list);
    Attr.X = fileX;
    IsMinimized = fileMinimized;
    NumVScreens = fileScreens;
  }

  std::vector<List> file;
  int16_t fileX = 0;
  int16_t fileMinimized = 0;
  int16_t fileScreens = 3;
  int saves = 0, loads = 0;

 private:
  char* At(int num, int item) {
    if (num < 0 || num >= numlists || item < 0 || item >= LaunchList[num]->NumItems()) {
      return nullptr;
    }
    return static_cast<char*>(LaunchList[num]->Nth(static_cast<int16_t>(item)));
  }
  void Put(const List& list) {
    for (const Item& item : list) LaunchList[numlists]->Append(NewItem(item));
    ++numlists;
  }
  bool Swap(int a, int b) {
    std::swap(LaunchList[a], LaunchList[b]);
    IsChanged = 1;
    return true;
  }
  bool AskName(const char* caption, const std::string& start, std::string& name) {
    char text[16];
    do {
      copytext(text, start.c_str());
      TInputDialog prompt(this, caption, "Enter a name", text, sizeof text);
      if (prompt.Execute() != IDOK) return false;
    } while (!*text);
    name = text;
    return true;
  }
};

List Tools() {
  return {{"Title", "Tools", ""},
          {"Notepad", "notepad.exe", "c:\\windows"},
          {"Write", "write.exe", "c:\\windows"},
          {"Clock", "clock.exe", ""}};
}
List Games() {
  return {{"Title", "Games", ""}, {"Sol", "sol.exe", "c:\\games"}};
}
List Empty() {
  return {{"Title", "Empty", ""}};
}

class Maintenance : public DialogTest {
 protected:
  Maintenance() {
    b.Fill({Tools(), Games(), Empty()});
    b.SetDim();
    b.IniSave();
    b.saves = 0;
  }

  // Runs the command with one script for the dialog.
  void Run(std::function<void(DialogController&)> script) {
    sim.dialogScripts.push_back(std::move(script));
    b.LaunchLists();
  }
  const platform::sim::DialogRecord& Dialog() const { return sim.dialogs.at(0); }

  ListBar& b = StartBarOf<ListBar>();
};

TEST_F(Maintenance, OpeningSelectsTheFirstListAndItsFirstProgram) {
  Run([](DialogController& d) { d.Press(IDCANCEL); });
  EXPECT_EQ(Dialog().caption, "Launch List Maintenance");
  EXPECT_EQ(Dialog().owner, b.HWindow);
  EXPECT_EQ(Dialog().Shown(kLists).rows, (Rows{"Tools", "Games", "Empty"}));
  EXPECT_EQ(Dialog().Shown(kLists).selection, 0);
  EXPECT_EQ(Dialog().Shown(kItems).rows, (Rows{"Notepad", "Write", "Clock"}));
  EXPECT_EQ(Dialog().Shown(kItems).selection, 0);
  EXPECT_EQ(Dialog().Shown(kTitle).text, "Notepad");
  EXPECT_EQ(Dialog().Shown(kPath).text, "notepad.exe");
  EXPECT_EQ(Dialog().Shown(kWDir).text, "c:\\windows");
  ASSERT_TRUE(Dialog().colors[CTLCOLOR_DLG].has_value());
  EXPECT_EQ(Dialog().colors[CTLCOLOR_DLG]->brush, RGB(192, 192, 192));
  EXPECT_FALSE(Dialog().colors[CTLCOLOR_LISTBOX].has_value());
}

TEST_F(Maintenance, SelectingAnotherListStoresTheEditsFirst) {
  Run([](DialogController& d) {
    d.Type(kTitle, "Pad");
    d.Select(kLists, 1);
    EXPECT_EQ(d.Rows(kItems), Rows{"Sol"});
    EXPECT_EQ(d.Selection(kItems), 0);
    EXPECT_EQ(d.Text(kPath), "sol.exe");
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(b.file.at(0).at(1).title, "Notepad") << "Cancel reloads";
  EXPECT_EQ(b.loads, 1);
}

TEST_F(Maintenance, EditsAreStoredOnSelectionChangeButNotOnMoveUp) {
  Run([this](DialogController& d) {
    d.Select(kItems, 1);
    d.Type(kTitle, "Wordpad");
    d.Press(kItemUp);
    EXPECT_EQ(b.Titles(0), (Rows{"Write", "Notepad", "Clock"}));
    EXPECT_EQ(d.Selection(kItems), 0);
    EXPECT_EQ(d.Text(kTitle), "Write") << "the unsaved edit is replaced";

    d.Type(kTitle, "Wordpad");
    d.Select(kItems, 2);
    EXPECT_EQ(b.Titles(0), (Rows{"Wordpad", "Notepad", "Clock"}));
    EXPECT_EQ(d.Rows(kItems), (Rows{"Wordpad", "Notepad", "Clock"}));
    d.Press(IDOK);
  });
}

TEST_F(Maintenance, AListWithoutProgramsShowsItsHeaderForEditing) {
  Run([this](DialogController& d) {
    d.Select(kLists, 2);
    EXPECT_TRUE(d.Rows(kItems).empty());
    EXPECT_EQ(d.Selection(kItems), -1);
    EXPECT_EQ(d.Text(kTitle), "Title");
    EXPECT_EQ(d.Text(kPath), "Empty");
    d.Press(kDeleteItem);
    d.Press(kItemDown);
    d.Press(kItemUp);
    EXPECT_EQ(b.Lists().at(2), Empty()) << "nothing to delete or move";
    d.Type(kPath, "Spare");
    d.Press(kUpdate);
    EXPECT_EQ(b.Names(), (Rows{"Tools", "Games", "Spare"})) << "the path is the list's name";
    EXPECT_EQ(d.Rows(kLists)[2], "Empty") << "Update refreshes only the items";
    d.Press(IDOK);
  });
}

struct EndCase {
  const char* name;
  int row;
  int button;
  Rows titles;
  int selection;
};

class ProgramButtons : public Maintenance, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ProgramButtons, MoveAndDeleteKeepTheSelectionOnARow) {
  const EndCase& c = GetParam();
  Run([this, &c](DialogController& d) {
    d.Select(kItems, c.row);
    d.Press(c.button);
    EXPECT_EQ(d.Rows(kItems), c.titles);
    EXPECT_EQ(d.Selection(kItems), c.selection);
    EXPECT_EQ(d.Text(kTitle), c.titles.at(c.selection));
    d.Press(IDOK);
  });
  EXPECT_EQ(b.Titles(0), c.titles);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ProgramButtons,
    ::testing::Values(EndCase{"DeleteMiddle", 1, kDeleteItem, {"Notepad", "Clock"}, 1},
                      EndCase{"DeleteLast", 2, kDeleteItem, {"Notepad", "Write"}, 1},
                      EndCase{"UpFirst", 0, kItemUp, {"Notepad", "Write", "Clock"}, 0},
                      EndCase{"UpMiddle", 1, kItemUp, {"Write", "Notepad", "Clock"}, 0},
                      EndCase{"DownMiddle", 1, kItemDown, {"Notepad", "Clock", "Write"}, 2},
                      EndCase{"DownLast", 2, kItemDown, {"Notepad", "Write", "Clock"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Maintenance, NewProgramIsAppendedSelectedAndFocused) {
  Run([](DialogController& d) {
    d.Select(kLists, 1);
    d.Press(kNewItem);
    EXPECT_EQ(d.Rows(kItems), (Rows{"Sol", "New"}));
    EXPECT_EQ(d.Selection(kItems), 1);
    EXPECT_EQ(d.Text(kPath), "newprog.exe");
    EXPECT_EQ(d.Text(kWDir), "");
    EXPECT_EQ(d.Focus(), kTitle);
    d.Press(IDOK);
  });
}

TEST_F(Maintenance, NewListAsksForItsNameAndIsSelected) {
  sim.TypeInput("Office");
  Run([](DialogController& d) {
    d.Press(kNewList);
    EXPECT_EQ(d.Rows(kLists), (Rows{"Tools", "Games", "Empty", "Office"}));
    EXPECT_EQ(d.Selection(kLists), 3);
    EXPECT_EQ(d.Rows(kItems), Rows{"New"});
    EXPECT_EQ(d.Selection(kItems), 0);
    EXPECT_EQ(d.Focus(), kTitle);
    d.Press(IDOK);
  });
  EXPECT_EQ(b.Lists().at(3), (List{{"Title", "Office", ""}, {"New", "newprog.exe", ""}}));
}

TEST_F(Maintenance, RefusedNameChangesNoSelection) {
  sim.TypeInput(std::nullopt);
  Run([](DialogController& d) {
    d.Select(kLists, 1);
    d.Press(kNewList);
    EXPECT_EQ(d.Selection(kLists), 1);
    EXPECT_EQ(d.Rows(kLists).size(), 3u);
    d.Press(kChange);  // no answer left: cancelled too
    EXPECT_EQ(d.Rows(kLists)[1], "Games");
    d.Press(IDOK);
  });
  EXPECT_EQ(sim.inputs.size(), 2u);
}

TEST_F(Maintenance, ListButtonsMoveTheSelectionWithTheList) {
  sim.TypeInput("Play");
  Run([](DialogController& d) {
    d.Select(kLists, 1);
    d.Press(kChange);
    EXPECT_EQ(d.Rows(kLists), (Rows{"Tools", "Play", "Empty"}));
    d.Press(kListUp);
    EXPECT_EQ(d.Rows(kLists), (Rows{"Play", "Tools", "Empty"}));
    EXPECT_EQ(d.Selection(kLists), 0);
    d.Press(kListUp);
    EXPECT_EQ(d.Selection(kLists), 0) << "the first list stays";
    d.Select(kLists, 2);
    d.Press(kListDown);
    EXPECT_EQ(d.Selection(kLists), 2) << "the last list stays";
    d.Select(kLists, 1);
    d.Press(kListDown);
    EXPECT_EQ(d.Rows(kLists), (Rows{"Play", "Empty", "Tools"}));
    EXPECT_EQ(d.Selection(kLists), 2);
    EXPECT_EQ(d.Rows(kItems), (Rows{"Notepad", "Write", "Clock"}));
    d.Press(IDOK);
  });
  EXPECT_EQ(b.Names(), (Rows{"Play", "Empty", "Tools"}));
}

TEST_F(Maintenance, DeletingListsLeavesTheSelectionOnTheLastUntilNoneIsLeft) {
  Run([](DialogController& d) {
    d.Select(kLists, 2);
    d.Press(kDeleteList);
    EXPECT_EQ(d.Rows(kLists), (Rows{"Tools", "Games"}));
    EXPECT_EQ(d.Selection(kLists), 1);
    EXPECT_EQ(d.Rows(kItems), Rows{"Sol"});
    EXPECT_EQ(d.Selection(kItems), -1) << "no program was selected in Empty, nor is one now";
    EXPECT_EQ(d.Text(kPath), "Games");
    d.Press(kDeleteList);
    EXPECT_EQ(d.Text(kPath), "Tools");
    d.Press(kDeleteList);
    EXPECT_TRUE(d.Rows(kLists).empty());
    EXPECT_TRUE(d.Rows(kItems).empty());
    EXPECT_EQ(d.Text(kPath), "Tools") << "the detail fields keep what they showed last";
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(b.Names(), (Rows{"Tools", "Games", "Empty"})) << "Cancel brings them back";
}

TEST_F(Maintenance, WithoutListsNewProgramAsksForANewListTheDialogDoesNotShow) {
  b.Fill({});
  sim.TypeInput("Tools");
  Run([](DialogController& d) {
    EXPECT_EQ(d.Selection(kLists), -1);
    d.Press(kNewItem);
    EXPECT_TRUE(d.Rows(kLists).empty());
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(sim.inputs.at(0).request.caption, "New Launch Item/List");
}

TEST_F(Maintenance, RefusedListForANewProgramLeavesNoStraySelection) {
  b.Fill({});
  sim.TypeInput(std::nullopt);
  sim.TypeInput("Tools");
  Run([](DialogController& d) {
    d.Press(kNewItem);  // asks for a list to hold it: refused
    d.Press(kNewList);
    d.Press(IDOK);
  });
  EXPECT_EQ(b.Lists(), (std::vector<List>{{{"Title", "Tools", ""}, {"New", "newprog.exe", ""}}}))
      << "OK stores the fields into the program shown, adding none";
}

TEST_F(Maintenance, BrowseFillsPathAndWorkingDirectoryFromTheWindowsDirectory) {
  MakeFile("windows/notepad.exe");
  std::string picked = platform::ToDosPath((WindowsDir() / "notepad.exe").string());
  strtolower(picked.data());
  std::string directory = platform::ToDosPath(WindowsDir().string());
  strtolower(directory.data());
  sim.dialogScripts.push_back([&](DialogController& d) {
    d.Select(kItems, 2);
    d.Press(kBrowse);
    EXPECT_EQ(d.Text(kPath), picked);
    EXPECT_EQ(d.Text(kWDir), directory);
    EXPECT_EQ(d.Text(kTitle), "Clock");
    EXPECT_EQ(b.Lists().at(0).at(3).path, "clock.exe") << "stored only with the fields";
    d.Press(IDOK);
  });
  sim.dialogScripts.push_back([](DialogController& d) {
    d.Type(ID_FNAME, "notepad.exe");
    d.Press(IDOK);
  });
  b.LaunchLists();
  EXPECT_EQ(b.Lists().at(0).at(3), (Item{"Clock", picked, directory}));
  EXPECT_EQ(std::filesystem::current_path(), programDir)
      << "the program's directory is current again";
}

TEST_F(Maintenance, OkAfterChangesSavesLaysOutAndRepaints) {
  sim.TypeInput("Office");
  int width = b.Attr.W;
  sim.RunPending();
  Run([](DialogController& d) {
    d.Press(kNewList);
    d.Press(IDOK);
  });
  EXPECT_EQ(b.saves, 1);
  EXPECT_EQ(b.file.size(), 4u);
  EXPECT_EQ(b.IsChanged, 0);
  EXPECT_EQ(b.Attr.W, width + 48) << "one more launch button";
  EXPECT_TRUE(sim.IsDirty(b.HWindow));
}

TEST_F(Maintenance, OkWithNothingChangedSavesNothing) {
  b.Fill({});
  Run([](DialogController& d) { d.Press(IDOK); });  // the name prompt for -1 is cancelled
  EXPECT_EQ(b.saves, 0);
  EXPECT_EQ(b.loads, 0);
}

TEST_F(Maintenance, CancelAfterARenameBringsTheOldNameBackWithTheBarWhereItWas) {
  b.Attr.X = 300;
  SetWindowPos(b.HWindow, 0, 300, 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  b.IsMinimized = 1;
  sim.TypeInput("Renamed");
  Run([](DialogController& d) {
    d.Press(kChange);
    EXPECT_EQ(d.Rows(kLists)[0], "Renamed");
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(b.loads, 1);
  EXPECT_EQ(b.Lists(), (std::vector<List>{Tools(), Games(), Empty()}))
      << "every list emptied before the reload";
  EXPECT_EQ(b.Attr.X, 300) << "the file says 20";
  EXPECT_EQ(b.IsMinimized, 0) << "the minimized state comes from the file";
  EXPECT_EQ(b.IsChanged, 1);
  EXPECT_EQ(b.saves, 0);
}

TEST_F(Maintenance, ReloadedNumberOfScreensIsKeptInRange) {
  b.fileScreens = 40;  // edited by hand while the bar ran
  sim.TypeInput("Renamed");
  Run([](DialogController& d) {
    d.Press(kChange);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(b.NumVScreens, 3);
}

TEST_F(Maintenance, CancelReloadsOnlyAfterSomethingWasStored) {
  Run([](DialogController& d) { d.Press(IDCANCEL); });
  EXPECT_EQ(b.loads, 0);
  Run([](DialogController& d) {
    d.Select(kLists, 1);  // stores the fields shown, unchanged
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(b.loads, 1);
}

// The same command on the bar's own list operations and settings file.
class MaintenanceOnSettingsFile : public DialogTest {
 protected:
  PellagoBar& StartWithTwoLists() {
    WriteIni(
        "[Settings]\nX=20\nY=1\n[Launch Item 0]\nTitle=Tools;\nNotepad=notepad.exe;\n"
        "[Launch Item 1]\nTitle=Games;\nSol=sol.exe;\n");
    return StartBar();
  }
};

TEST_F(MaintenanceOnSettingsFile, CancelAfterARenameRestoresTheFileState) {
  PellagoBar& real = StartWithTwoLists();
  ASSERT_EQ(real.numlists, 2);
  real.Attr.X = 300;
  sim.TypeInput("Renamed");
  sim.dialogScripts.push_back([](DialogController& d) {
    d.Press(kChange);
    d.Press(IDCANCEL);
  });
  real.LaunchLists();
  char name[81], path[128], wdir[128];
  ASSERT_TRUE(real.GetListItem(0, 0, name, path, wdir));
  EXPECT_STREQ(path, "Tools");
  EXPECT_EQ(real.numlists, 2);
  EXPECT_EQ(real.Attr.X, 300);
}

TEST_F(MaintenanceOnSettingsFile, OkWritesTheRenamedList) {
  PellagoBar& real = StartWithTwoLists();
  ASSERT_EQ(real.numlists, 2);
  sim.TypeInput("Renamed");
  sim.dialogScripts.push_back([](DialogController& d) {
    d.Press(kChange);
    d.Press(IDOK);
  });
  real.LaunchLists();
  EXPECT_NE(ReadIni().find("Title=Renamed;"), std::string::npos);
  EXPECT_EQ(real.IsChanged, 0);
}

}  // namespace
