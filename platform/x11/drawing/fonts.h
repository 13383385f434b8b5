// The bar's fonts as Xft fonts through FLTK, chosen by the desktop's font rules
// (platform/font_request.h): FLTK hands the list of families to fontconfig, which takes the
// first one installed.
#pragma once

#include <FL/Enumerations.H>

#include "platform/font_request.h"
#include "platform/objects.h"

namespace platform::x11 {

// The character height of the system font, and of a font that asks for no size.
constexpr int kDefaultFontPixels = kSystemFontHeight;

struct FontChoice {
  Fl_Font face = FL_HELVETICA;
  Fl_Fontsize size = kDefaultFontPixels;
};

// The FLTK font and pixel size for a logical font; a positive height, the height of the whole
// line, is measured in the chosen face. No font means the desktop's system font.
FontChoice ChooseFont(const Font* font);

}  // namespace platform::x11
