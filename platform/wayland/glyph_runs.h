// The glyphs of the characters a clock is made of (the digits, the colon and the space), shaped
// once in one font, so that a text of them is drawn from its characters' glyphs without being
// laid out and shaped again each second. They come from one text in which every pair of them
// stands side by side: only where each character has the same glyphs at every place in it (no
// kerning, no ligature, one font, as a monospaced face has it) is a text put together from
// them; with any other font every text is laid out whole, as before.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/common/placement.h"

typedef struct _PangoFont PangoFont;
typedef struct _PangoGlyphString PangoGlyphString;
typedef struct _PangoLayout PangoLayout;

namespace platform::wayland {

class GlyphTiles;

class GlyphRuns {
 public:
  // The layout set to the runs' font, to shape a text with.
  using Shaper = std::function<PangoLayout*()>;

  // Shapes the characters with the shaper's layout.
  explicit GlyphRuns(const Shaper& shaper);
  ~GlyphRuns();
  GlyphRuns(const GlyphRuns&) = delete;
  GlyphRuns& operator=(const GlyphRuns&) = delete;

  // Whether the text is made of the characters kept, and so may be put together.
  static bool Keeps(std::string_view text);
  // Puts the line together from the kept glyphs, placed as a layout of it places them; false
  // where it must be laid out whole.
  bool PutTogether(std::string_view line);
  // The line last put together: its width in pixels, as a layout of it tells it, and the line
  // drawn as pango draws a layout of it whose top is a whole pixel above the baseline.
  int PixelWidth() const { return width_; }
  // In the colour (0xRRGGBB) the cairo_t's source has. Where the cairo_t draws in its image's
  // own pixels (no transformation) and its clip is one rectangle, the clip given lets the
  // glyphs be copied from tiles.
  void Draw(cairo_t* cr, int x, int baseline, uint32_t rgb, const std::optional<ScreenRect>& clip);

 private:
  static constexpr std::string_view kKept = "0123456789: ";

  // The font, the baseline and each character's glyphs from the layout of the text.
  void Learn(PangoLayout* layout, std::string_view text);
  void Keep(const PangoGlyphString* glyphs, std::string_view text);

  std::array<PangoGlyphString*, kKept.size()> pieces_{};
  bool usable_ = false;
  PangoGlyphString* line_ = nullptr;
  std::vector<cairo_glyph_t> drawn_;
  PangoFont* font_ = nullptr;
  cairo_scaled_font_t* scaled_ = nullptr;  // the font's, as pango installs it to draw
  std::unique_ptr<GlyphTiles> tiles_;
  int baseline_ = 0;
  int width_ = 0;
};

}  // namespace platform::wayland
