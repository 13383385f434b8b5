// Text in a font file's glyphs as Xft draws it on X11: the face fontconfig matches for the
// families, bold or not, at an em in pixels (platform/fonts), each glyph loaded and rendered by
// FreeType with the settings fontconfig gives the match (antialiasing, hinting and its style,
// the autohinter, emboldening), put one after the other at their rounded advances without
// shaping, and drawn through one mask of the whole text. A character the face lacks is its
// missing glyph. Faces are opened once and kept with their glyphs for the program's life.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/pixels/image.h"

typedef struct FT_FaceRec_* FT_Face;

namespace platform::pixels {

// The next character of UTF-8 text from the byte offset, which moves past it; a byte that
// starts no valid character is U+FFFD and moves one byte.
char32_t NextCharacter(std::string_view text, std::size_t& at);

class FontFace {
 public:
  // Null when no font file opens for the request (platform/fonts/font_match.h: a request not
  // matched in an earlier run waits for fontconfig's set-up).
  static FontFace* Open(const std::string& families, bool bold, int pixels);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  int ascent() const { return ascent_; }
  int descent() const { return descent_; }
  int height() const { return ascent_ + descent_; }
  // Where an underline goes below the baseline, and how thick it is, in pixels.
  int underlineOffset() const { return underlineOffset_; }
  int underlineThickness() const { return underlineThickness_; }

  int Advance(char32_t character);
  // The advance of the UTF-8 text.
  int Width(std::string_view text);
  void Draw(Image& image, std::string_view text, int x, int baseline, Rgb color);

 private:
  struct Glyph;
  FontFace(FT_Face face, int loadFlags, int renderMode, bool embolden);
  const Glyph& GlyphOf(char32_t character);

  FT_Face face_;
  int loadFlags_, renderMode_;
  bool embolden_;
  int ascent_ = 0, descent_ = 0, underlineOffset_ = 1, underlineThickness_ = 1;
  std::unordered_map<char32_t, std::unique_ptr<Glyph>> glyphs_;
};

}  // namespace platform::pixels
