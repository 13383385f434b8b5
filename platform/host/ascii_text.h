// Small helpers for the ASCII text of settings and configuration files.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text with its ASCII letters in lower case.
std::string Lowered(std::string_view text);
// The text without the white space at its ends.
std::string_view Trimmed(std::string_view text);

}  // namespace platform
