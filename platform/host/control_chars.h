// Line breaks and the other control characters, which no one-line text field holds: a text
// pasted or read with them is cleaned before it enters one.
#pragma once

#include <string>
#include <string_view>

namespace platform {

bool IsControlChar(char c);
bool HasControlChars(std::string_view text);
// The text with each tab as a space and every other control character (line breaks, escape,
// delete) left out.
std::string WithoutControlChars(std::string_view text);
// The same in place, in a terminated text; true when anything changed.
bool RemoveControlChars(char* text);

}  // namespace platform
