// The bar's fonts as Xft fonts through FLTK. A face name is handed to fontconfig like any other,
// so an unknown face ("Helv") gets the closest face installed.
#pragma once

#include <FL/Enumerations.H>

#include "platform/common/scale.h"
#include "platform/objects.h"

namespace platform::x11 {

struct FontChoice {
  Fl_Font face = FL_HELVETICA;
  Fl_Fontsize size = kDefaultFontPixels;
};

// The FLTK font and pixel size for a logical font: a negative height is the character height in
// pixels, a positive one the height of the whole cell, 0 the default; weight 600 and above is
// bold. No font means the desktop's system font (bold, 13 pixels).
FontChoice ChooseFont(const Font* font);

}  // namespace platform::x11
