// The launch list maintenance dialog and the Launch Lists command: rows and selections, the
// detail fields stored on selection changes, every button at the ends of the lists, and OK
// keeping and Cancel throwing away the edits.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/str.h"
#include "platform/host/dos_path.h"
#include "resources/resource_ids.h"
#include "tests/unit/support/dialog_fixture.h"
#include "tests/unit/support/host_files.h"
#include "tests/unit/support/launch_items.h"

namespace {

using platform::sim::DialogController;
using Rows = std::vector<std::string>;

using namespace resources;
constexpr int kLists = kListsList, kItems = kItemsList, kTitle = kTitleEdit, kPath = kPathEdit,
              kWDir = kWorkDirEdit;
constexpr int kUpdate = kUpdateItemButton, kNewItem = kNewItemButton,
              kDeleteItem = kDeleteItemButton, kItemUp = kItemUpButton, kItemDown = kItemDownButton;
constexpr int kChange = kChangeListButton, kNewList = kNewListButton,
              kDeleteList = kDeleteListButton, kListUp = kListUpButton, kListDown = kListDownButton;
constexpr int kBrowse = kPathBrowseButton;

using List = std::vector<ItemTexts>;  // item 0 is the header: title "Title", path the name

// The settings file the bar starts from: three lists, the last without programs.
constexpr const char* kThreeLists =
    "[Settings]\nX=20\nY=1\nMinimized=0\nNumVScreens=3\n"
    "[Launch Item 0]\nTitle=Tools;\nNotepad=notepad.exe;c:\\windows\n"
    "Write=write.exe;c:\\windows\nClock=clock.exe;\n"
    "[Launch Item 1]\nTitle=Games;\nSol=sol.exe;c:\\games\n"
    "[Launch Item 2]\nTitle=Empty;\n";

// What kThreeLists must become in memory. The header takes index 0, so program n stands at index n
// here but in row n - 1 of the dialog: Write is item 2 and row 1.
List Tools() {
  return {{"Title", "Tools", ""},
          {"Notepad", "notepad.exe", "c:\\windows"},
          {"Write", "write.exe", "c:\\windows"},
          {"Clock", "clock.exe", ""}};
}
List Games() {
  return {{"Title", "Games", ""}, {"Sol", "sol.exe", "c:\\games"}};
}
// A list without programs still has its header item, because that is where its name is kept.
List Empty() {
  return {{"Title", "Empty", ""}};
}

// The command on a real bar started from a settings file of the test's own: the dialog works
// on the bar's lists, OK saves them to the file and Cancel reads the file again.
class Maintenance : public DialogTest {
 protected:
  // The file has to be written before the bar starts, as the lists are read from it at the start.
  PellagoBar& Start(const char* ini = kThreeLists) {
    WriteIni(ini);
    return StartBar();
  }
  // Without a file the bar comes up with no lists at all, the case in which the dialog has nothing
  // to select.
  PellagoBar& StartWithoutSettingsFile() { return StartBar(); }

  // Runs the command with one script for the dialog.
  void Run(std::function<void(DialogController&)> script) {
    // The script must be queued before the command is called: LaunchLists returns only after the
    // dialog has closed, so the script plays inside that call and has to end by pressing OK or
    // Cancel.
    sim.dialogScripts.push_back(std::move(script));
    bar->LaunchLists();
  }
  const platform::sim::DialogRecord& Dialog() const { return sim.dialogs.at(0); }

