// The bar's fonts as Xft fonts, chosen by the desktop's font rules (platform/font_request.h):
// fontconfig takes the first of the families installed, from the files platform/fonts chooses
// (the OpenType file of a Type 1 face, with the Type 1 font's line).
#pragma once

#include <X11/Xft/Xft.h>

#include <string>

#include "platform/font_request.h"
#include "platform/objects.h"

namespace platform::x11 {

struct FontChoice {
  XftFont* face = nullptr;  // nothing when no font could be opened
  int ascent = 0;           // from the baseline up, in pixels
  int descent = 0;          // from the baseline down
};

// The Xft font for a logical font; a positive height, the height of the whole line, is measured
// in the chosen face. No font means the desktop's system font. Fonts are opened once and kept.
FontChoice ChooseFont(const Font* font);

// The advance of the text (UTF-8) in the font, in pixels.
int TextWidth(const FontChoice& font, const std::string& text);

}  // namespace platform::x11
