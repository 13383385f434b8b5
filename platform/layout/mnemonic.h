// The mnemonic of a control's or a menu item's text: the letter after a single '&', which is
// underlined and chosen with Alt (or alone outside an edit); "&&" stands for one '&'.
#pragma once

#include <string>

namespace platform::layout {

// The mnemonic in lower case ("&Browse" -> 'b'), or 0 for none.
char Mnemonic(const std::string& text);

// The text as shown: without the mnemonic's '&', with "&&" as '&', and the byte offset of the
// underlined letter in it, -1 for none.
struct ShownText {
  std::string text;
  int underline = -1;
};
ShownText WithoutMnemonic(const std::string& text);

}  // namespace platform::layout
