/*
 * Opens matched font files with FreeType, renders glyphs on first use and paints text through
 * pixman masks. Open keeps one face for each combination of families, boldness and size, and
 * GlyphOf keeps the glyphs of a face. Width and Draw both step through the text with NextCharacter
 * and add the same cached advances, so measured and drawn text agree. The caches take no lock, so
 * calls must not overlap between threads.
 */
#include "platform/pixels/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <pixman.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/fonts/font_files.h"
#include "platform/fonts/font_match.h"

namespace platform::pixels {

struct FontFace::Glyph {
  int left = 0, top = 0, width = 0, height = 0;  // the mask's place from the pen, and its size
  int advance = 0;
  std::vector<uint32_t> bits;  // 8-bit coverage, rows padded to whole words
  // Uses the memory of bits without copying it, so bits must not be resized while the mask exists.
  // It stays null for a glyph with nothing to draw, such as a space, which still has its advance.
  pixman_image_t* mask = nullptr;
  ~Glyph() {
    if (mask) pixman_image_unref(mask);
  }
};

namespace {

FT_Library Library() {
  // Tried once: a failed start is remembered as null, and OpenFile then fails for every font.
  static FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  return library;
}

// The load flags and render mode Xft takes from a match.
std::pair<int, FT_Render_Mode> RenderingOf(const MatchedFont& match) {
  int flags = FT_LOAD_DEFAULT;
  if (match.antialias && !match.embeddedBitmap) flags |= FT_LOAD_NO_BITMAP;
  if (!match.hinting || match.hintStyle == FC_HINT_NONE) flags |= FT_LOAD_NO_HINTING;
  // Without antialiasing, the mono load target goes with the mono render mode returned below. With
  // it, slight and medium hinting get the light target, and full hinting keeps the normal one.
  if (!match.antialias) {
    flags |= FT_LOAD_TARGET_MONO;
  } else if (match.hintStyle > FC_HINT_NONE && match.hintStyle < FC_HINT_FULL) {
    flags |= FT_LOAD_TARGET_LIGHT;
  }
  if (match.autohint) flags |= FT_LOAD_FORCE_AUTOHINT;
  return {flags, match.antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO};
}

// The face of the match's file at its size, or null.
FT_Face OpenFile(const MatchedFont& match) {
  FT_Face face = nullptr;
  if (!Library() || FT_New_Face(Library(), match.file.c_str(), match.index, &face) != 0) {
    return nullptr;
  }
  // A size of 12.6 becomes 13, and 0.3, which rounds to 0, is raised to 1.
  auto pixels = static_cast<FT_UInt>(std::max(1L, std::lround(match.pixelSize)));
  if (FT_Set_Pixel_Sizes(face, 0, pixels) == 0) return face;
  // A bitmap font has its sizes: the nearest one.
  int nearest = -1;
  for (int i = 0; i < face->num_fixed_sizes; ++i) {
    auto distance = [&](int at) {
      return std::abs(face->available_sizes[at].height - int(pixels));
    };
    // The strict comparison keeps the first of two equally near sizes: for 12 pixels, with heights
    // 10 and 14 in that order, 10 wins.
    if (nearest < 0 || distance(i) < distance(nearest)) nearest = i;
  }
  if (nearest >= 0 && FT_Select_Size(face, nearest) == 0) return face;
  FT_Done_Face(face);
  return nullptr;
}

// The glyph's rendered bitmap as 8-bit coverage.
void KeepCoverage(const FT_Bitmap& bitmap, std::vector<uint32_t>& bits, int rowBytes) {
  auto* out = reinterpret_cast<uint8_t*>(bits.data());
  for (unsigned y = 0; y < bitmap.rows; ++y) {
    const uint8_t* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (unsigned x = 0; x < bitmap.width; ++x) {
      // A mono row packs eight pixels into a byte, leftmost in the highest bit: x = 10 reads bit 5
      // of byte 1. A set bit becomes 255, full coverage.
      uint8_t coverage = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                             ? ((row[x / 8] >> (7 - x % 8)) & 1) * 0xFF
                             : row[x];
      out[y * rowBytes + x] = coverage;
    }
  }
}

}  // namespace

// The offset must be below text.size() on entry. Each failure moves on by one byte only, so a
// valid character right after a broken one is still found.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
  auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  // The lead byte's high bits give the number of bytes that follow: 0xE2 >> 4 is 14, so two. A
  // sequence cut off by the end of the text is refused below.
  int more = (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : 0;
  if (more == 0 || at + more >= text.size()) {
    ++at;
    return 0xFFFD;
  }
  // Keeps the lead's payload bits. For E2 82 AC that is 2, then 0x82 after the second byte and
  // 0x20AC after the third.
  char32_t c = lead & (0x3F >> more);
  for (int i = 1; i <= more; ++i) {
    auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    c = (c << 6) | (next & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, surrogates and values beyond Unicode: C0 80 decodes to 0, below the
  // least value 0x80 for two bytes.
  if (c < kLeast[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++at;
    return 0xFFFD;
  }
  at += more + 1;
  return c;
}

FontFace* FontFace::Open(const std::string& families, bool bold, int pixels) {
  static std::map<std::tuple<std::string, bool, int>, std::unique_ptr<FontFace>> opened;
  auto key = std::make_tuple(families, bold, pixels);
  if (auto found = opened.find(key); found != opened.end()) return found->second.get();
  // The entry exists before the match is tried, so a failed request leaves a null that later calls
  // return without trying again. The reference stays valid because std::map does not move its
  // entries.
  std::unique_ptr<FontFace>& kept = opened[key];
  std::optional<MatchedFont> match = MatchFont(families, bold, pixels);
  FT_Face face = match ? OpenFile(*match) : nullptr;
  if (match && !face) {
    // A kept match whose file no longer opens: fontconfig's own, as it is now.
    match = MatchWithFontconfig(families, bold, pixels);
    face = match ? OpenFile(*match) : nullptr;
  }
  if (!face) return nullptr;
  auto [flags, mode] = RenderingOf(*match);
  // The new object takes over the FreeType face and releases it in its destructor.
  kept.reset(new FontFace(face, flags, mode, match->embolden));
  FaceLine line = match->typeOne ? BoundingLine(face) : SizedLine(face);
  kept->ascent_ = line.ascent;
  kept->descent_ = line.descent;
  return kept.get();
}

FontFace::FontFace(FT_Face face, int loadFlags, int renderMode, bool embolden)
    : face_(face), loadFlags_(loadFlags), renderMode_(renderMode), embolden_(embolden) {
  if (FT_IS_SCALABLE(face_)) {
    FT_Fixed scale = face_->size->metrics.y_scale;
    // FreeType counts the position upwards from the baseline, so the sign is turned. The scaled
    // value is in 64ths of a pixel: -96 gives 1.5, rounded to 2. Fonts that do not scale keep the
    // default of 1.
    underlineOffset_ = std::max(
        1, static_cast<int>(std::lround(-FT_MulFix(face_->underline_position, scale) / 64.0)));
    underlineThickness_ = std::max(
        1, static_cast<int>(std::lround(FT_MulFix(face_->underline_thickness, scale) / 64.0)));
  }
}

FontFace::~FontFace() {
  glyphs_.clear();
  FT_Done_Face(face_);
}

const FontFace::Glyph& FontFace::GlyphOf(char32_t character) {
  std::unique_ptr<Glyph>& glyph = glyphs_[character];
  if (glyph) return *glyph;
  // Stored before loading, so a character that fails stays an empty glyph and is not tried again.
  // Draw may hold pointers to glyphs while more are added, since the map owns them through
  // unique_ptr and only moves the owners.
  glyph = std::make_unique<Glyph>();
  FT_UInt index = FT_Get_Char_Index(face_, character);
  if (FT_Load_Glyph(face_, index, loadFlags_) != 0) return *glyph;
  FT_GlyphSlot slot = face_->glyph;
  // Comes before the advance is read and the bitmap rendered, so both include the emboldening.
  if (embolden_) FT_GlyphSlot_Embolden(slot);
  // Rounds from 64ths to whole pixels: 480, or 7.5 pixels, gives 512 >> 6 = 8.
  glyph->advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, static_cast<FT_Render_Mode>(renderMode_)) != 0) return *glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.width == 0 || bitmap.rows == 0) return *glyph;
  // Pixman needs rows in whole 32-bit words: a width of 5 takes 8 bytes.
  int rowBytes = static_cast<int>((bitmap.width + 3) / 4 * 4);
  glyph->bits.assign(static_cast<std::size_t>(rowBytes / 4) * bitmap.rows, 0);
  KeepCoverage(bitmap, glyph->bits, rowBytes);
  glyph->left = slot->bitmap_left;
  glyph->top = slot->bitmap_top;
  glyph->width = static_cast<int>(bitmap.width);
  glyph->height = static_cast<int>(bitmap.rows);
  glyph->mask = pixman_image_create_bits(PIXMAN_a8, glyph->width, glyph->height, glyph->bits.data(),
                                         rowBytes);
  return *glyph;
}

int FontFace::Advance(char32_t character) {
  return GlyphOf(character).advance;
}

int FontFace::Width(std::string_view text) {
  int width = 0;
  for (std::size_t at = 0; at < text.size();) width += Advance(NextCharacter(text, at));
  return width;
}

void FontFace::Draw(Image& image, std::string_view text, int x, int baseline, Rgb color) {
  // The glyphs' masks added into one for the whole text, as the X server composites a string.
  struct Placed {
    const Glyph* glyph;
    int x, y;
  };
  std::vector<Placed> placed;
  ScreenRect extent;
  bool any = false;
  int pen = x;
  for (std::size_t at = 0; at < text.size();) {
    const Glyph& glyph = GlyphOf(NextCharacter(text, at));
    if (glyph.mask) {
      // The glyph's top counts upwards from the baseline while image rows count downwards, hence
      // the subtraction.
      Placed put{&glyph, pen + glyph.left, baseline - glyph.top};
      ScreenRect box{put.x, put.y, glyph.width, glyph.height};
      extent = any ? Union(extent, box) : box;
      any = true;
      placed.push_back(put);
    }
    // Outside the mask test, so that spaces move the pen too.
    pen += glyph.advance;
  }
  if (!any) return;
  if (placed.size() == 1) {
    image.Paint(placed[0].glyph->mask, placed[0].x, placed[0].y, extent.w, extent.h, color);
    return;
  }
  // Only the part that can show: a long text makes no mask wider than the image.
  ScreenRect shown = Intersect(extent, ScreenRect{0, 0, image.width(), image.height()});
  if (image.clip()) shown = Intersect(shown, *image.clip());
  if (shown.w <= 0 || shown.h <= 0) return;
  // Given no memory, pixman allocates its own and clears it, which the adding below relies on.
  pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, shown.w, shown.h, nullptr, 0);
  if (!mask) return;
  for (const Placed& put : placed) {
    // Adding stops at full coverage, so overlapping glyphs of 200 and 100 give 255, and the colour
    // is applied once, not twice. Positions are relative to the shown part: a glyph starting 3
    // pixels left of it is placed at -3 and loses those columns.
    pixman_image_composite32(PIXMAN_OP_ADD, put.glyph->mask, nullptr, mask, 0, 0, 0, 0,
                             put.x - shown.x, put.y - shown.y, put.glyph->width, put.glyph->height);
  }
  image.Paint(mask, shown.x, shown.y, shown.w, shown.h, color);
  pixman_image_unref(mask);
}

}  // namespace platform::pixels
