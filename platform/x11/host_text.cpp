/*
 * Doubles each '@', so "a@b" becomes "a@@b" and FLTK draws one '@'.
 */
#include "platform/x11/host_text.h"

namespace platform::x11 {

std::string LiteralLabel(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '@') out += '@';
  }
  return out;
}

}  // namespace platform::x11
