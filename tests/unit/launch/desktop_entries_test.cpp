// Desktop entry files dropped on the bar: the program an entry starts becomes a launch item; an
// entry that starts nothing, or whose command the settings file cannot keep, is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/command_line.h"
#include "platform/host/dos_path.h"
#include "tests/unit/support/host_files.h"
#include "tests/unit/support/utility_bar.h"

namespace fs = std::filesystem;

namespace {

// Drops desktop entry files on a simulated bar and checks the launch item, or the message box,
// that comes of each. Entry() writes a file under programDir and Drop() lets it fall at an x that
// picks the target: the logo starts a new list, 226 is the first launch button and 178 the viewer.
// Last() reads the newest item back from the bar, while refusals are read from sim.boxes. The
// tests that use the launch button drop a first entry on the logo beforehand, since the button
// exists only once there is a list.
constexpr int kLogo = 5;
constexpr int kFirstLaunch = 226;  // with 3 screens at full size

struct Item {
  std::string title, path, wdir;
  bool operator==(const Item&) const = default;
};

// Lets a failed comparison print the three texts; the bars make an empty folder or a stray space
// visible.
std::ostream& operator<<(std::ostream& out, const Item& item) {
  return out << "{" << item.title << " | " << item.path << " | " << item.wdir << "}";
}

class DesktopEntries : public UtilityBarTest {
 protected:
  UtilityBar& Start() {
    UtilityBar& b = StartUtilityBar();
    b.realAddToLaunchList = true;
    return b;
  }

  void Drop(const fs::path& file, int x) {
    // The cast is there because braces refuse a narrowing conversion from int, should the fields
    // of POINT be narrower.
    sim.DropFiles(bar->HWindow, {file.string()}, POINT{static_cast<int16_t>(x), 9});
  }

  // Drops the file on the logo, naming the new list "Apps".
  void DropAsNewList(const fs::path& file) {
    // The answer has to be queued before the drop, as the name is asked for while the drop is
    // handled.
    sim.TypeInput("Apps");
    Drop(file, kLogo);
  }

  // The group header is put in front, so a body holds just the keys. Using a name again replaces
  // the file, which the loops below rely on.
  fs::path Entry(const std::string& name, const std::string& body) {
    fs::path file = programDir / "entries" / name;
    WriteText(file, "[Desktop Entry]\n" + body);
    return file;
  }

  // Reads the item at NumItems() - 1, so it must be called right after the drop it checks. The
  // buffers hold 80, 127 and 127 characters and a terminator. The list's header counts as an item:
  // a list with nothing else would give the header.
  Item Last(int list = 0) {
    char title[81], path[128], wdir[128];
    int items = bar->LaunchList[list]->NumItems();
    EXPECT_EQ(bar->GetListItem(list, items - 1, title, path, wdir), 1);
    return {title, path, wdir};
  }

