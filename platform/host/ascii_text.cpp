/*
 * Lower-cases and trims text byte by byte with the C character functions, whose unsigned char
 * casts keep negative char values out of them.
 */
#include "platform/host/ascii_text.h"

#include <cctype>

namespace platform {

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// The result is a view into the caller's text, which must outlive it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace platform
