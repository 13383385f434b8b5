// Texts of the logic on their way to the X side.
#include "platform/common/host_text.h"

#include <gtest/gtest.h>

using platform::CutToBytes;
using platform::LiteralLabel;
using platform::ToUtf8;

TEST(HostText, ReadsWhatIsNotUtf8AsCodePage1252) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"Notepad", "Notepad"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},                        // UTF-8 already
      {"caf\xe9", "caf\xc3\xa9"},                            // Latin-1 e acute
      {"\x80 5", "\xe2\x82\xac 5"},                          // the euro sign of 1252
      {"a\x81z", "a?z"},                                     // a byte 1252 leaves unused
      {"\x8d\x8f\x90\x9d\x8e\x9f", "????\xc5\xbd\xc5\xb8"},  // the other unused ones, Z and Y caron
      {"cut \xc3", "cut \xc3\x83"},      // a UTF-8 lead byte with nothing after it
      {"\xed\xa0", "\xc3\xad\xc2\xa0"},  // not a whole character: the bytes as 1252
      // UTF-8 cut inside its last character, as a bounded copy of a window title leaves it
      {"\xc3\xa9t\xc3", "\xc3\xa9t"},
      {"\xe2\x82\xac \xe2\x82", "\xe2\x82\xac "},
      {"\xc3\xa9\xe9 ", "\xc3\x83\xc2\xa9\xc3\xa9 "},  // broken before the end: 1252
  };
  for (const auto& c : cases) EXPECT_EQ(ToUtf8(c.in), c.out) << c.in;
}

TEST(HostText, CutsOnlyBetweenCharacters) {
  EXPECT_EQ(CutToBytes("7:30", 11), "7:30");
  EXPECT_EQ(CutToBytes("12:00:00", 5), "12:00");
  EXPECT_EQ(CutToBytes("a\xc3\xa9z", 2), "a");  // the e acute does not fit whole
  EXPECT_EQ(CutToBytes("a\xc3\xa9z", 3), "a\xc3\xa9");
  EXPECT_EQ(CutToBytes("abc", 0), "");
}

TEST(HostText, LabelsShowAtSignsLiterally) {
  EXPECT_EQ(LiteralLabel("ann@host"), "ann@@host");
  EXPECT_EQ(LiteralLabel("@->"), "@@->");
  EXPECT_EQ(LiteralLabel("&File"), "&File");  // '&' marks the menu key, as on the desktop
}
