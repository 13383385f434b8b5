// What a desktop asks its font library for when the logic draws with a logical font: the
// families to try in order, bold or not, and the size in pixels. The X11 desktop hands this to
// Xft through FLTK; the Wayland desktop opens the same file for the same families and size.
#pragma once

#include <string>

#include "platform/objects.h"

namespace platform {

// The character height of the system font, and of a font that asks for no size.
constexpr int kSystemFontHeight = 13;
constexpr int kLargestFontPixels = 400;

// The faces tried after the one a font names: narrow Swiss faces, so that the bar's texts fit
// its narrow sections when the named face is not installed (the settings' default "Helv" seldom
// is), then whatever sans serif face the desktop has.
inline constexpr const char* kFallbackFamilies = "Nimbus Sans Narrow,DejaVu Sans Condensed,sans";

struct FontRequest {
  std::string families;  // comma-separated, the named face first
  bool bold = false;
  int pixels = 0;     // the em, or the whole line when `line` is set
  bool line = false;  // a positive height: ascent and descent together fill `pixels`
};

// A face name from a hand-edited settings file as one family name: no control characters, and
// none of the commas, hyphens and colons that font libraries read as lists, XLFD fields or
// properties; at most 80 characters.
std::string PlainFace(const std::string& face);

// A character height (a negative Font::height) is drawn with an em of five sixths of it: the
// default 12 draws at 10 pixels, at which the bar's widest clock time and a label of about a
// dozen letters fit their sections in the narrow faces above. Weight 600 and above is bold.
// No font is the system font: sans serif, bold, kSystemFontHeight.
FontRequest RequestFont(const Font* font);

// The em whose line is `line` pixels high, from the height a face measures at an em of `line`.
int EmFillingLine(int line, int measured);

}  // namespace platform