  // Reads the bar's lists as they are at this moment, so it serves inside a script to see what is
  // already stored as well as afterwards to see what OK or Cancel left.
  std::vector<List> Lists() const {
    std::vector<List> lists;
    for (int n = 0; n < bar->numlists; ++n) lists.push_back(Items(*bar->LaunchList[n]));
    return lists;
  }
  // The name is the path of the header item; its title is the fixed word "Title" and tells
  // nothing.
  Rows Names() const {
    Rows names;
    for (const List& list : Lists()) names.push_back(list.at(0).path);
    return names;
  }
  Rows Titles(int num) const {
    List list = Items(*bar->LaunchList[num]);
    Rows titles;
    // Starts at 1 to skip the header, so the result can be compared directly with the rows of the
    // program list.
    for (std::size_t i = 1; i < list.size(); ++i) titles.push_back(list[i].title);
    return titles;
  }
  // The lists' names in the order the settings file holds them.
  Rows SavedNames() const {
    Rows names;
    std::istringstream file(ReadIni());
    for (std::string line; std::getline(file, line);) {
      // In "Title=Tools;" the name starts at 6 and the semicolon is at 11, so 11 - 6 = 5
      // characters are taken. Program lines are passed over because they begin with the program's
      // own title.
      if (line.starts_with("Title=")) names.push_back(line.substr(6, line.find(';') - 6));
    }
    return names;
  }
};

TEST_F(Maintenance, OpeningSelectsTheFirstListAndItsFirstProgram) {
  PellagoBar& b = Start();
  // The script cancels at once and changes nothing, so the checks after it see the dialog as it
  // opened.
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
  // The dialog background gets a grey brush of its own, while the list boxes are left with their
  // default colours.
  ASSERT_TRUE(Dialog().colors[CTLCOLOR_DLG].has_value());
  EXPECT_EQ(Dialog().colors[CTLCOLOR_DLG]->brush, RGB(192, 192, 192));
  EXPECT_FALSE(Dialog().colors[CTLCOLOR_LISTBOX].has_value());
}

TEST_F(Maintenance, SelectingAnotherListStoresTheEditsFirst) {
  Start();
  Run([](DialogController& d) {
    d.Type(kTitle, "Pad");
    // Choosing another list refills the program rows and selects the first one, so the detail
    // fields already belong to Sol when the script looks at them.
    d.Select(kLists, 1);
    EXPECT_EQ(d.Rows(kItems), Rows{"Sol"});
    EXPECT_EQ(d.Selection(kItems), 0);
    EXPECT_EQ(d.Text(kPath), "sol.exe");
    d.Press(IDCANCEL);
  });
  // The typed "Pad" went into the bar's own list with the selection change. Only reading the file
  // again on Cancel brings "Notepad" back.
  EXPECT_EQ(Lists().at(0), Tools()) << "Cancel reloads";
}

TEST_F(Maintenance, EditsAreStoredOnSelectionChangeButNotOnMoveUp) {
  Start();
  Run([this](DialogController& d) {
    d.Select(kItems, 1);
    d.Type(kTitle, "Wordpad");
    // Moving up swaps Write with Notepad and then fills the fields from the moved item. The typed
    // title was never stored, so it is lost and the old one shows again.
    d.Press(kItemUp);
    EXPECT_EQ(Titles(0), (Rows{"Write", "Notepad", "Clock"}));
    EXPECT_EQ(d.Selection(kItems), 0);
    EXPECT_EQ(d.Text(kTitle), "Write") << "the unsaved edit is replaced";

    d.Type(kTitle, "Wordpad");
    // A selection change first stores the fields into the program that was selected, here row 0,
    // and only then shows row 2. Storing after the move would write "Wordpad" over Clock.
    d.Select(kItems, 2);
    EXPECT_EQ(Titles(0), (Rows{"Wordpad", "Notepad", "Clock"}));
    EXPECT_EQ(d.Rows(kItems), (Rows{"Wordpad", "Notepad", "Clock"}));
    d.Press(IDOK);
  });
}

TEST_F(Maintenance, HostPathsTypedForAProgramAreStoredInTheDosForm) {
  ScopedEnv home("HOME", "/home/ann");
  Start();
  Run([](DialogController& d) {
    // The program's path is converted, while the arguments behind it, quotes included, must come
    // through as typed.
    d.Type(kPath, "/usr/bin/xterm -title \"My Term\"");
    // The tilde is replaced from HOME first and the result then converted: ~/work becomes
    // /home/ann/work and that c:\home\ann\work.
    d.Type(kWDir, "~/work");
    d.Select(kLists, 2);
    d.Type(kPath, "/a list name");  // the header item of a list without programs
    d.Press(IDOK);
  });
  EXPECT_EQ(Lists().at(0).at(1), (ItemTexts{"Notepad", "c:\\usr\\bin\\xterm -title \"My Term\"",
                                            "c:\\home\\ann\\work"}));
  // For the header the path field holds a list name and no path, so the slash must stay as it was
  // typed.
  EXPECT_EQ(Lists().at(2).at(0).path, "/a list name");
}

TEST_F(Maintenance, AListWithoutProgramsShowsItsHeaderForEditing) {
  Start();
  Run([this](DialogController& d) {
    // With no program to select, the selection is -1 and the fields fall back to the header item,
    // which makes the path field an editor for the list's name.
    d.Select(kLists, 2);
    EXPECT_TRUE(d.Rows(kItems).empty());
    EXPECT_EQ(d.Selection(kItems), -1);
    EXPECT_EQ(d.Text(kTitle), "Title");
    EXPECT_EQ(d.Text(kPath), "Empty");
    // The fields show the header now, but these buttons work on programs. Treating the header as
    // the selected item would delete or move the list's name.
    d.Press(kDeleteItem);
    d.Press(kItemDown);
    d.Press(kItemUp);
    EXPECT_EQ(Lists().at(2), Empty()) << "nothing to delete or move";
    d.Type(kPath, "Spare");
    d.Press(kUpdate);
    EXPECT_EQ(Names(), (Rows{"Tools", "Games", "Spare"})) << "the path is the list's name";
    EXPECT_EQ(d.Rows(kLists)[2], "Empty") << "Update refreshes only the items";
    d.Press(IDOK);
  });
}

// One button press at a given row, with the rows and the selection it must leave. The name becomes
// the suffix of the test's name, so it may hold only letters and digits.
struct EndCase {
  const char* name;
  int row;
  int button;
  Rows titles;
  int selection;
};

// Joins the fixture with gtest's parameter interface, which TEST_P needs for GetParam.
class ProgramButtons : public Maintenance, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ProgramButtons, MoveAndDeleteKeepTheSelectionOnARow) {
  const EndCase& c = GetParam();
  Start();
  Run([this, &c](DialogController& d) {
    d.Select(kItems, c.row);
    d.Press(c.button);
    EXPECT_EQ(d.Rows(kItems), c.titles);
    EXPECT_EQ(d.Selection(kItems), c.selection);
    // The fields must show the program now selected and not the one that was deleted or passed
    // over. The expected selection also serves as the index, so each case has to name a row that
    // exists.
    EXPECT_EQ(d.Text(kTitle), c.titles.at(c.selection));
    d.Press(IDOK);
  });
  EXPECT_EQ(Titles(0), c.titles);
}

