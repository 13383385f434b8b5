// Text broken into lines that fit a width: at line feeds, after the last space that fits, and
// between the characters of a word too wide alone.
#include "platform/common/text_wrap.h"

#include <gtest/gtest.h>

namespace {

using platform::WrapLines;

// Every byte is 1 pixel wide, as if each character were; a UTF-8 character is as wide as its
// bytes.
int Bytes(std::string_view text) {
  return static_cast<int>(text.size());
}

TEST(WrapLines, BreaksWhereTheDesktopWouldWrapALabel) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"short", 10, {"short"}},
      {"one two three", 9, {"one two", "three"}},
      {"one two three", 0, {"one two three"}},  // no width: no wrapping
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"a verylongword b", 5, {"a", "veryl", "ongwo", "rd b"}},
      {"first\nsecond line", 7, {"first", "second", "line"}},
      {"dos\r\nline", 8, {"dos", "line"}},
      {"ends   \n", 10, {"ends", ""}},
      {"two  spaces", 4, {"two", "spac", "es"}},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 4, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},  // whole characters
      {"x", 0, {"x"}},
      {"", 5, {""}},
      {"wide", 1, {"w", "i", "d", "e"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapLines(c.text, c.width, Bytes), c.lines) << c.text << " at " << c.width;
  }
}

TEST(WrapLines, ALineHoldsACharacterEvenWhereNoneFits) {
  // Wider than the width: each line still takes one character, so that wrapping ends.
  auto wide = [](std::string_view text) { return 10 * static_cast<int>(text.size()); };
  EXPECT_EQ(WrapLines("ab", 5, wide), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
