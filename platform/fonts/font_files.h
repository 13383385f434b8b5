// Which font file a desktop draws the bar's fonts from, by fontconfig: the families in order, bold
// or not, at a size in pixels. A face fontconfig finds as a Type 1 font is opened from its
// OpenType file where one holds the same face (as fonts-urw-base35 installs both): FreeType reads
// a Type 1 font whole into memory, and maps an OpenType one. The line of the Type 1 font (the
// bounding box of its glyphs, from top to bottom) is kept, so that a text stands where it did.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace platform {

// The pattern asked of fontconfig (the caller destroys it): each family of the comma-separated
// list, the weight, roman, the em in pixels.
FcPattern* FontPattern(const std::string& families, bool bold, int pixels);

// Points a matched Type 1 face at its OpenType file; true when it did.
bool UseOpenTypeFile(FcPattern* match);

struct FaceLine {
  int ascent = 0;   // from the baseline up, in pixels
  int descent = 0;  // from the baseline down
};
// The line FreeType gives a face at its set size: its ascender and descender, rounded out.
FaceLine SizedLine(FT_Face face);
// The line of a Type 1 face: its glyphs' bounding box, scaled and rounded out.
FaceLine BoundingLine(FT_Face face);

}  // namespace platform
