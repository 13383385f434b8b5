// Dropped files: which way a drop point sends them, viewing, printing, and what follows a drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/str.h"
#include "platform/desktop_state.h"
#include "platform/host/command_line.h"
#include "shell/box_flood.h"
#include "tests/unit/support/host_files.h"
#include "tests/unit/support/utility_bar.h"

namespace {

constexpr const char* kNotes = "/home/ann/notes.txt";
// The same file as the bar sees it: the host's root becomes "c:\" and each slash a backslash.
// Tests drop the host form and expect this one.
constexpr const char* kNotesDos = "c:\\home\\ann\\notes.txt";
// With 3 screens at full size: the viewer covers 178 to 201, the printer 202 to 225, the launch
// buttons start at 226.
constexpr int kViewer = 178;
constexpr int kPrinter = 202;
constexpr int kFirstLaunch = 226;

// Appends a launch list holding its header item and one program, as the settings file makes it.
void AddLaunchList(PellagoBar& bar, const char* name) {
  // A block is three fixed fields: the title at 0, a path at 81 and a last field at 209. calloc
  // zeroes it, so the last field reads as an empty string. The block is handed to Append and not
  // freed here.
  auto item = [](const char* title, const char* path) {
    char* block = static_cast<char*>(std::calloc(81 + 128 + 128, 1));
    copytext(block, title, 81);
    copytext(block + 81, path, 128);
    return block;
  };
  // Takes the next slot and raises the count in one step; the slot must already hold a list
  // object.
  LList* list = bar.LaunchList[bar.numlists++];
  // The first item is the list's header, whose path field carries the list's name. Programs follow
  // it, so a list with one program has two items.
  list->Append(item("Title", name));
  list->Append(item("Tool", "c:\\bin\\tool.exe"));
}

class Drops : public UtilityBarTest {
 protected:
  // Starting the bar may itself save, size or activate, so the counters are cleared afterwards and
  // the tests count what the drop causes.
  UtilityBar& Start() {
    UtilityBar& b = StartUtilityBar();
    b.savesWithChanged.clear();
    b.dims = 0;
    b.handBacks = 0;
    return b;
  }
  // Sends the drop to the window of the bar, so Start must have run. The height is fixed at 9
  // because x is what decides the way.
  void Drop(const std::vector<std::string>& files, int x) {
    sim.DropFiles(bar->HWindow, files, POINT{static_cast<int16_t>(x), 9});
  }
};

enum class Way { View, Print, Add };

struct DropCase {
  const char* where;
  bool minimized;
  // Nonzero hides that part while the bar is minimized. At full size the flags have no effect: the
  // first rows set all three and still reach the viewer and the printer.
  int16_t viewHide, printHide, launchHide;
  int x;
  Way way;
};

TEST_F(Drops, DropPointChoosesViewerPrinterOrLaunchList) {
  // Hidden parts give up their columns. With the viewer shown and the printer hidden, x 202 is no
  // longer the printer but the first launch button; with all of them hidden, x 178 belongs to no
  // part and the file is added.
  const DropCase kCases[] = {
      {"viewer, first column", false, 1, 1, 1, kViewer, Way::View},
      {"viewer, last column", false, 1, 1, 1, kPrinter - 1, Way::View},
      {"printer, first column", false, 1, 1, 1, kPrinter, Way::Print},
      {"printer, last column", false, 1, 1, 1, kFirstLaunch - 1, Way::Print},
      {"first launch button, first column", false, 1, 1, 1, kFirstLaunch, Way::Add},
      {"logo", false, 1, 1, 1, 5, Way::Add},
      {"clock", false, 1, 1, 1, 100, Way::Add},
      {"minimize button", false, 1, 1, 1, kFirstLaunch + 48, Way::Add},
      {"right of the bar", false, 1, 1, 1, 900, Way::Add},
      {"minimized, viewer shown", true, 0, 1, 0, kViewer, Way::View},
      {"minimized, printer hidden: first launch button", true, 0, 1, 0, kPrinter, Way::Add},
      {"minimized, default flags: where the viewer was", true, 1, 1, 1, kViewer, Way::Add},
      {"minimized, default flags: where the printer was", true, 1, 1, 1, kPrinter, Way::Add},
  };
  UtilityBar& b = Start();
  b.recordViewAndPrint = true;
  b.changesOnAdd = false;
  // One list gives the bar one launch button, 48 pixels wide from 226, which puts the minimize
  // button at 274.
  AddLaunchList(b, "Tools");
  for (const DropCase& drop : kCases) {
    SCOPED_TRACE(drop.where);
    b.IsMinimized = drop.minimized;
    b.ViewHideMin = drop.viewHide;
    b.PrintHideMin = drop.printHide;
    b.LaunchHideMin = drop.launchHide;
    b.viewed.clear();
    b.printed.clear();
    b.added.clear();

    Drop({kNotes}, drop.x);

    using Files = std::vector<std::string>;
    using Adds = std::vector<UtilityBar::Added>;
    Adds added;
    // An added file is recorded with its drop column as well.
    if (drop.way == Way::Add) added.push_back({kNotesDos, drop.x});
    // All three records are compared for every row, so a file sent two ways at once fails too.
    EXPECT_EQ(b.viewed, drop.way == Way::View ? Files{kNotesDos} : Files{});
    EXPECT_EQ(b.printed, drop.way == Way::Print ? Files{kNotesDos} : Files{});
    EXPECT_EQ(b.added, added);
  }
  // Each drop is registered with the desktop state until it is released; one left over from any
  // row would still be counted here.
  EXPECT_EQ(platform::state().drops.Size(), 0u) << "every drop is released";
}

TEST_F(Drops, EveryFileOfADropGoesTheSameWayInIndexOrder) {
  UtilityBar& b = Start();
  b.recordViewAndPrint = true;
  const std::vector<std::string> files = {"/srv/a.txt", "/srv/b.txt", "/srv/c.txt"};
  const std::vector<std::string> dos = {"c:\\srv\\a.txt", "c:\\srv\\b.txt", "c:\\srv\\c.txt"};

  Drop(files, kPrinter + 3);
  EXPECT_EQ(b.printed, dos);

  Drop(files, 5);
  ASSERT_EQ(b.added.size(), 3u);
  for (std::size_t i = 0; i < dos.size(); ++i) {
    // All three files carry the x of the one drop point, not a point of their own.
    EXPECT_EQ(b.added[i], (UtilityBar::Added{dos[i], 5}));
  }
}

TEST_F(Drops, AChangeIsSavedResizedAndRepaintedOnceAfterTheDrop) {
  UtilityBar& b = Start();
  int paints = b.displays;
  Drop({"/srv/a", "/srv/b"}, 5);
  // Two files were added, yet there is one entry: the save waits for the end of the drop. Its
  // value 1 says the change was marked at that time.
  EXPECT_EQ(b.savesWithChanged, std::vector<int>{1});
  EXPECT_EQ(b.dims, 1);
  EXPECT_GT(b.displays, paints);
  EXPECT_EQ(b.handBacks, 1);
}

TEST_F(Drops, ADropThatChangesNothingWritesNothing) {
  UtilityBar& b = Start();
  b.recordViewAndPrint = true;
  // Viewing alters no settings, so the save and the resize are both skipped.
  Drop({kNotes}, kViewer);
  EXPECT_TRUE(b.savesWithChanged.empty());
  EXPECT_EQ(b.dims, 0);
  EXPECT_EQ(b.handBacks, 1) << "the activation is handed back after every drop";
}

TEST_F(Drops, APathTooLongForTheBufferIsSkippedWithAMessage) {
  UtilityBar& b = Start();
  b.recordViewAndPrint = true;
  // DOS paths of 254 characters (the most the buffer holds) and of 255.
  std::string fits = "/" + std::string(251, 'f');
  // A leading "/" turns into the three characters "c:\", so 252 letters give 255 characters and
  // 251 give 254.
  std::string cut = "/" + std::string(252, 'c');
  // The path that is too long comes first, which shows that skipping it does not end the drop.
  Drop({cut, fits, kNotes}, kPrinter);
  EXPECT_EQ(b.printed, (std::vector<std::string>{"c:\\" + std::string(251, 'f'), kNotesDos}));
  ASSERT_EQ(sim.boxes.size(), 1u);
  EXPECT_EQ(sim.boxes[0].text, "File name too long - dropped file skipped");
}

TEST_F(Drops, AFloodOfRefusedFilesMakesAFewBoxesAndOneThatCountsTheRest) {
  Start();
  std::vector<std::string> files(1000, "/" + std::string(300, 'f'));
  // Another name and length, but the same message, so it counts as the same kind as the thousand
  // before it.
  files.push_back("/" + std::string(260, 'g'));
  Drop(files, kPrinter);
  ASSERT_EQ(sim.boxes.size(), BoxFlood::kShownOfAKind + 1u);
  for (std::size_t i = 0; i < BoxFlood::kShownOfAKind; ++i) {
    EXPECT_EQ(sim.boxes[i].text, "File name too long - dropped file skipped");
  }
  // 1001 files were refused; five got a box of their own and 996 are left for the count.
  EXPECT_EQ(sim.boxes.back().text,
            "996 further files were skipped: File name too long - dropped file skipped");
  EXPECT_EQ(sim.boxes.back().caption, "Pellago");

  sim.boxes.clear();
  Drop({"/" + std::string(300, 'f')}, kPrinter);
  EXPECT_EQ(sim.boxes.size(), 1u) << "the next drop counts afresh";
}

TEST_F(Drops, NamesTheDesktopCouldNotTakeAreSaidWithWhyCollapsedByReason) {
  UtilityBar& b = Start();
  b.recordViewAndPrint = true;
  using platform::DropRefusal;
  std::vector<platform::RefusedDropName> refused = {
      {"file://otherhost/notes.txt", DropRefusal::NotLocalFile},
      {"/home/ann/a\\b.txt", DropRefusal::Backslash},
      {"file:///bad%zz", DropRefusal::Malformed},
      {"/home/ann/new?line", DropRefusal::ControlCharacter},
  };
  // With the first entry this makes 11 refusals for NotLocalFile. Five are shown, the first and
  // numbers 0 to 3, and the last box counts the other 6 and quotes the first one's text. The other
  // three reasons come once each and are counted apart.
  for (int i = 0; i < 10; ++i)
    refused.push_back({"http://example.com/" + std::to_string(i), DropRefusal::NotLocalFile});
  sim.DropFiles(bar->HWindow, {kNotes}, POINT{kPrinter, 9}, refused);
  EXPECT_EQ(b.printed, std::vector<std::string>{kNotesDos}) << "the files of the drop are used";
  std::vector<std::string> texts;
  for (const auto& box : sim.boxes) texts.push_back(box.text);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "Can't use file://otherhost/notes.txt - it is not a file on this computer",
                       "Can't use /home/ann/a\\b.txt - its name holds a backslash, which would "
                       "name another file",
                       "Can't use file:///bad%zz - it is not a file name that can be read",
                       "Can't use /home/ann/new?line - its name holds a control character, which "
                       "the settings can't keep",
                       "Can't use http://example.com/0 - it is not a file on this computer",
                       "Can't use http://example.com/1 - it is not a file on this computer",
                       "Can't use http://example.com/2 - it is not a file on this computer",
                       "Can't use http://example.com/3 - it is not a file on this computer",
                       "6 further files were skipped: Can't use file://otherhost/notes.txt - it "
                       "is not a file on this computer"}));
  EXPECT_EQ(sim.boxes[0].style, MB_ICONHAND);

  sim.boxes.clear();
  // There is no usable file here, so the message can't depend on the loop over dropped files
  // having anything to do.
  sim.DropFiles(bar->HWindow, {}, POINT{kFirstLaunch, 9},
                {{"http://x/y", DropRefusal::NotLocalFile}});
  EXPECT_EQ(sim.boxes.size(), 1u) << "a drop of refused names only is said too";
}