// Deleting row 1 of three lets Clock move up into it, so the selection stays 1. Deleting row 2
// leaves nothing there, so it drops to 1. A moved program takes the selection along, and a move
// beyond either end changes nothing.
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
  Start();
  Run([](DialogController& d) {
    d.Select(kLists, 1);
    // List 1 holds just Sol, so the appended program lands in row 1. It starts out with ready-made
    // texts, and the focus goes to the title for the user to type over.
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
  Start();
  // The answer is queued beforehand because the name prompt opens while the button press inside
  // the script is being handled.
  sim.TypeInput("Office");
  Run([](DialogController& d) {
    d.Press(kNewList);
    EXPECT_EQ(d.Rows(kLists), (Rows{"Tools", "Games", "Empty", "Office"}));
    EXPECT_EQ(d.Selection(kLists), 3);
    // A new list starts with one ready-made program, and that program, not the header, is
    // selected. What is typed next therefore goes into the program and leaves the list's name
    // alone.
    EXPECT_EQ(d.Rows(kItems), Rows{"New"});
    EXPECT_EQ(d.Selection(kItems), 0);
    EXPECT_EQ(d.Focus(), kTitle);
    d.Press(IDOK);
  });
  EXPECT_EQ(Lists().at(3), (List{{"Title", "Office", ""}, {"New", "newprog.exe", ""}}));
}

TEST_F(Maintenance, RefusedNameChangesNoSelection) {
  Start();
  // An answer of nullopt stands for a prompt closed with Cancel.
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
  // Both buttons did ask, so the lists stayed the same because the name was refused and not
  // because no prompt came up.
  EXPECT_EQ(sim.inputs.size(), 2u);
}

TEST_F(Maintenance, ListButtonsMoveTheSelectionWithTheList) {
  Start();
  sim.TypeInput("Play");
  Run([](DialogController& d) {
    d.Select(kLists, 1);
    d.Press(kChange);
    EXPECT_EQ(d.Rows(kLists), (Rows{"Tools", "Play", "Empty"}));
    // The list itself moves, from row 1 to row 0, and the selection follows it. A selection left
    // at 1 would make the next press move Tools instead.
    d.Press(kListUp);
    EXPECT_EQ(d.Rows(kLists), (Rows{"Play", "Tools", "Empty"}));
    EXPECT_EQ(d.Selection(kLists), 0);
    d.Press(kListUp);
    EXPECT_EQ(d.Selection(kLists), 0) << "the first list stays";
    d.Select(kLists, 2);
    d.Press(kListDown);
    EXPECT_EQ(d.Selection(kLists), 2) << "the last list stays";
    // Row 1 is Tools after the moves above. Moving it down puts it behind Empty, in the last row.
    d.Select(kLists, 1);
    d.Press(kListDown);
    EXPECT_EQ(d.Rows(kLists), (Rows{"Play", "Empty", "Tools"}));
    EXPECT_EQ(d.Selection(kLists), 2);
    // The program rows still have to be those of Tools, which shows that the selection and the
    // list behind it moved together.
    EXPECT_EQ(d.Rows(kItems), (Rows{"Notepad", "Write", "Clock"}));
    d.Press(IDOK);
  });
  EXPECT_EQ(Names(), (Rows{"Play", "Empty", "Tools"}));
  // The settings file must list them in the new order too, or the next start would undo the moves.
  EXPECT_EQ(SavedNames(), (Rows{"Play", "Empty", "Tools"}));
}

TEST_F(Maintenance, DeletingListsLeavesTheSelectionOnTheLastUntilNoneIsLeft) {
  Start();
  Run([](DialogController& d) {
    // Empty has no programs, so the program selection is -1 from here on. Deleting the list keeps
    // that -1, and the fields then show the header of the next list: the path reads "Games" and
    // not "sol.exe".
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
  EXPECT_EQ(Names(), (Rows{"Tools", "Games", "Empty"})) << "Cancel brings them back";
}

TEST_F(Maintenance, WithoutListsNewProgramAsksForANewListTheDialogDoesNotShow) {
  StartWithoutSettingsFile();
  sim.TypeInput("Tools");
  Run([](DialogController& d) {
    EXPECT_EQ(d.Selection(kLists), -1);
    // There is no list to put the program in, so the button asks for the name of a new one first.
    // The list box is not refilled after that.
    d.Press(kNewItem);
    EXPECT_TRUE(d.Rows(kLists).empty());
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(sim.inputs.at(0).request.caption, "New Launch Item/List");
  EXPECT_TRUE(Lists().empty()) << "Cancel reads the lists of no file: none";
}

TEST_F(Maintenance, AFirstNewListShowsItsProgramSoEditsNeverRenameTheList) {
  StartWithoutSettingsFile();
  sim.TypeInput("Tools");
  Run([](DialogController& d) {
    d.Press(kNewList);
    EXPECT_EQ(d.Rows(kLists), Rows{"Tools"});
    // With a selection of -1 the fields would belong to the header, and the path "mousepad" typed
    // below would become the name of the list.
    EXPECT_EQ(d.Selection(kItems), 0);
    EXPECT_EQ(d.Text(kTitle), "New");
    d.Type(kTitle, "Editor");
    d.Type(kPath, "mousepad");
    d.Press(kUpdate);
    EXPECT_EQ(d.Rows(kLists), Rows{"Tools"});
    d.Press(IDOK);
  });
  EXPECT_EQ(Lists(), (std::vector<List>{{{"Title", "Tools", ""}, {"Editor", "mousepad", ""}}}));
}

TEST_F(Maintenance, RefusedListForANewProgramLeavesNoStraySelection) {
  StartWithoutSettingsFile();
  // The two answers are used up in order: the refusal by New Item, "Tools" by New List.
  sim.TypeInput(std::nullopt);
  sim.TypeInput("Tools");
  Run([](DialogController& d) {
    d.Press(kNewItem);  // asks for a list to hold it: refused
    d.Press(kNewList);
    d.Press(IDOK);
  });
  EXPECT_EQ(Lists(), (std::vector<List>{{{"Title", "Tools", ""}, {"New", "newprog.exe", ""}}}))
      << "OK stores the fields into the program shown, adding none";
}

TEST_F(Maintenance, BrowseFillsPathAndWorkingDirectoryFromTheWindowsDirectory) {
  PellagoBar& b = Start();
  MakeFile("windows/notepad.exe");
  std::string picked = platform::ToDosPath((WindowsDir() / "notepad.exe").string());
  // Browsing puts lower-case names into the fields, so the expected texts are lowered as well.
  strtolower(picked.data());
  std::string directory = platform::ToDosPath(WindowsDir().string());
  strtolower(directory.data());
  // Two dialogs are scripted. The first script drives the maintenance dialog, and pressing Browse
  // in it opens the file dialog, which takes the second script before the press returns. Both must
  // be queued before LaunchLists is called.
  sim.dialogScripts.push_back([&](DialogController& d) {
    d.Select(kItems, 2);
    d.Press(kBrowse);
    EXPECT_EQ(d.Text(kPath), picked);
    EXPECT_EQ(d.Text(kWDir), directory);
    EXPECT_EQ(d.Text(kTitle), "Clock");
    // Browsing fills only the edit fields; the item keeps its old path until OK or a selection
    // change stores them.
    EXPECT_EQ(Lists().at(0).at(3).path, "clock.exe") << "stored only with the fields";
    d.Press(IDOK);
  });
  sim.dialogScripts.push_back([](DialogController& d) {
    d.Type(ID_FNAME, "notepad.exe");
    d.Press(IDOK);
  });
  b.LaunchLists();
  EXPECT_EQ(Lists().at(0).at(3), (ItemTexts{"Clock", picked, directory}));
  // Browsing begins in the Windows directory, and relative names would be looked up there if the
  // current directory were not put back.
  EXPECT_EQ(std::filesystem::current_path(), programDir)
      << "the program's directory is current again";
}

TEST_F(Maintenance, OkAfterChangesSavesLaysOutAndRepaints) {
  PellagoBar& b = Start();
  sim.TypeInput("Office");
  int width = b.Attr.W;
  // Work left over from the start is run off first, so that the repaint found at the end is due to
  // OK.
  sim.RunPending();
  Run([](DialogController& d) {
    d.Press(kNewList);
    d.Press(IDOK);
  });
  EXPECT_EQ(SavedNames(), (Rows{"Tools", "Games", "Empty", "Office"}));
  EXPECT_EQ(b.IsChanged, 0);
  // The width is laid out from the number of lists, at 48 for each launch button, so a fourth list
  // adds 48.
  EXPECT_EQ(b.Attr.W, width + 48) << "one more launch button";
  EXPECT_TRUE(sim.IsDirty(b.HWindow));
}

TEST_F(Maintenance, OkWithNothingChangedSavesNothing) {
  StartWithoutSettingsFile();
  Run([](DialogController& d) { d.Press(IDOK); });  // the name prompt for -1 is cancelled
  // No file existed at the start, so even a save of unchanged lists would show by creating one.
  EXPECT_FALSE(IniExists());
}

TEST_F(Maintenance, CancelAfterARenameBringsTheOldNameBackWithTheBarWhereItWas) {
  PellagoBar& b = Start();
  // Position and minimized state are both set to differ from the file, which has X=20 and
  // Minimized=0. Reloading thus shows which settings Cancel takes from the file and which it keeps
  // from the running bar.
  b.Attr.X = 300;
  SetWindowPos(b.HWindow, 0, 300, 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  b.IsMinimized = 1;
  sim.TypeInput("Renamed");
  Run([](DialogController& d) {
    d.Press(kChange);
    EXPECT_EQ(d.Rows(kLists)[0], "Renamed");
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(Lists(), (std::vector<List>{Tools(), Games(), Empty()}))
      << "every list emptied before the reload";
  EXPECT_EQ(b.Attr.X, 300) << "the file says 20";
  EXPECT_EQ(b.IsMinimized, 0) << "the minimized state comes from the file";
  EXPECT_EQ(b.IsChanged, 1);
  EXPECT_EQ(ReadIni(), kThreeLists) << "nothing saved";
}

TEST_F(Maintenance, ReloadedNumberOfScreensIsKeptInRange) {
  PellagoBar& b = Start();
  // 40 is out of range, while the bar itself started with 3. The rename below is needed because
  // Cancel reads the file again only after a change.
  WriteIni("[Settings]\nNumVScreens=40\n");  // edited by hand while the bar ran
  sim.TypeInput("Renamed");
  Run([](DialogController& d) {
    d.Press(kChange);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(b.NumVScreens, 3);
}

TEST_F(Maintenance, CancelReloadsOnlyAfterSomethingWasStored) {
  Start();
  WriteIni("[Launch Item 0]\nTitle=Disk;\n");  // the file changed behind the bar
  // Nothing is selected or typed before this Cancel, so the lists in memory count as current and
  // the changed file goes unnoticed.
  Run([](DialogController& d) { d.Press(IDCANCEL); });
  EXPECT_EQ(Names(), (Rows{"Tools", "Games", "Empty"})) << "not reloaded";
  Run([](DialogController& d) {
    // Storing counts as a change even if the texts are the same, so this Cancel does read the file
    // and finds its single list.
    d.Select(kLists, 1);  // stores the fields shown, unchanged
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(Names(), Rows{"Disk"}) << "reloaded";
}

}  // namespace
