// What an own surface shows, drawn with cairo in the buffer's pixels: the drawing calls of the
// platform at a factor (the logic's pixels times the scale times the output's scale). The
// canvas remembers what it last handed to the compositor, so that only what really changed is
// damaged: a repaint that draws the same pixels again changes nothing.
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/common/screen_geometry.h"
#include "platform/objects.h"
#include "platform/types.h"

typedef struct _PangoLayout PangoLayout;

namespace platform::wayland {

class GlyphRuns;

// Bitmaps as cairo images, each enlarged once for the factor it is drawn at and kept under its
// handle until the handle's bitmap is deleted.
class BitmapImages {
 public:
  BitmapImages() = default;
  ~BitmapImages();
  BitmapImages(const BitmapImages&) = delete;
  BitmapImages& operator=(const BitmapImages&) = delete;

  // Null for a bitmap without pixels. A bitmap without a handle is made anew each time, and
  // the caller destroys it.
  cairo_surface_t* Of(HBITMAP handle, const Bitmap& bitmap, int factor);
  void Forget(HBITMAP handle);

 private:
  std::map<std::pair<HBITMAP, int>, cairo_surface_t*> images_;
};

class Canvas {
 public:
  Canvas(int width, int height, COLORREF background);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const uint8_t* pixels() const { return cairo_image_surface_get_data(image_); }
  int stride() const { return cairo_image_surface_get_stride(image_); }

  // Drawing keeps within the rectangle (buffer pixels) until the clip is lifted.
  void ClipTo(const std::optional<ScreenRect>& clip);
  void Fill(const RECT& rect, COLORREF color, int factor);
  void Blit(BitmapImages& images, int x, int y, int w, int h, HBITMAP handle, const Bitmap& bitmap,
            int srcX, int srcY, int factor);
  void Text(const std::string& text, const RECT& rect, UINT format, const Font* font,
            COLORREF color, int factor);

  // The rectangles (buffer pixels) whose pixels differ from what was last taken; what they
  // show now counts as taken.
  std::vector<ScreenRect> TakeChanges();
  // Everything counts as changed (a new buffer size, a surface shown anew).
  void MarkAllChanged();

 private:
  void Touched(ScreenRect box);
  // The image's pixels from (fromX, fromY) onto the rectangle, as they are.
  void CopyPixels(cairo_surface_t* image, int fromX, int fromY, const ScreenRect& to);
  // The canvas's one layout for its texts, made at the first: a layout of its own for each
  // text would make a pango context for it too, and look its fonts up anew each time.
  PangoLayout* TextLayout();
  void ReleaseTextLayout();
  // The clock's characters shaped once in a font (families, bold, em in pixels), by the
  // layout the shaper sets to it; null the first time, when the text is laid out whole, so
  // that the first frame shapes no more than it draws.
  GlyphRuns* RunsFor(const std::string& families, bool bold, int pixels,
                     const std::function<PangoLayout*()>& shaper);

  int width_, height_;
  cairo_surface_t* image_;
  cairo_t* cr_;
  PangoLayout* layout_ = nullptr;
  std::map<std::tuple<std::string, bool, int>, std::unique_ptr<GlyphRuns>> runs_;
  std::vector<uint8_t> taken_;  // the pixels as last taken
  std::vector<ScreenRect> touched_;
  std::optional<ScreenRect> clip_;
};

}  // namespace platform::wayland
