// Typing a letter in a list (the own controls' list boxes, Task List) selects the next row whose
// text begins with it.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The index of the first title after current (wrapping round, current itself last) that begins
// with letter, compared without regard to case; -1 when none does. current may be -1 (nothing
// selected): the search then starts at the first title.
int NextTitleStartingWith(const std::vector<std::string>& titles, int current, char letter);

}  // namespace platform
