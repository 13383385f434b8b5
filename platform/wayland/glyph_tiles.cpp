/*
 * Draws glyphs by copying cached pixels instead of having cairo rasterize them each time. Draw
 * works in two passes: the first checks each glyph and notes it in placed_, the second copies, so
 * a refusal in the first leaves the image untouched. ReachOf and TileFor fill their caches on
 * first use through Render, and entries stay as long as the object does.
 */
#include "platform/wayland/glyph_tiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::wayland {

namespace {

double Channel(uint32_t rgb, int shift) {
  return ((rgb >> shift) & 0xFF) / 255.0;
}

// The stride counts bytes, so it is added before the cast; pixels are taken as four bytes each.
uint32_t* Row(cairo_surface_t* image, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image) +
                                     static_cast<std::size_t>(y) *
                                         cairo_image_surface_get_stride(image));
}

}  // namespace

// The image spans the ink extents rounded outwards plus two pixels on each side: with x_bearing
// 0.6 and width 6.2, left is -2 and w is 11. `read` must take what it needs during the call, as
// the image is destroyed after it.
template <typename Read>
void GlyphTiles::Render(unsigned long glyph, uint32_t background, uint32_t rgb, Read read) {
  cairo_glyph_t at{glyph, 0, 0};
  cairo_text_extents_t ink;
  cairo_scaled_font_glyph_extents(font_, &at, 1, &ink);
  int left = static_cast<int>(std::floor(ink.x_bearing)) - 2;
  int top = static_cast<int>(std::floor(ink.y_bearing)) - 2;
  int w = static_cast<int>(std::ceil(ink.x_bearing + ink.width)) + 2 - left;
  int h = static_cast<int>(std::ceil(ink.y_bearing + ink.height)) + 2 - top;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(image);
  for (int y = 0; y < h; ++y) std::fill(Row(image, y), Row(image, y) + w, background);
  cairo_surface_mark_dirty(image);
  cairo_t* cr = cairo_create(image);
  // As the canvas draws: without antialiasing, in the colour as its channels' fractions.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, Channel(rgb, 16), Channel(rgb, 8), Channel(rgb, 0));
  cairo_set_scaled_font(cr, font_);
  // Moves the origin inside the image, so image pixel (x, y) is glyph pixel (x + left, y + top).
  at.x = -left;
  at.y = -top;
  cairo_show_glyphs(cr, &at, 1);
  cairo_destroy(cr);
  cairo_surface_flush(image);
  read(image, left, top);
  cairo_surface_destroy(image);
}

const ScreenRect& GlyphTiles::ReachOf(unsigned long glyph) {
  auto found = reaches_.find(glyph);
  if (found != reaches_.end()) return found->second;
  ScreenRect reach;
  // Drawn on transparent pixels, the glyph leaves alpha wherever its mask is not empty.
  Render(glyph, 0, 0, [&](cairo_surface_t* image, int left, int top) {
    int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if ((Row(image, y)[x] >> 24) == 0) continue;
        ScreenRect pixel{x + left, y + top, 1, 1};
        // A width of 0 means no covered pixel was found yet, so the first one starts the
        // rectangle.
        reach = reach.w > 0 ? Union(reach, pixel) : pixel;
      }
    }
  });
  // References into a std::map stay valid as entries are added, so callers may hold one across
  // further lookups.
  return reaches_.emplace(glyph, reach).first->second;
}

const std::vector<uint32_t>& GlyphTiles::TileFor(unsigned long glyph, uint32_t background,
                                                 uint32_t rgb) {
  auto key = std::make_tuple(glyph, background, rgb);
  auto found = tiles_.find(key);
  if (found != tiles_.end()) return found->second;
  const ScreenRect& reach = ReachOf(glyph);
  std::vector<uint32_t> tile;
  Render(glyph, background, rgb, [&](cairo_surface_t* image, int left, int top) {
    for (int y = reach.y; y < reach.Bottom(); ++y) {
      // From glyph to image coordinates: with left -2 and reach.x 1, the row starts at column 3.
      const uint32_t* row = Row(image, y - top) + (reach.x - left);
      tile.insert(tile.end(), row, row + reach.w);
    }
  });
  return tiles_.emplace(key, std::move(tile)).first->second;
}

bool GlyphTiles::Draw(cairo_surface_t* image, const ScreenRect& clip,
                      const std::vector<cairo_glyph_t>& glyphs, uint32_t rgb) {
  // The copies below write straight to memory, so the clip is held to the image's bounds.
  ScreenRect within = Intersect(clip, ScreenRect{0, 0, cairo_image_surface_get_width(image),
                                                 cairo_image_surface_get_height(image)});
  cairo_surface_flush(image);
  placed_.clear();
  for (const cairo_glyph_t& glyph : glyphs) {
    // Tiles are rendered with the origin on a whole pixel; a glyph at x = 12.5 could cover other
    // pixels.
    if (glyph.x != std::floor(glyph.x) || glyph.y != std::floor(glyph.y)) return false;
    ScreenPoint origin{static_cast<int>(glyph.x), static_cast<int>(glyph.y)};
    const ScreenRect& reach = ReachOf(glyph.index);
    ScreenRect at =
        Intersect(ScreenRect{origin.x + reach.x, origin.y + reach.y, reach.w, reach.h}, within);
    if (at.w <= 0) continue;  // nothing of it shows
    for (const Placed& other : placed_) {
      // A tile carries its background too, so copying it would wipe out part of a glyph it
      // overlaps.
      if (Intersect(other.at, at).w > 0) return false;
    }
    // The first visible pixel is the candidate background; one differing pixel in the rectangle,
    // alpha included, refuses the whole text.
    uint32_t background = Row(image, at.y)[at.x];
    for (int y = at.y; y < at.Bottom(); ++y) {
      const uint32_t* row = Row(image, y);
      if (std::find_if(row + at.x, row + at.Right(), [&](uint32_t p) { return p != background; }) !=
          row + at.Right()) {
        return false;
      }
    }
    placed_.push_back(Placed{at, origin, glyph.index, background});
  }
  for (const Placed& glyph : placed_) {
    const std::vector<uint32_t>& tile = TileFor(glyph.glyph, glyph.background, rgb);
    const ScreenRect& reach = ReachOf(glyph.glyph);
    // Skips the tile's clipped columns: with origin 100, reach.x 1 and a clip starting at 104,
    // copying starts at tile column 3. Rows in the tile are reach.w apart, however narrow the
    // visible part is.
    int fromX = glyph.at.x - (glyph.origin.x + reach.x);
    int fromY = glyph.at.y - (glyph.origin.y + reach.y);
    for (int y = 0; y < glyph.at.h; ++y) {
      const uint32_t* from = tile.data() + static_cast<std::size_t>(fromY + y) * reach.w + fromX;
      std::memcpy(Row(image, glyph.at.y + y) + glyph.at.x, from, glyph.at.w * sizeof(uint32_t));
    }
    // Cairo must be told of pixels changed behind its back before it draws on the image again.
    cairo_surface_mark_dirty_rectangle(image, glyph.at.x, glyph.at.y, glyph.at.w, glyph.at.h);
  }
  return true;
}

}  // namespace platform::wayland
