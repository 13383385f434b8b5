// The pixels a glyph leaves on a plain background, drawn once by cairo and copied after: the
// clock's digits come each second on the same face in the same colour. Copying gives what
// cairo's drawing gives only where each glyph stands on whole pixels, the image is one colour
// everywhere the glyph reaches (its mask is not empty), and no two glyphs reach the same pixel;
// anywhere else the caller draws with cairo.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "platform/common/placement.h"

namespace platform::wayland {

class GlyphTiles {
 public:
  // The glyphs of the font (which outlives the tiles).
  explicit GlyphTiles(cairo_scaled_font_t* font) : font_(font) {}

  // Draws the glyphs (device pixels) in the colour (0xRRGGBB) onto the image within the clip,
  // as cairo_show_glyphs with the font would on a cairo_t without antialiasing; false, drawing
  // nothing, where the copies would not be the same.
  bool Draw(cairo_surface_t* image, const ScreenRect& clip,
            const std::vector<cairo_glyph_t>& glyphs, uint32_t rgb);

 private:
  struct Placed {
    ScreenRect at;  // the pixels the glyph's mask covers there, within the clip
    ScreenPoint origin;
    unsigned long glyph;
    uint32_t background;
  };
  // The pixels the glyph's mask covers, from its origin.
  const ScreenRect& ReachOf(unsigned long glyph);
  // The glyph drawn in the colour on the background, within its reach, row by row.
  const std::vector<uint32_t>& TileFor(unsigned long glyph, uint32_t background, uint32_t rgb);
  // Draws the glyph at its origin in an image of its reach's size (and a margin), on pixels of
  // the background, and hands the image to `read`.
  template <typename Read>
  void Render(unsigned long glyph, uint32_t background, uint32_t rgb, Read read);

  cairo_scaled_font_t* font_;
  std::map<unsigned long, ScreenRect> reaches_;
  std::map<std::tuple<unsigned long, uint32_t, uint32_t>, std::vector<uint32_t>> tiles_;
  std::vector<Placed> placed_;
};

}  // namespace platform::wayland
