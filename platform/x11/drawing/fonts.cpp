/*
 * Turns a logical font into an opened Xft font with its line metrics, and measures text in it.
 * ChooseFont asks Opened, a cache that lasts as long as the program, which calls Open only for a
 * new combination of families, weight and size. Faces are not closed here, so copies of a
 * FontChoice can share one face pointer.
 */
#include "platform/x11/drawing/fonts.h"

#include <FL/x.H>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/common/font_setup.h"
#include "platform/fonts/font_files.h"

namespace platform::x11 {

namespace {

// The line FreeType gives a Type 1 font: its glyphs' bounding box, scaled and rounded out.
void KeepTypeOneLine(FontChoice& choice) {
  FT_Face face = XftLockFace(choice.face);
  // Without the FreeType face the metrics Xft gave stay in place.
  if (!face) return;
  FaceLine line = BoundingLine(face);
  choice.ascent = line.ascent;
  choice.descent = line.descent;
  XftUnlockFace(choice.face);
}

FontChoice Open(const std::string& families, bool bold, int pixels) {
  AwaitFontSetup();
  FcPattern* pattern = FontPattern(families, bold, pixels);
  FcResult result = FcResultNoMatch;
  FcPattern* match = XftFontMatch(fl_display, fl_screen, pattern, &result);
  FcPatternDestroy(pattern);
  FontChoice choice;
  if (!match) return choice;
  bool typeOneFace = UseOpenTypeFile(match);
  choice.face = XftFontOpenPattern(fl_display, match);  // owns the pattern when it opens
  if (!choice.face) {
    // A failed open leaves the matched pattern with the caller, so it is freed here.
    FcPatternDestroy(match);
    return choice;
  }
  choice.ascent = choice.face->ascent;
  choice.descent = choice.face->descent;
  if (typeOneFace) KeepTypeOneLine(choice);
  return choice;
}

FontChoice Opened(const std::string& families, bool bold, int pixels) {
  static std::map<std::tuple<std::string, bool, int>, FontChoice> opened;
  auto key = std::make_tuple(families, bold, pixels);
  auto found = opened.find(key);
  if (found != opened.end()) return found->second;
  FontChoice choice = Open(families, bold, pixels);
  // Failures are kept too, so a font that could not be opened is not tried again at each draw.
  opened.emplace(key, choice);
  return choice;
}

}  // namespace

FontChoice ChooseFont(const Font* font) {
  FontRequest request = RequestFont(font);
  FontChoice choice = Opened(request.families, request.bold, request.pixels);
  if (!request.line || !choice.face) return choice;
  // The size whose ascent and descent together fill the line, measured at the line's height.
  int measured = choice.ascent + choice.descent;
  // A face without height gives nothing to scale by, so the first choice stands.
  if (measured <= 0) return choice;
  // If a face opened at 20 pixels measures 24 from ascent to descent, a smaller size is needed for
  // a line of 20.
  return Opened(request.families, request.bold, EmFillingLine(request.pixels, measured));
}

int TextWidth(const FontChoice& font, const std::string& text) {
  if (!font.face || text.empty()) return 0;
  XGlyphInfo extents{};
  XftTextExtentsUtf8(fl_display, font.face, reinterpret_cast<const FcChar8*>(text.data()),
                     static_cast<int>(text.size()), &extents);
  // The advance, which counts trailing spaces; the width field covers only the ink.
  return extents.xOff;
}

}  // namespace platform::x11