TEST_F(Drops, TheViewerStartsInTheWindowsDirectoryWithTheFileAfterASpace) {
  UtilityBar& b = Start();
  Drop({kNotes}, kViewer);
  EXPECT_EQ(
      b.launches,
      (std::vector<UtilityBar::Launch>{{std::string("write.exe ") + kNotesDos, b.strWinDir}}));
}

TEST_F(Drops, AViewerCommandThatWouldNotFitIsRefused) {
  UtilityBar& b = Start();
  char file[] = "c:\\docs\\a.txt";  // 13 characters
  // The command is the viewer, a space and the file: 241 + 1 + 13 = 255 fits, 242 makes 256 and is
  // refused. In the last row the viewer alone takes up all 255.
  struct {
    std::size_t viewerLength;
    char* path;
    const char* refusal;
  } const kCases[] = {
      {255 - 1 - 13, file, nullptr},  // exactly 255 characters
      {255 - 13, file, "Can't view file - viewer and file name too long"},
      {255, file, "Can't view file - viewer and file name too long"},
  };
  for (const auto& viewer : kCases) {
    SCOPED_TRACE(viewer.viewerLength);
    copytext(b.ViewerPgm, std::string(viewer.viewerLength, 'v').c_str());
    b.launches.clear();
    sim.boxes.clear();
    // ViewFile is called directly, as a viewer name of chosen length is all the test needs to
    // vary.
    b.ViewFile(viewer.path);
    if (viewer.refusal) {
      EXPECT_TRUE(b.launches.empty());
      ASSERT_EQ(sim.boxes.size(), 1u);
      EXPECT_EQ(sim.boxes[0].text, viewer.refusal);
      EXPECT_EQ(sim.boxes[0].style, MB_ICONHAND);
    } else {
      ASSERT_EQ(b.launches.size(), 1u);
      EXPECT_EQ(b.launches[0].command.size(), 255u);
      EXPECT_TRUE(sim.boxes.empty());
    }
  }
}

