#include "platform/x11/drawing/fonts.h"

#include <FL/x.H>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

#include "platform/common/font_setup.h"

namespace platform::x11 {

namespace {

// The file of the same face in OpenType (CFF) form, when fontconfig knows one.
bool UseOpenTypeFile(FcPattern* match) {
  FcChar8* format = nullptr;
  FcChar8* family = nullptr;
  FcChar8* style = nullptr;
  if (FcPatternGetString(match, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
      FcStrCmp(format, reinterpret_cast<const FcChar8*>("Type 1")) != 0 ||
      FcPatternGetString(match, FC_FAMILY, 0, &family) != FcResultMatch ||
      FcPatternGetString(match, FC_STYLE, 0, &style) != FcResultMatch) {
    return false;
  }
  FcPattern* wanted = FcPatternCreate();
  FcPatternAddString(wanted, FC_FAMILY, family);
  FcPatternAddString(wanted, FC_STYLE, style);
  FcPatternAddString(wanted, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("CFF"));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
  FcFontSet* found = FcFontList(nullptr, wanted, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(wanted);
  FcChar8* file = nullptr;
  int index = 0;
  bool use = found && found->nfont > 0 &&
             FcPatternGetString(found->fonts[0], FC_FILE, 0, &file) == FcResultMatch;
  if (use) {
    FcPatternGetInteger(found->fonts[0], FC_INDEX, 0, &index);
    FcPatternDel(match, FC_FILE);
    FcPatternAddString(match, FC_FILE, file);
    FcPatternDel(match, FC_INDEX);
    FcPatternAddInteger(match, FC_INDEX, index);
  }
  if (found) FcFontSetDestroy(found);
  return use;
}

// The line FreeType gives a Type 1 font: its glyphs' bounding box, scaled and rounded out.
void KeepTypeOneLine(FontChoice& choice) {
  FT_Face face = XftLockFace(choice.face);
  if (!face) return;
  FT_Fixed scale = face->size->metrics.y_scale;
  choice.ascent = static_cast<int>((FT_MulFix(face->bbox.yMax, scale) + 63) >> 6);
  choice.descent = static_cast<int>(-(FT_MulFix(face->bbox.yMin, scale) >> 6));
  XftUnlockFace(choice.face);
}

FontChoice Open(const std::string& families, bool bold, int pixels) {
  AwaitFontSetup();
  FcPattern* pattern = FcPatternCreate();
  std::istringstream list(families);
  for (std::string family; std::getline(list, family, ',');) {
    if (!family.empty()) {
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    }
  }
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixels);
  FcResult result = FcResultNoMatch;
  FcPattern* match = XftFontMatch(fl_display, fl_screen, pattern, &result);
  FcPatternDestroy(pattern);
  FontChoice choice;
  if (!match) return choice;
  bool typeOneFace = UseOpenTypeFile(match);
  choice.face = XftFontOpenPattern(fl_display, match);  // owns the pattern when it opens
  if (!choice.face) {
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
  if (measured <= 0) return choice;
  int line = request.pixels;
  int size = std::clamp(static_cast<int>(std::lround(double(line) * line / measured)), 1, line);
  return Opened(request.families, request.bold, size);
}

int TextWidth(const FontChoice& font, const std::string& text) {
  if (!font.face || text.empty()) return 0;
  XGlyphInfo extents{};
  XftTextExtentsUtf8(fl_display, font.face, reinterpret_cast<const FcChar8*>(text.data()),
                     static_cast<int>(text.size()), &extents);
  return extents.xOff;
}

}  // namespace platform::x11
