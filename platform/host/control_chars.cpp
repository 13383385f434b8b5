/*
 * Finds control characters in one-line text and cleans them out, into a new string or in place,
 * with a tab becoming a space.
 */
#include "platform/host/control_chars.h"

#include <algorithm>

namespace platform {

bool IsControlChar(char c) {
  // Unsigned, so that bytes from 0x80 up are not taken for negative values below 0x20.
  unsigned char byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

bool HasControlChars(std::string_view text) {
  return std::any_of(text.begin(), text.end(), IsControlChar);
}

std::string WithoutControlChars(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (c == '\t') {
      clean += ' ';
    } else if (!IsControlChar(c)) {
      clean += c;
    }
  }
  return clean;
}

bool RemoveControlChars(char* text) {
  if (!text) return false;
  // The text never grows, so out cannot overtake in.
  char* out = text;
  bool changed = false;
  for (const char* in = text; *in; ++in) {
    if (*in == '\t') {
      *out++ = ' ';
      changed = true;
    } else if (IsControlChar(*in)) {
      changed = true;
    } else {
      *out++ = *in;
    }
  }
  *out = '\0';
  return changed;
}

}  // namespace platform
