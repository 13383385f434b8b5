// A command line split into the words a program gets, as programs of the 16-bit desktop split
// their own command lines. No shell takes part: no character has a meaning beyond the three below.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Words are separated by spaces and tabs. A double quote starts or ends a quoted stretch, in
// which spaces belong to the word; the quote marks themselves are removed, and "" gives an empty
// word. Before a double quote, 2n backslashes give n backslashes and the quote keeps its role;
// 2n+1 give n backslashes and a plain quote mark. Backslashes before anything else, single
// quotes and every other character are plain text. A quote left open runs to the end.
std::vector<std::string> SplitCommandLine(std::string_view line);

// The word as a command line holds it: in double quotes when it has a space, a tab or a quote
// (a quote mark inside escaped), otherwise as it is. SplitCommandLine gives the word back.
std::string QuoteWord(std::string_view word);

}  // namespace platform
