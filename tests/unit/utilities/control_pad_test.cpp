// The Control menu's resource lines, the help command, the about box, and the help document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/str.h"
#include "tests/unit/support/utility_bar.h"

namespace {

using ControlPad = UtilityBarTest;

// A separator has no text of its own and shows up as an empty string in the expected lists.
std::vector<std::string> Texts(const std::vector<platform::sim::MenuEntry>& items) {
  std::vector<std::string> texts;
  for (const auto& item : items) texts.push_back(item.text);
  return texts;
}

TEST_F(ControlPad, EachOpeningShowsTheFixedItemsAndFourFreshResourceLines) {
  UtilityBar& b = StartUtilityBar();
  // This first opening leaves its own resource lines in the menu, which the second one has to
  // replace. The values below are set between the two, so a line kept from here would show old
  // numbers.
  b.Control();
  sim.freeMemory = 3u * 1024 * 1024;
  // Three different percentages make a swapped line visible: the menu lists System, User, GDI, so
  // 41, 63, 52 is expected and not the order used here.
  sim.freeResources[GFSR_SYSTEMRESOURCES] = 41;
  sim.freeResources[GFSR_GDIRESOURCES] = 52;
  sim.freeResources[GFSR_USERRESOURCES] = 63;
  b.Control();

  ASSERT_EQ(sim.menus.size(), 2u);
  const platform::sim::MenuRecord& shown = sim.menus[1];
  EXPECT_EQ(shown.menu, b.ControlMenu);
  EXPECT_EQ(shown.owner, b.HWindow);
  EXPECT_EQ(shown.x, b.Attr.X + 32);
  // The menu opens at the lower edge of the bar, one bitmap height below its top.
  EXPECT_EQ(shown.y, b.Attr.Y + b.BmpHeight);
  EXPECT_EQ(Texts(shown.items),
            (std::vector<std::string>{"Preferences...", "Launch Lists...", "", "Help",
                                      "About Pellago", "", "Free Memory:  3072 Kbytes",
                                      "Free System:  41%", "Free User:  63%", "Free GDI:  52%"}));
  // Entries 0 to 5 are the fixed items and separators; 6 to 9 are the resource lines, which share
  // one id.
  for (std::size_t i = 6; i < shown.items.size(); ++i) {
    EXPECT_EQ(shown.items[i].id, 15);
    EXPECT_EQ(shown.items[i].flags, MF_STRING);
  }
  // Six fixed entries and four lines make 10; lines added without removing the old ones would make
  // 14.
  EXPECT_EQ(GetMenuItemCount(b.ControlMenu), 10) << "the lines of the first opening are gone";
}

// Bytes are divided by 1024 and the rest is dropped: 3145728 + 500 still gives 3072, and 1023
// gives 0.
TEST_F(ControlPad, FreeMemoryIsShownInWholeKbytes) {
  const struct {
    unsigned long long bytes;
    const char* line;
  } kCases[] = {
      {3u * 1024 * 1024 + 500, "Free Memory:  3072 Kbytes"},
      {1023, "Free Memory:  0 Kbytes"},
      {0x80000000u, "Free Memory:  2097152 Kbytes"},  // no sign from 2 GB on
      {0xFFFFFFFFu, "Free Memory:  4194303 Kbytes"},
      {22ull << 30, "Free Memory:  23068672 Kbytes"},  // no 32-bit cap
  };
  UtilityBar& b = StartUtilityBar();
  for (const auto& memory : kCases) {
    SCOPED_TRACE(memory.line);
    sim.freeMemory = memory.bytes;
    b.Control();
    EXPECT_EQ(sim.menus.back().items[6].text, memory.line);
  }
}

TEST_F(ControlPad, HelpOpensTheDocumentBesideTheProgramInTheWordProcessor) {
  UtilityBar& b = StartUtilityBar();
  b.Help();
  std::string dir = b.strCurDir;
  // The program's directory serves twice, in the document's path and as the directory the launch
  // starts in.
  EXPECT_EQ(b.launches, (std::vector<UtilityBar::Launch>{{"write " + dir + "\\pellago.wri", dir}}));
}

TEST_F(ControlPad, HelpQuotesADocumentPathHoldingASpace) {
  UtilityBar& b = StartUtilityBar();
  copytext(b.strCurDir, "c:\\home\\ann\\my apps");
  b.Help();
  // The quotes belong to the command line alone; the start directory is passed as it is.
  EXPECT_EQ(b.launches, (std::vector<UtilityBar::Launch>{
                            {"write \"c:\\home\\ann\\my apps\\pellago.wri\"", b.strCurDir}}));
}

TEST_F(ControlPad, HelpRefusesADirectoryTooLongForItsCommandLine) {
  UtilityBar& b = StartUtilityBar();
  // "write " and "\pellago.wri" leave 237 characters for the directory.
  copytext(b.strCurDir, ("c:\\" + std::string(234, 'd')).c_str());
  b.Help();
  ASSERT_EQ(b.launches.size(), 1u);
  EXPECT_EQ(b.launches[0].command.size(), 255u);

  b.launches.clear();
  copytext(b.strCurDir, ("c:\\" + std::string(235, 'd')).c_str());
  b.Help();
  EXPECT_TRUE(b.launches.empty());
  ASSERT_EQ(sim.boxes.size(), 1u);
  EXPECT_EQ(sim.boxes[0].text, "Can't open help - the program's directory name is too long");
  EXPECT_EQ(sim.boxes[0].style, MB_ICONHAND);
}

TEST_F(ControlPad, AboutNamesTheProgramAndItsVersion) {
  UtilityBar& b = StartUtilityBar();
  b.About();
  // Sound goes on between the two calls, so the single beep expected at the end has to come from
  // the second box.
  b.IsNoisy = 1;
  b.About();
  ASSERT_EQ(sim.boxes.size(), 2u);
  const platform::sim::BoxRecord& box = sim.boxes[0];
  EXPECT_EQ(box.owner, b.HWindow);
  EXPECT_EQ(box.caption, "Pellago");
  EXPECT_EQ(box.style, MB_ICONINFORMATION | MB_OK);
  EXPECT_TRUE(box.text.starts_with("  Pellago V1.0\n\n")) << box.text;
  // The heading takes 16 characters: two spaces, "Pellago", a space, "V1.0" and two line ends.
  std::string notice = box.text.substr(16);
  EXPECT_FALSE(notice.empty());
  EXPECT_EQ(notice.find('\n'), std::string::npos) << "one line of notice";
  EXPECT_EQ(sim.beeps, std::vector<UINT>{MB_ICONASTERISK}) << "a beep only with sound on";
}

TEST_F(ControlPad, TheHelpDocumentIsRtfThatCoversEveryPartOfTheBar) {
  std::filesystem::path source = PELLAGO_HELP_DOCUMENT;
  std::ifstream in(source, std::ios::binary);
  ASSERT_TRUE(in) << source;
  std::stringstream read;
  read << in.rdbuf();
  std::string text = read.str();

  EXPECT_TRUE(text.starts_with("{\\rtf1"));
  // Counts the open groups. The document is one outer group, so when the depth returns to 0 just
  // line ends may follow.
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;  // an escaped character never opens or closes a group
    } else if (text[i] == '{') {
      ++depth;
    } else if (text[i] == '}') {
      // Stops the test before the depth can go below zero, where the count would mean nothing.
      ASSERT_GT(depth, 0) << "a group closed that was never opened, at " << i;
      if (--depth == 0) {
        EXPECT_EQ(text.find_first_not_of("\r\n", i + 1), std::string::npos) << "text after the end";
      }
    }
  }
  EXPECT_EQ(depth, 0) << "every group is closed";
  for (const char* topic :
       {"Moving the bar", "Stop menu", "Control menu", "Go menu", "Clock and alarm",
        "Virtual screens", "Viewer", "Printer", "Launch lists", "Launch List Maintenance",
        "Preferences", "Minimiz", "pellago.ini"}) {
    // The search is for plain substrings in the raw text, so a stem such as "Minimiz" matches its
    // various endings, but formatting codes inside a topic's words would hide it.
    EXPECT_NE(text.find(topic), std::string::npos) << "no word on " << topic;
  }
}

}  // namespace
