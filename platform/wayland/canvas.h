// What an own surface shows, drawn in the buffer's pixels: the drawing calls of the platform at
// a factor (the logic's pixels times the scale times the output's scale). The canvas remembers
// what it last handed to the compositor, so that only what really changed is damaged: a repaint
// that draws the same pixels again changes nothing.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/screen_geometry.h"
#include "platform/objects.h"
#include "platform/pixels/image.h"
#include "platform/types.h"

namespace platform::wayland {

// Bitmaps as images, each enlarged once for the factor it is drawn at and kept under its handle
// until the handle's bitmap is deleted.
class BitmapImages {
 public:
  // Null for a bitmap without pixels. A bitmap without a handle is made anew each time, and
  // kept only until the next.
  const pixels::Image* Of(HBITMAP handle, const Bitmap& bitmap, int factor);
  void Forget(HBITMAP handle);

 private:
  std::map<std::pair<HBITMAP, int>, std::unique_ptr<pixels::Image>> images_;
  std::unique_ptr<pixels::Image> unkept_;
};

class Canvas {
 public:
  Canvas(int width, int height, COLORREF background);

  int width() const { return width_; }
  int height() const { return height_; }
  const uint8_t* pixels() const { return image_.pixels(); }
  int stride() const { return image_.stride(); }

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

  int width_, height_;
  pixels::Image image_;
  std::vector<uint8_t> taken_;  // the pixels as last taken
  std::vector<ScreenRect> touched_;
};

}  // namespace platform::wayland
