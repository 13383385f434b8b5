/*
 * Walks the rows once in a circle and returns the first whose first byte matches the letter; empty
 * titles never match.
 */
#include "platform/common/title_search.h"

#include <cctype>

namespace platform {

namespace {

char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

int NextTitleStartingWith(const std::vector<std::string>& titles, int current, char letter) {
  int count = static_cast<int>(titles.size());
  if (current < -1 || current >= count) current = -1;
  // With 4 rows and current 2 the order is 3, 0, 1, 2.
  for (int step = 1; step <= count; ++step) {
    int index = (current + step) % count;
    const std::string& title = titles[index];
    if (!title.empty() && Lower(title[0]) == Lower(letter)) return index;
  }
  return -1;
}

}  // namespace platform
