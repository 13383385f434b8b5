// The settings file: what the reader takes from a written or hand-edited pellago.ini and what the
// writer puts out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/dos_path.h"
#include "platform/host/text_file_host_calls.h"
#include "shell/box_flood.h"
#include "tests/unit/support/failing_disk.h"
#include "tests/unit/support/host_files.h"
#include "tests/unit/support/launch_items.h"
#include "tests/unit/support/settings_fixture.h"
#include "tests/unit/support/sim_fixture.h"

namespace {

// The caption that sets boxes about bad lines apart from other messages, which carry the plain
// program name.
constexpr const char* kInvalid = "Pellago - Invalid Ini File Entry";

TEST_F(SettingsFile, HandEditedFileFollowsTheFormatsRules) {
  PellagoBar& b = Load(Fixture("hand_edited.ini"));
  EXPECT_EQ(b.Attr.X, 20) << "a space before the = is no key";
  EXPECT_EQ(b.Attr.Y, 12);
  EXPECT_STREQ(b.TextFont, "Arial");
  EXPECT_EQ(b.FontSize, 10) << "Font= does not capture FontSize=";
  EXPECT_EQ(b.IsNoisy, 2);

  // One box per line outside a known section: the line before the first header and every
  // line of [Options], the empty one too. No window exists yet, so the boxes have no owner.
  EXPECT_EQ(BoxTexts(sim),
            (std::vector<std::string>{"; written by hand", "Beep=1", "", "Colour=red"}));
  for (const auto& box : sim.boxes) {
    EXPECT_EQ(box.caption, kInvalid);
    EXPECT_EQ(box.style, MB_OK);
    EXPECT_EQ(box.owner, 0);
  }

  // Every line of a list section is an item, the first its header whatever its number.
  ASSERT_EQ(b.numlists, 1);
  // Lines are not checked against known keys here: X=5 would be a setting elsewhere but is an item
  // in a list section, and an empty line becomes an item with three empty texts.
  EXPECT_EQ(Items(*b.LaunchList[0]), (std::vector<ItemTexts>{{"Title", "Tools", ""},
                                                             {"X", "5", ""},
                                                             {"", "notepad.exe", "c:\\windows"},
                                                             {"", "", ""},
                                                             {"Write", "write.exe", ""}}));
  // Skipping bad lines does not count as a change, so loading alone gives no reason to write the
  // file.
  EXPECT_EQ(b.IsChanged, 0);
}

// A number is read up to its first non-digit and then cut to its low 16 bits: 70000 - 65536 =
// 4464, and -32769 + 65536 = 32767. 99999999999 is not clamped either: its low 16 bits are 59391,
// and 59391 - 65536 = -6145. The key must stand at the line's start in exact case with the = right
// behind it; otherwise X keeps its default of 20.
TEST_F(SettingsFile, NumbersFollowAtoiIntoSixteenBits) {
  struct Case {
    const char* line;
    int expected;
  } cases[] = {
      {"X=100", 100},    {"X=12abc", 12},          {"X =5", 20},
      {"X=", 0},         {"X=  -7", -7},           {"X=+8", 8},
      {"X=70000", 4464}, {"X=-32769", 32767},      {"X=abc", 0},
      {"x=5", 20},       {"X=99999999999", -6145}, {" X=5", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    PellagoBar& b = Load(std::string("[Settings]\n") + c.line + "\n");
    EXPECT_EQ(b.Attr.X, c.expected);
    // A value too large for X must not spill into its neighbour, and no line may be taken for a
    // list.
    EXPECT_EQ(b.Attr.Y, 1);
    EXPECT_EQ(b.numlists, 0);
  }
}

// Each field keeps as many characters as fit with a terminator behind them. The 100000 characters
// of the last text are far more than any field takes, so the limit has to hold while the line is
// still being read.
TEST_F(SettingsFile, TextsAreCutToTheirFields) {
  std::string longText(300, 'a');
  PellagoBar& b =
      Load("[Settings]\nAlarmTime=" + longText + "\nFont=" + longText + "\nViewer=" + longText +
           "\nStartUpSound=" + std::string(100000, 's') + "\n");
  EXPECT_EQ(std::string(b.AlarmTime), std::string(15, 'a'));
  EXPECT_EQ(std::string(b.TextFont), std::string(80, 'a'));
  EXPECT_EQ(std::string(b.ViewerPgm), std::string(255, 'a'));
  EXPECT_EQ(std::string(b.StartUpSound), std::string(255, 's'));
  EXPECT_TRUE(sim.boxes.empty());
}

TEST_F(SettingsFile, ScreensAreCorrectedBeforeTheBarIsSized) {
  // No lists, all sections shown: 238 pixels with 3 screens, 18 more for each further one.
  for (const char* screens : {"0", "1", "10", "-5"}) {
    PellagoBar& b = Load(std::string("[Settings]\nNumVScreens=") + screens + "\n");
    EXPECT_EQ(b.NumVScreens, 3) << screens;
    EXPECT_EQ(b.Attr.W, 238) << screens;
  }
  PellagoBar& b = Load("[Settings]\nNumVScreens=9\n[Launch Item 0]\nTitle=Tools;\n");
  // Nine screens are six more than three, and the one list adds 48 pixels: 238 + 108 + 48 = 394.
  EXPECT_EQ(b.Attr.W, 238 + 6 * 18 + 48) << "the width counts the lists just read";
}

TEST_F(SettingsFile, WrittenFileReadsBackAsWritten) {
  std::string example = Fixture("example.ini");
  PellagoBar& b = Load(example);
  ASSERT_EQ(b.numlists, 2);
  EXPECT_EQ(
      Items(*b.LaunchList[0]),
      (std::vector<ItemTexts>{{"Title", "Tools", ""}, {"Notepad", "notepad.exe", "c:\\windows"}}));
  EXPECT_EQ(Items(*b.LaunchList[1]),
            (std::vector<ItemTexts>{{"Title", "Office", ""}, {"GROUP", "Main", ""}}));
  // Set so that the check after the save can show it being cleared.
  b.IsChanged = 1;
  b.IniSave();
  EXPECT_EQ(b.IsChanged, 0);
  // The fixture is compared with CR LF line ends because that is what the writer puts out,
  // whichever ends the file it read had.
  EXPECT_EQ(ReadIni(), WithCrLf(example)) << "keys in order, CR LF line ends";
}

TEST_F(SettingsFile, EveryValueSurvivesASaveAndALoad) {
  PellagoBar& b = StartBar();
  b.Attr.X = -300;
  b.Attr.Y = 700;
  b.IsAlwaysOnTop = 0;
  b.IsMinimized = 1;
  b.NumVScreens = 9;
  // The hide flags are turned against their defaults, control to 1 and view, print and launch to
  // 0, so a key lost on the way would show.
  b.ControlHideMin = 1;
  b.TimeHideMin = 1;
  b.VScreenHideMin = 1;
  b.ViewHideMin = 0;
  b.PrintHideMin = 0;
  b.LaunchHideMin = 0;
  b.IsNoisy = 2;
  // Texts at their full length make lines longer than 255 characters.
  std::memset(b.StartUpSound, 's', 255);
  std::memset(b.AlarmSound, 'a', 255);
  std::strcpy(b.AlarmTime, "12:30");
  std::memset(b.TextFont, 'f', 80);
  b.FontSize = -14;
  std::memset(b.ViewerPgm, 'v', 255);
  PellagoBar& r = SaveAndReload();
  EXPECT_EQ(r.Attr.X, -300);
  EXPECT_EQ(r.Attr.Y, 700);
  EXPECT_EQ(r.IsAlwaysOnTop, 0);
  EXPECT_EQ(r.IsMinimized, 1);
  EXPECT_EQ(r.NumVScreens, 9);
  // Flags are 0 or 1, so a sum of 3 means all three are set, and a sum of 0 below means all are
  // clear.
  EXPECT_EQ(r.ControlHideMin + r.TimeHideMin + r.VScreenHideMin, 3);
  EXPECT_EQ(r.ViewHideMin + r.PrintHideMin + r.LaunchHideMin, 0);
  EXPECT_EQ(r.IsNoisy, 2);
  EXPECT_EQ(std::string(r.StartUpSound), std::string(255, 's'));
  EXPECT_EQ(std::string(r.AlarmSound), std::string(255, 'a'));
  EXPECT_STREQ(r.AlarmTime, "12:30");
  EXPECT_EQ(std::string(r.TextFont), std::string(80, 'f'));
  EXPECT_EQ(r.FontSize, -14);
  EXPECT_EQ(std::string(r.ViewerPgm), std::string(255, 'v'));
  EXPECT_TRUE(sim.boxes.empty());
}

TEST_F(SettingsFile, FullLengthItemComesBackAsOneItem) {
  // The longest texts the fields take: 80 for the title, 3 + 124 = 127 for the path and 127 for
  // the directory. With the = and the ; the line has 80 + 1 + 127 + 1 + 127 = 336 characters, so a
  // reader working in pieces of 255 would make two items of it.
  const std::string title(80, 't'), path = "c:\\" + std::string(124, 'p'), wdir(127, 'w');
  PellagoBar& b = Load("[Launch Item 0]\nTitle=Tools;\n");
  // Index -1 adds the item behind the ones already there, and 1 reports success.
  ASSERT_EQ(b.SetListItem(0, -1, title.c_str(), path.c_str(), wdir.c_str()), 1);
  PellagoBar& r = SaveAndReload();
  ASSERT_EQ(r.numlists, 1);
  EXPECT_EQ(Items(*r.LaunchList[0]),
            (std::vector<ItemTexts>{{"Title", "Tools", ""}, {title, path, wdir}}));
}

TEST_F(SettingsFile, OverlongListLineIsOneItemWithItsFieldsCut) {
  // The line is split at its separators first and each part cut afterwards. Cutting the line first
  // would lose the directory. The short Next line shows that reading goes on at the true line end,
  // not somewhere inside the long text.
  PellagoBar& b = Load("[Launch Item 0]\nTitle=Tools;\n" + std::string(200, 't') + "=" +
                       std::string(300, 'p') + ";" + std::string(100000, 'w') + "\nNext=n.exe\n");
  ASSERT_EQ(b.numlists, 1);
  EXPECT_EQ(
      Items(*b.LaunchList[0]),
      (std::vector<ItemTexts>{{"Title", "Tools", ""},
                              {std::string(80, 't'), std::string(127, 'p'), std::string(127, 'w')},
                              {"Next", "n.exe", ""}}));
}

// Without an = the text is the path, and a ; still splits off the directory. With a ; ahead of the
// =, the part before it is the title and the rest the directory, so the path stays empty. A line
// with a lone separator still makes an empty item and keeps its place in the list.
TEST_F(SettingsFile, ListLinesWithoutTheUsualSeparators) {
  PellagoBar& b = Load("[Launch Item 0]\nTitle=Tools;\nbare.exe\nbare.exe;c:\\w\nodd;c=d\n;\n=\n");
  EXPECT_EQ(Items(*b.LaunchList[0]), (std::vector<ItemTexts>{{"Title", "Tools", ""},
                                                             {"", "bare.exe", ""},
                                                             {"", "bare.exe", "c:\\w"},
                                                             {"odd", "", "c=d"},
                                                             {"", "", ""},
                                                             {"", "", ""}}));
}

TEST_F(SettingsFile, ListSectionsAreCountedByTheirHeaders) {
  // The number in a header has no say: two sections numbered 0 make two lists. [Launcher] is
  // accepted as well, so the beginning of the name is what counts.
  PellagoBar& b =
      Load("[Launch Item 0]\nTitle=A;\n[Launch Item 0]\nTitle=B;\n[Launcher]\nTitle=C;\n");
  ASSERT_EQ(b.numlists, 3);
  EXPECT_STREQ(ItemPath(b.LaunchList[2]->First()), "C");

  // At the 21st list header reading stops: the settings after it are not applied.
  std::string many;
  for (int i = 0; i < 25; ++i)
    many += "[Launch Item " + std::to_string(i) + "]\nTitle=L" + std::to_string(i) + ";\n";
  // Puts one setting just ahead of the 21st list header, the one numbered 20, while the next line
  // puts another after all lists. X is applied and Y keeps its default, which marks where reading
  // stopped.
  many.insert(many.find("[Launch Item 20]"), "[Settings]\nX=99\n");
  many += "[Settings]\nY=99\n";
  PellagoBar& m = Load(many);
  EXPECT_EQ(m.numlists, 20);
  EXPECT_STREQ(ItemPath(m.LaunchList[19]->First()), "L19");
  EXPECT_EQ(m.Attr.X, 99) << "settings before the 21st list header count";
  EXPECT_EQ(m.Attr.Y, 1);
}

TEST_F(SettingsFile, WriterPutsOutListsByKind) {
  // One list of each kind: one without any item, a group and a plain list. The first is not
  // written at all, and the group keeps its title and GROUP line but loses Extra.
  PellagoBar& b = Load(
      "[Launch Item 0]\n"
      "[Launch Group 1]\nTitle=Office\nGROUP=Main\nExtra=x.exe;c:\\x\n"
      "[Launch Item 2]\nTitle=Solo;\n");
  ASSERT_EQ(b.numlists, 3);
  EXPECT_EQ(b.LaunchList[1]->NumItems(), 3) << "a group section is read whole";
  b.IniSave();
  std::string saved = ReadIni();
  // The 18 skips "Viewer=write.exe" and its CR LF, 16 + 2 characters, leaving what follows the
  // last setting.
  std::string lists = saved.substr(saved.find("Viewer=write.exe\r\n") + 18);
  // The numbers in the headers are the positions in memory, so they start at 1 when the empty list
  // 0 is left out. Reading ignores them and closes the gap.
  EXPECT_EQ(lists,
            "[Launch Group 1]\r\nTitle=Office\r\nGROUP=Main\r\n[Launch Item 2]\r\nTitle=Solo;\r\n");

  PellagoBar& r = SaveAndReload();
  ASSERT_EQ(r.numlists, 2);
  // Down from three items: the Extra line did not survive the save.
  EXPECT_EQ(r.LaunchList[0]->NumItems(), 2);
}

TEST_F(SettingsFile, NoListsSavesTheDefaultList) {
  PellagoBar& b = StartBar();
  b.IniSave();
  EXPECT_EQ(b.numlists, 0) << "the lists in memory stay as they are";
  std::string saved = ReadIni();
  // The title is written without a trailing ; here, which reads back the same as one with it.
  EXPECT_EQ(saved.substr(saved.find("[Launch")),
            "[Launch Item 0]\r\nTitle=New\r\nFile Manager=winfile.exe\r\nNotepad=notepad\r\n");
  PellagoBar& r = SaveAndReload();
  ASSERT_EQ(r.numlists, 1);
  EXPECT_EQ(Items(*r.LaunchList[0]), (std::vector<ItemTexts>{{"Title", "New", ""},
                                                             {"File Manager", "winfile.exe", ""},
                                                             {"Notepad", "notepad", ""}}));
}

TEST_F(SettingsFile, InvalidLinesAreShownWithoutLineEndAndOwnedByTheBarOnceItExists) {
  // Longer than any line buffer, so a reader that takes it in pieces would raise a box for each
  // piece.
  std::string longLine(100000, 'z');
  PellagoBar& b = Load("[Options]\r\nBeep=1\r\n" + longLine + "\r\n");
  ASSERT_EQ(sim.boxes.size(), 2u);
  EXPECT_EQ(sim.boxes[0].text, "Beep=1");
  EXPECT_EQ(sim.boxes[1].text, std::string(255, 'z')) << "one box for the line, cut to fit";

  sim.boxes.clear();
  // Loads the same file a second time, now that the bar has a window to own the boxes.
  b.IniLoad();
  ASSERT_EQ(sim.boxes.size(), 2u);
  EXPECT_EQ(sim.boxes[0].owner, b.HWindow);
}

// A reader of group lines, to see which lines a group section hands over.
class GroupReader : public PellagoBar {
 public:
  using PellagoBar::PellagoBar;
  // Notes the list's index and the line without its end, and does not pass the call on to
  // PellagoBar.
  void LoadGroup(int num, char* str) override { calls.emplace_back(num, str); }
  std::vector<std::pair<int, std::string>> calls;
};

TEST_F(SettingsFile, GroupLinesOtherThanTitleGoToLoadGroup) {
  WriteIni(
      "[Launch Item 0]\nTitle=A;\nB=b\n[Launch Group 1]\nTitle=Office\nGROUP=Main\nMore=m;d\n");
  GroupReader reader(nullptr, kAppName, 1, 0);
  // Empties the lists so that the item count at the end comes from the call below alone.
  for (LList* list : reader.LaunchList) list->DeleteAll();
  // Called on the finished object: a virtual call made while the base class is still being
  // constructed would not reach the override above.
  reader.IniLoad();
  EXPECT_EQ(reader.calls,
            (std::vector<std::pair<int, std::string>>{{1, "GROUP=Main"}, {1, "More=m;d"}}));
  // The lines handed to LoadGroup are kept as items too, together with the title.
  EXPECT_EQ(reader.LaunchList[1]->NumItems(), 3);
}

TEST_F(SettingsFile, EveryKindOfLineEndReadsAlike) {
  const std::string lf = "[Settings]\nX=100\n[Launch Item 0]\nTitle=Tools;\nClock=xclock;c:\\w\n";
  // LF CR is the hard one: taken as two line ends, it would put an empty item after each line of
  // the list. A lone CR must end a line as well.
  for (const char* lineEnd : {"\r\n", "\r", "\n\r"}) {
    std::string text;
    for (char c : lf) text += c == '\n' ? std::string(lineEnd) : std::string(1, c);
    PellagoBar& b = Load(text);
    // PrintToString makes the line end readable in a failure message, where the raw characters
    // would break the output.
    EXPECT_EQ(b.Attr.X, 100) << testing::PrintToString(lineEnd);
    ASSERT_EQ(b.numlists, 1);
    EXPECT_EQ(Items(*b.LaunchList[0]),
              (std::vector<ItemTexts>{{"Title", "Tools", ""}, {"Clock", "xclock", "c:\\w"}}));
    EXPECT_TRUE(sim.boxes.empty());
  }
}

// A text with a line break or a separator in it could come back as a new setting, section or item.
// Two guards are tried: SetPref cleans what the user enters, and the writer cleans what was put
// into the fields directly.
TEST_F(SettingsFile, NoTextIsWrittenThatReadsBackAsAnother) {
  // A viewer pasted with line breaks into the preferences: one line of the settings section.
  PellagoBar& b = Load(Fixture("example.ini"));
  TransferBuf buffer;
  b.GetPref(buffer);
  std::strcpy(buffer.editViewerPgm, "write.exe\n[Launch Item 9]\nTitle=Pwn;\nPwn=evil.exe");
  b.SetPref(buffer);
  EXPECT_STREQ(b.ViewerPgm, "write.exe[Launch Item 9]Title=Pwn;Pwn=evil.exe");
  // Texts set around the entry points: the writer puts out what the reader takes back.
  auto* item = static_cast<LaunchItem*>(b.LaunchList[0]->Nth(1));
  // The leading [ would turn the line into a section header, and = and ; would end the title
  // early, so those are dropped. The ] does no harm in that place and stays: the title comes back
  // as "Clock]xy".
  std::strcpy(item->Title, "[Clock]=x;y");
  std::strcpy(item->Path, "a;b\rc");
  std::strcpy(item->WDir, "d\ne");
  std::strcpy(b.TextFont, "Ari\r\nal");
  PellagoBar& r = SaveAndReload();
  EXPECT_STREQ(r.ViewerPgm, "write.exe[Launch Item 9]Title=Pwn;Pwn=evil.exe");
  EXPECT_STREQ(r.TextFont, "Arial");
  ASSERT_EQ(r.numlists, 2) << "no list came in through a text";
  EXPECT_EQ(Items(*r.LaunchList[0])[1], (ItemTexts{"Clock]xy", "abc", "de"}));
  EXPECT_TRUE(sim.boxes.empty());
}

TEST_F(SettingsFile, HandEditedControlCharactersAreLeftOut) {
  // A tab becomes a space, so the words around it stay apart; other control characters vanish. In
  // the literals the hex escapes end where they should, because neither i nor = is a hex digit.
  PellagoBar& b = Load(
      "[Settings]\nFont=Ar\x01ial\nViewer=my\tviewer\n[Launch Item 0]\nTitle=T;\nA\x1b=a.exe;\n");
  EXPECT_STREQ(b.TextFont, "Arial");
  EXPECT_STREQ(b.ViewerPgm, "my viewer");
  EXPECT_EQ(Items(*b.LaunchList[0])[1], (ItemTexts{"A", "a.exe", ""}));
}

// Whatever a file holds, every field stays terminated inside its size.
void ExpectFieldsTerminated(PellagoBar& b) {
  ASSERT_GE(b.numlists, 0);
  ASSERT_LE(b.numlists, 20);
  // strnlen gives the full size when it finds no terminator, so a smaller result means there is
  // one inside the field.
  EXPECT_LT(strnlen(b.AlarmTime, sizeof b.AlarmTime), sizeof b.AlarmTime);
  EXPECT_LT(strnlen(b.TextFont, sizeof b.TextFont), sizeof b.TextFont);
  EXPECT_LT(strnlen(b.ViewerPgm, sizeof b.ViewerPgm), sizeof b.ViewerPgm);
  EXPECT_LT(strnlen(b.StartUpSound, sizeof b.StartUpSound), sizeof b.StartUpSound);
  EXPECT_LT(strnlen(b.AlarmSound, sizeof b.AlarmSound), sizeof b.AlarmSound);
  // Covers all lists, also those beyond numlists. The position of the walk is kept in the list
  // itself, so First has to come before Next and nothing else may walk the same list meanwhile.
  for (LList* list : b.LaunchList) {
    for (void* item = list->First(); item; item = list->Next()) {
      EXPECT_LT(strnlen(ItemTitle(item), kItemTitleSize), kItemTitleSize);
      EXPECT_LT(strnlen(ItemPath(item), kItemPathSize), kItemPathSize);
      EXPECT_LT(strnlen(ItemWDir(item), kItemWDirSize), kItemWDirSize);
    }
  }
}

TEST_F(SettingsFile, GarbageAndHugeFilesLoadWithTheDefinedMessagesOnly) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated. One megabyte
  // stays well below the size at which a file is refused.
  std::mt19937 random(1234);
  std::string bytes(1 << 20, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  PellagoBar& b = Load(bytes);
  ExpectFieldsTerminated(b);
  for (const auto& box : sim.boxes) {
    EXPECT_EQ(box.caption, kInvalid);
    EXPECT_LE(box.text.size(), 255u);
  }
  // A few boxes of the bad lines, then one that counts the rest, instead of a box a line.
  ASSERT_EQ(sim.boxes.size(), BoxFlood::kShownOfAKind + 1u);
  EXPECT_THAT(sim.boxes.back().text,
              testing::MatchesRegex("[0-9]+ further invalid lines were skipped"));

  std::string huge = "[Launch Item 0]\nTitle=Big;\n";
  // 40000 lines of 34 characters make about 1.4 MB, small enough to be read but more than the
  // 32767 items a 16-bit count can hold.
  for (int line = 0; line < 40000; ++line) huge += std::string(30, 'x') + "=" + "y;\n";
  PellagoBar& h = Load(huge);
  ExpectFieldsTerminated(h);
  // The title takes one of the 32767 places, so 32766 of the lines were loaded and the rest left
  // out.
  EXPECT_EQ(h.LaunchList[0]->NumItems(), INT16_MAX) << "a list holds as many items as it counts";
  ASSERT_EQ(sim.boxes.size(), 1u) << "the cut list is told once";
  // The message counts lists from 1, while the index of this one is 0.
  EXPECT_EQ(sim.boxes[0].text,
            "Launch list 1 holds as many items as a list can: its further lines were not loaded");
  // -1 reports that nothing was added, in contrast to the 1 of a successful call.
  EXPECT_EQ(h.SetListItem(0, -1, "One", "more.exe", ""), -1);
  ASSERT_EQ(sim.boxes.size(), 2u) << "a full list says so when it takes no more";
  EXPECT_EQ(sim.boxes[1].text, "Too Many Items - Can't add more");
}

TEST_F(SettingsFile, AFileBeyondTheBoundIsNeitherReadNorWrittenOver) {
  // Settings first, so that a reader that read on would take them.
  std::string text = "[Settings]\nX=300\n[Launch Item 0]\nTitle=Big;\n";
  // Adds lines of 203 characters until the text has just passed 8 x 1048576 bytes.
  while (text.size() <= (8u << 20))
    text += std::string(100, 'x') + "=" + std::string(100, 'y') + ";\n";
  PellagoBar& b = Load(text);
  // X=300 stands at the very top, so the default of 20 shows that the size is judged before any
  // line is applied.
  EXPECT_EQ(b.Attr.X, 20) << "the defaults stay";
  EXPECT_EQ(b.numlists, 0);
  ASSERT_EQ(sim.boxes.size(), 1u);
  EXPECT_THAT(sim.boxes[0].text, testing::HasSubstr("is larger than 8 MB"));
  EXPECT_THAT(sim.boxes[0].text, testing::HasSubstr(IniPath().string()));
  EXPECT_EQ(sim.boxes[0].caption, "Pellago");

  b.Attr.X = 50;
  b.IsChanged = 1;
  b.IniSave();
  // The mark has to survive a refused save, or the change would pass for one already on disk.
  EXPECT_EQ(b.IsChanged, 1) << "nothing was saved";
  ASSERT_EQ(sim.boxes.size(), 2u);
  EXPECT_EQ(sim.boxes[1].text,
            "Settings could not be saved: the settings file is larger than 8 MB and was not read; "
            "it is kept as it is");
  // Closing the bar with unsaved changes is another chance to write, and it must respect the
  // refusal too: the file still has to match byte for byte.
  StopBar();  // the last save point
  EXPECT_EQ(ReadIni(), text);

  // Brought within the bound, the file is read and saved again.
  PellagoBar& again = Load("[Settings]\nX=300\n");
  EXPECT_EQ(again.Attr.X, 300);
  again.IsChanged = 1;
  again.IniSave();
  EXPECT_EQ(again.IsChanged, 0);
}

}  // namespace
