/*
 * Draws bitmaps by copying from pixmaps kept on the X server, so the pixels are sent once for each
 * handle and scale and not at each draw. Draw cuts the source rectangle to the bitmap, gets the
 * pixmap from PixmapOf, which uploads it on first use, and copies it to FLTK's current window. The
 * cache knows a bitmap by its handle, not its contents, so Forget has to be called when the pixels
 * change or the handle is reused.
 */
#include "platform/x11/drawing/server_bitmaps.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <vector>

#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

bool HasPixels(const Bitmap& bitmap) {
  // Keeps ScaledRgb from reading past the pixels. The product is taken in size_t, where large
  // dimensions do not overflow an int.
  return bitmap.width > 0 && bitmap.height > 0 &&
         bitmap.pixels.size() >=
             static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height);
}

// The bitmap as 8-bit RGB, each pixel repeated scale times across and down.
std::vector<unsigned char> ScaledRgb(const Bitmap& bitmap, int scale) {
  std::size_t width = static_cast<std::size_t>(bitmap.width) * scale;
  std::vector<unsigned char> rgb(width * bitmap.height * scale * 3);
  unsigned char* out = rgb.data();
  for (int row = 0; row < bitmap.height; ++row) {
    const unsigned char* rowStart = out;
    for (int col = 0; col < bitmap.width; ++col) {
      // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte is dropped.
      uint32_t pixel = bitmap.pixels[static_cast<std::size_t>(row) * bitmap.width + col];
      for (int repeat = 0; repeat < scale; ++repeat) {
        *out++ = static_cast<unsigned char>(pixel >> 16);
        *out++ = static_cast<unsigned char>(pixel >> 8);
        *out++ = static_cast<unsigned char>(pixel);
      }
    }
    // Only the first copy of a row is built pixel by pixel. A bitmap 2 wide and 1 high at scale 3
    // gives a row of 6 pixels, 18 bytes, which is copied twice more to fill 54.
    for (int repeat = 1; repeat < scale; ++repeat) out = std::copy_n(rowStart, width * 3, out);
  }
  return rgb;
}

// A pixmap of the screen's depth holding the pixels, put there by FLTK as it would draw them on
// a window, so a copy shows exactly what drawing the pixels would.
Pixmap Upload(const std::vector<unsigned char>& rgb, int width, int height) {
  Fl_Offscreen pixmap = fl_create_offscreen(width, height);
  fl_begin_offscreen(pixmap);
  fl_draw_image(rgb.data(), 0, 0, width, height, 3, 0);
  // Puts back the window FLTK was drawing on, so an upload can happen in the middle of a draw.
  fl_end_offscreen();
  return pixmap;
}

}  // namespace

ServerBitmaps::~ServerBitmaps() {
  // Without a connection there is nothing to free: the server drops a client's pixmaps and
  // contexts when its connection closes.
  if (DisplayLost() || !fl_display) return;
  for (const auto& [key, pixmap] : pixmaps_) XFreePixmap(fl_display, pixmap);
  if (gc_) XFreeGC(fl_display, gc_);
}

Pixmap ServerBitmaps::PixmapOf(HBITMAP handle, const Bitmap& bitmap, int scale) {
  if (!HasPixels(bitmap) || scale < 1) return None;
  auto key = std::make_pair(handle, scale);
  auto found = pixmaps_.find(key);
  if (found != pixmaps_.end()) return found->second;
  Pixmap pixmap = Upload(ScaledRgb(bitmap, scale), bitmap.width * scale, bitmap.height * scale);
  pixmaps_.emplace(key, pixmap);
  return pixmap;
}

void ServerBitmaps::Forget(HBITMAP handle) {
  // Keys sort by handle, then scale, and no scale below 1 is stored, so this finds the handle's
  // first entry.
  auto first = pixmaps_.lower_bound(std::make_pair(handle, 0));
  auto last = first;
  while (last != pixmaps_.end() && last->first.first == handle) {
    if (!DisplayLost()) XFreePixmap(fl_display, last->second);
    ++last;
  }
  pixmaps_.erase(first, last);
}

// gc_ is separate from FLTK's own context and has to be given FLTK's clip before each copy.
// clipped_ records that a clip is set, so it is removed once and not at every unclipped draw.
void ServerBitmaps::FollowClip() {
  Region clip = fl_clip_region();
  if (clip) {
    XSetRegion(fl_display, gc_, clip);
    clipped_ = true;
  } else if (clipped_) {
    XSetClipMask(fl_display, gc_, None);
    clipped_ = false;
  }
}

void ServerBitmaps::Draw(HBITMAP handle, const Bitmap& bitmap, int x, int y, int w, int h, int srcX,
                         int srcY, int scale) {
  // With srcX = -5, w = 20 and a bitmap 10 wide, left is 0 and right is min(15, 10) = 10. Those 10
  // columns land at x + 5, so the cut-off part leaves its space empty.
  int left = std::max(srcX, 0);
  int top = std::max(srcY, 0);
  int right = std::min(srcX + w, bitmap.width);
  int bottom = std::min(srcY + h, bitmap.height);
  if (right <= left || bottom <= top) return;
  Pixmap pixmap = PixmapOf(handle, bitmap, scale);
  if (!pixmap) return;
  if (!gc_) {
    // A copy from a pixmap exposes nothing; without graphics exposures the server says nothing
    // back about it.
    XGCValues values{};
    values.graphics_exposures = False;
    // A context fits any drawable of the same screen and depth, so the one made from the first
    // pixmap also serves the window and later pixmaps.
    gc_ = XCreateGC(fl_display, pixmap, GCGraphicsExposures, &values);
  }
  FollowClip();
  // Positions and sizes arrive unscaled and are multiplied only here, to match the enlarged
  // pixmap.
  XCopyArea(fl_display, pixmap, fl_window, gc_, left * scale, top * scale, (right - left) * scale,
            (bottom - top) * scale, (x + left - srcX) * scale, (y + top - srcY) * scale);
}

}  // namespace platform::x11
