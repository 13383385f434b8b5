// Text on its way from the bar's logic to the X side, which wants UTF-8 everywhere
// (platform/utf8_text.h), and to FLTK's labels.
#pragma once

#include <string>

#include "platform/utf8_text.h"

namespace platform::x11 {

using platform::CutToBytes;
using platform::ToUtf8;

// A text as an FLTK label shows it literally: '@' would start a symbol.
std::string LiteralLabel(const std::string& text);

}  // namespace platform::x11