TEST_F(Drops, ANameWithSpacesOrQuotesReachesTheViewerAsOneWord) {
  UtilityBar& b = Start();
  const struct {
    const char* file;
    const char* command;
  } kCases[] = {
      {"c:\\docs\\a --outdir x.txt", "write.exe \"c:\\docs\\a --outdir x.txt\""},
      {"c:\\docs\\say \"hi\".txt", "write.exe \"c:\\docs\\say \\\"hi\\\".txt\""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    b.launches.clear();
    // ViewFile takes a writable char pointer, so it gets a copy and not the literal.
    std::string file = c.file;
    b.ViewFile(file.data());
    ASSERT_EQ(b.launches.size(), 1u);
    EXPECT_EQ(b.launches[0].command, c.command);
    // Splitting the command must give back exactly two words. Without the quotes "--outdir" would
    // reach the viewer as an option of its own.
    EXPECT_EQ(platform::SplitCommandLine(c.command),
              (std::vector<std::string>{"write.exe", c.file}));
  }
  EXPECT_TRUE(sim.boxes.empty());
}

struct PrintCase {
  const char* path;
  bool refused;
};

TEST_F(Drops, ProgramFilesAreRefusedByTheExtensionSubstringRule) {
  // The text after the dot is lowered, cut to 15 characters and searched for in ExecString as a
  // plain substring. So "ex" is refused as part of "exe", while "comfortable\not" is found nowhere
  // in the list and passes.
  const PrintCase kCases[] = {
      {"c:\\win\\notepad.exe", true},
      {"c:\\win\\NOTEPAD.EXE", true},  // compared in lower case
      {"c:\\tools\\run.ex", true},     // part of "exe"
      {"c:\\tools\\odd.", true},       // the empty text is part of every list
      {"c:\\docs\\letter.txt", false},
      {"c:\\docs\\readme", false},                 // no dot at all
      {"c:\\my.dir\\readme", false},               // "dir\readme" is searched
      {"c:\\my.com\\readme", false},               // "com\readme" is searched
      {"c:\\setup.comfortable\\notes", false},     // begins with "com", but is no part of it
      {"c:\\x.abcdefghijklmnopqrstuvwxyz", true},  // its first 15 characters are listed
  };
  UtilityBar& b = Start();
  b.IsNoisy = 1;
  copytext(b.ExecString, "com exe bat pif abcdefghijklmno\n");
  for (const PrintCase& print : kCases) {
    SCOPED_TRACE(print.path);
    sim.boxes.clear();
    sim.beeps.clear();
    char path[64];
    copytext(path, print.path);
    b.PrintFile(path);
    // A path that passes the rule can still end in a different box, when the print itself fails,
    // so the refusal is told by its text and not by the presence of a box.
    bool refusal = !sim.boxes.empty() && sim.boxes[0].text == "Can't print executable files";
    EXPECT_EQ(refusal, print.refused);
    if (print.refused) {
      EXPECT_EQ(sim.boxes.size(), 1u);
      EXPECT_EQ(sim.boxes[0].style, MB_OK);
      EXPECT_EQ(sim.boxes[0].caption, "Pellago");
      EXPECT_EQ(sim.beeps, std::vector<UINT>{MB_ICONHAND});
    }
  }
}

TEST_F(Drops, APrintTheShellCannotDoIsReportedWithoutABeep) {
  UtilityBar& b = Start();
  b.IsNoisy = 1;
  // Makes the launch of a process fail, so the print gets past the extension rule and breaks down
  // afterwards.
  sim.processResult = -1;
  char path[] = "c:\\docs\\letter.unknownkind";
  b.PrintFile(path);
  ASSERT_EQ(sim.boxes.size(), 1u);
  EXPECT_EQ(sim.boxes[0].text, "Can't print file - open associated application to print");
  EXPECT_EQ(sim.boxes[0].caption, "Pellago");
  EXPECT_EQ(sim.boxes[0].style, MB_OK);
  // Sound is on, but this message stays silent, unlike the refusal of an executable file, which
  // beeps.
  EXPECT_TRUE(sim.beeps.empty());
}

TEST_F(Drops, APrintWithoutAPrintSystemSaysSo) {
  UtilityBar& b = Start();
  std::filesystem::path letter = programDir / "letter.txt";
  // The file really exists, so a missing document can't be the reason for the message.
  WriteText(letter, "x");
  // The search path is narrowed to a directory the test does not create, so no print command can
  // be found. It has to be in place before PrintFile runs.
  ScopedEnv path("PATH", (programDir / "no-bin").string());
  std::string dos = "c:" + letter.string();
  // The host path already begins with a slash, so "c:" in front and backslashes throughout give
  // the DOS form.
  std::replace(dos.begin(), dos.end(), '/', '\\');
  b.PrintFile(dos.data());
  ASSERT_EQ(sim.boxes.size(), 1u);
  EXPECT_EQ(sim.boxes[0].text, "No print system is installed - can't print file");
  EXPECT_EQ(sim.boxes[0].style, MB_OK);
}

TEST_F(Drops, AProgramDroppedOnTheLogoMakesANewListThatIsSavedAndDrawn) {
  UtilityBar& b = Start();
  b.realAddToLaunchList = true;
  // The answer is queued before the drop, because the prompt for the name opens while the drop is
  // being handled.
  sim.TypeInput("Tools");
  int paints = b.displays;

  Drop({"/opt/tools/editor"}, 5);

  ASSERT_EQ(sim.inputs.size(), 1u) << "a new list asks for its name";
  EXPECT_EQ(b.numlists, 1);
  EXPECT_EQ(b.savesWithChanged, std::vector<int>{1});
  // The bar is 238 pixels wide without lists, and the new list's button adds 48.
  EXPECT_EQ(b.Attr.W, 238 + 48);
  RECT rect{};
  GetWindowRect(b.HWindow, &rect);
  EXPECT_EQ(rect.right - rect.left, 238 + 48) << "the window itself grew";
  EXPECT_GT(b.displays, paints);
  std::string ini = ReadIni();
  EXPECT_NE(ini.find("[Launch Item 0]"), std::string::npos) << ini;
  // The title comes from the file's name with a capital letter. The command follows it, then the
  // program's own directory after a semicolon.
  EXPECT_NE(ini.find("Editor=c:\\opt\\tools\\editor;c:\\opt\\tools"), std::string::npos) << ini;
}

TEST_F(Drops, TheFirstCancelOfANewListsNameEndsTheDropAndKeepsWhatWasFiled) {
  UtilityBar& b = Start();
  b.realAddToLaunchList = true;
  sim.TypeInput("Tools");
  // nullopt stands for Cancel. It answers the prompt for the second file; each file on the logo
  // asks for a new list.
  sim.TypeInput(std::nullopt);
  std::vector<std::string> files;
  for (int i = 0; i < 1000; ++i) files.push_back("/opt/tools/tool" + std::to_string(i));

  Drop(files, 5);

  EXPECT_EQ(sim.inputs.size(), 2u) << "one name asked for the first file, one cancelled";
  // The cancelled file was still handed on for adding, so it is recorded; the other 998 never get
  // that far.
  EXPECT_EQ(b.added.size(), 2u);
  ASSERT_EQ(b.numlists, 1);
  EXPECT_EQ(b.LaunchList[0]->NumItems(), 2) << "the header and the first file";
  // The cancel does not undo the first file, and its change is still saved once at the end.
  EXPECT_EQ(b.savesWithChanged, std::vector<int>{1});
  std::string ini = ReadIni();
  EXPECT_NE(ini.find("Tool0=c:\\opt\\tools\\tool0;"), std::string::npos) << ini;

  sim.TypeInput("More");
  sim.TypeInput("Other");
  Drop({"/opt/a", "/opt/b"}, 5);
  // The list kept from the first drop and one new list for each of these two files make 3, so the
  // cancel has not carried over.
  EXPECT_EQ(b.numlists, 3) << "the next drop asks again";
}

}  // namespace
