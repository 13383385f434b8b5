/*
 * Builds the fontconfig pattern for a request, swaps a matched Type 1 file for a CFF file of the
 * same family and style, and measures a face's line in whole pixels. The swap edits the match in
 * place, so whoever reads its file and index afterwards gets the new ones. Both measuring
 * functions need a face whose size is already set.
 */
#include "platform/fonts/font_files.h"

#include <sstream>

namespace platform {

FcPattern* FontPattern(const std::string& families, bool bold, int pixels) {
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
  return pattern;
}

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
    // Adding appends a value, so the old one must go first or it would still be read at position
    // 0. The file string belongs to found, which is therefore destroyed only after the copy is
    // made.
    FcPatternDel(match, FC_FILE);
    FcPatternAddString(match, FC_FILE, file);
    FcPatternDel(match, FC_INDEX);
    FcPatternAddInteger(match, FC_INDEX, index);
  }
  if (found) FcFontSetDestroy(found);
  return use;
}

FaceLine SizedLine(FT_Face face) {
  // Metrics are in 64ths of a pixel: an ascender of 656 (10.25) gives 719 >> 6 = 11, and a
  // descender of -160 (-2.5) shifts down to -3, giving 3.
  return FaceLine{static_cast<int>((face->size->metrics.ascender + 63) >> 6),
                  static_cast<int>(-(face->size->metrics.descender >> 6))};
}

FaceLine BoundingLine(FT_Face face) {
  FT_Fixed scale = face->size->metrics.y_scale;
  // The box is in font units, and y_scale brings it to 64ths of a pixel before the same rounding.
  return FaceLine{static_cast<int>((FT_MulFix(face->bbox.yMax, scale) + 63) >> 6),
                  static_cast<int>(-(FT_MulFix(face->bbox.yMin, scale) >> 6))};
}

}  // namespace platform
