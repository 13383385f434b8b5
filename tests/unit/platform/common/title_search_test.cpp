// A letter typed in a list selects the next title beginning with it.
#include "platform/common/title_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(TitleSearch, NextTitleBeginningWithTheLetterWrappingRound) {
  const std::vector<std::string> titles = {"xterm", "XClock", "Mousepad", "", "xeyes", "1 Shell"};
  struct Case {
    int current;
    char letter;
    int expected;
  } cases[] = {
      {-1, 'x', 0},                            // nothing selected: the first match
      {0, 'x', 1},  {1, 'X', 4},               // case does not matter
      {4, 'x', 0},                             // wraps round
      {2, 'm', 2},                             // the only match is the selected row itself
      {0, 'q', -1}, {3, '1', 5}, {9, 'x', 0},  // a current row out of range counts as none
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextTitleStartingWith(titles, c.current, c.letter), c.expected)
        << c.current << " " << c.letter;
  }
  EXPECT_EQ(NextTitleStartingWith({}, -1, 'x'), -1);
}

}  // namespace
}  // namespace platform