  fs::path bin = programDir / "bin";
  // PATH names bin alone, so programs installed on the machine can't change what TryExec or the
  // search for a terminal finds. This member must stay below bin, because members are initialised
  // in the order of their declaration.
  ScopedEnv path{"PATH", bin.string()};
};

TEST_F(DesktopEntries, DebianEntriesBecomeLaunchItemsOfTheirPrograms) {
  UtilityBar& b = Start();
  DropAsNewList("/usr/share/applications/debian-xterm.desktop");
  ASSERT_EQ(b.numlists, 1);
  EXPECT_EQ(Last(), (Item{"XTerm", "xterm", ""}));
  Drop("/usr/share/applications/org.xfce.mousepad.desktop", kFirstLaunch);
  EXPECT_EQ(Last(), (Item{"Mousepad", "mousepad", ""})) << "%U is dropped";
  // Three items are the header and the two programs.
  EXPECT_EQ(b.LaunchList[0]->NumItems(), 3);
  // A line reads title=command;folder, so an empty folder leaves nothing after the semicolon.
  EXPECT_NE(ReadIni().find("XTerm=xterm;\r\nMousepad=mousepad;\r\n"), std::string::npos)
      << ReadIni();
  EXPECT_TRUE(sim.boxes.empty());
}

TEST_F(DesktopEntries, FieldCodesGoAndPathAndTerminalCount) {
  UtilityBar& b = Start();
  DropAsNewList(Entry("first.desktop", "Type=Application\nName=First\nExec=first\n"));
  ASSERT_EQ(b.numlists, 1);
  fs::create_directories(bin);
  WriteProgram(bin / "tried", "#!/bin/sh\n");
  // 79 letters and a two-byte character make 81 bytes. The title holds 80, and a plain cut there
  // would keep half of the character, so the expected title stops at 79.
  const std::string longName = std::string(79, 'n') + "\xC3\xA9";  // é across the 80th byte
  // A field code that is a word by itself goes with its word, while --file=%u keeps --file=. The
  // name put in for %c holds a space, so the whole word --class=My Tool gets quotes.
  struct Case {
    const char* what;
    std::string body;
    Item item;
  } cases[] = {
      {"field codes dropped, %% a percent sign, quotes taken off, Path as the folder",
       "Type=Application\nName=Viewer\nPath=/srv/work\n"
       "Exec=\"viewer\" --open %f %F %u %U %i --rate=100%% --file=%u\n",
       {"Viewer", "viewer --open --rate=100% --file=", "c:\\srv\\work"}},
      {"%c the entry's name, %k its location",
       "Type=Application\nName=My Tool\nName[de]=Mein Werkzeug\nExec=tool --class=%c %k\n",
       {"My Tool",
        "tool \"--class=My Tool\" " +
            platform::ToDosPath((programDir / "entries/case.desktop").string()),
        ""}},
      {"a TryExec found along PATH",
       "Type=Application\nName=Tried\nTryExec=tried\nExec=tried -x\n",
       {"Tried", "tried -x", ""}},
      {"Terminal without a terminal of the desktop's own: xterm",
       "Type=Application\nName=Top\nExec=htop\nTerminal=true\n",
       {"Top", "xterm -e htop", ""}},
      {"a name cut to the title's room, not inside a character",
       "Type=Application\nName=" + longName + "\nExec=tool\n",
       {std::string(79, 'n'), "tool", ""}},
      {"no name: the command", "Type=Application\nExec=tool --x\n", {"tool --x", "tool --x", ""}},
      {"a word with a space quoted, as the command line splitter takes it",
       "Type=Application\nName=Quoted\nExec=\"/opt/my tool/run\" %f\n",
       {"Quoted", "\"/opt/my tool/run\"", ""}},
      {"keys of other groups do not count",
       "Type=Application\nName=Main\nExec=main %U\n\n[Desktop Action New]\nName=New\nExec=main "
       "--new\n",
       {"Main", "main", ""}},
  };
  // The items pile up in the first list, and Last() picks the one just added. The file name stays
  // case.desktop, which the %k case expects in its path.
  for (const Case& c : cases) {
    Drop(Entry("case.desktop", c.body), kFirstLaunch);
    EXPECT_EQ(Last(), c.item) << c.what;
  }
  Drop(Entry("shell.desktop", "Type=Application\nName=Shell\nExec=sh -c \"echo 'hi there'\"\n"),
       kFirstLaunch);
  // The command is split again instead of compared as text: what matters is that the three
  // arguments survive, with the inner quotes intact, however they are quoted.
  EXPECT_EQ(platform::SplitCommandLine(Last().path),
            (std::vector<std::string>{"sh", "-c", "echo 'hi there'"}))
      << Last().path;
  // This program must not be written before the loop above, whose Terminal case expects xterm.
  // Once it is on PATH it is taken in place of xterm.
  WriteProgram(bin / "x-terminal-emulator", "#!/bin/sh\n");
  Drop(Entry("top.desktop", "Type=Application\nName=Top\nExec=htop -d 5\nTerminal=true\n"),
       kFirstLaunch);
  EXPECT_EQ(Last(), (Item{"Top", "x-terminal-emulator -e htop -d 5", ""}));
  EXPECT_TRUE(sim.boxes.empty());
}

TEST_F(DesktopEntries, EntriesThatCannotBeStartedOrKeptAreRefusedWithAMessage) {
  UtilityBar& b = Start();
  DropAsNewList(Entry("first.desktop", "Type=Application\nName=First\nExec=first\n"));
  ASSERT_EQ(b.numlists, 1);
  b.IsNoisy = 1;
  // A command field has 128 bytes with its terminator, so 5 + 123 characters are one too many.
  std::string tooLong = "tool " + std::string(123, 'x');  // 128 characters
  // The reason is the end of the message, after the file's name. A command made of nothing but
  // field codes, or with an unclosed quote, is reported like a missing one. In the name
  // Line\nBreak the file holds a backslash and an n, which the entry format reads as a line break.
  struct Case {
    std::string body;
    const char* reason;
  } cases[] = {
      {"Type=Link\nName=Site\nURL=http://example.com/\n",
       "is a desktop entry that starts no program"},
      {"Type=Application\nName=Nothing\n", "names no command to run"},
      {"Type=Application\nName=Codes\nExec=%f %U\n", "names no command to run"},
      {"Type=Application\nName=Long\nExec=" + tooLong + "\n",
       "has a command longer than 127 characters"},
      {"Type=Application\nName=Folder\nExec=tool\nPath=/" + std::string(130, 'd') + "\n",
       "has a folder name longer than 127 characters"},
      {"Type=Application\nName=Semi\nExec=tool;rm\n", "has a command the settings can't keep"},
      {"Type=Application\nName=A=B\nExec=tool\n", "has a name the settings can't keep"},
      {"Type=Application\nName=Line\\nBreak\nExec=tool\n", "has a name the settings can't keep"},
      {"Type=Application\nName=Folder\nExec=tool\nPath=/srv/a;b\n",
       "has a folder the settings can't keep"},
      {"Type=Application\nName=Unclosed\nExec=tool \"open\n", "names no command to run"},
      {"Type=Application\nName=Gone\nExec=tool\nHidden=true\n",
       "is a desktop entry marked as deleted (Hidden=true)"},
      {"Type=Application\nName=Absent\nTryExec=no-such-tool\nExec=tool\n",
       "starts a program that is not installed (its TryExec)"},
      {"Type=Application\nName=Absent\nTryExec=/no/such/tool\nExec=tool\n",
       "starts a program that is not installed (its TryExec)"},
  };
  for (const Case& c : cases) {
    // Cleared in each pass, so that exactly one box belongs to the case at hand.
    sim.boxes.clear();
    Drop(Entry("odd.desktop", c.body), kFirstLaunch);
    ASSERT_EQ(sim.boxes.size(), 1u) << c.body;
    EXPECT_EQ(sim.boxes[0].text, std::string("Can't add odd.desktop - it ") + c.reason) << c.body;
    // Still the header and First.
    EXPECT_EQ(b.LaunchList[0]->NumItems(), 2) << c.body << " was not added";
  }
  // Not a desktop entry file at all, or none there.
  WriteText(programDir / "entries" / "junk.desktop", "\x01\x02 not a key file\n");
  // The first file exists but can't be parsed, the second was never written; both give the same
  // message.
  for (const char* name : {"junk.desktop", "missing.desktop"}) {
    sim.boxes.clear();
    Drop(programDir / "entries" / name, kFirstLaunch);
    ASSERT_EQ(sim.boxes.size(), 1u);
    EXPECT_EQ(sim.boxes[0].text,
              std::string("Can't add ") + name + " - it is not a desktop entry that can be read");
  }
  EXPECT_EQ(ReadIni().find("odd"), std::string::npos);
}

TEST_F(DesktopEntries, OnTheViewerAnEntryIsViewedNotFiled) {
  UtilityBar& b = Start();
  b.recordViewAndPrint = true;
  fs::path entry = Entry("tool.desktop", "Type=Application\nName=Tool\nExec=tool\n");
  // 178 lies 48 pixels left of the first launch button. The viewer gets the path of the entry file
  // itself, not the command inside it, and no list is started, so no name has to be queued.
  Drop(entry, 178);
  EXPECT_EQ(b.viewed, std::vector<std::string>{platform::ToDosPath(entry.string())});
  EXPECT_EQ(b.numlists, 0);
}

}  // namespace
