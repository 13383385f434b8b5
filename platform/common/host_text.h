// Text on its way from the bar's logic to the screen. The logic's texts come from a settings file
// written on the old desktop (Windows code page 1252) or typed here (UTF-8); the X side wants
// UTF-8 everywhere.
#pragma once

#include <string>

namespace platform {

// The text as UTF-8: valid UTF-8 stays as it is, and loses a last character cut short by a
// bounded copy; anything else is read as code page 1252.
std::string ToUtf8(const std::string& text);

// The longest start of the text that fits in maxBytes without cutting a UTF-8 character.
std::string CutToBytes(const std::string& text, std::size_t maxBytes);

// A text as an FLTK label shows it literally: '@' would start a symbol.
std::string LiteralLabel(const std::string& text);

}  // namespace platform
