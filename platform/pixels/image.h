// Pixels in memory (32 bits each, 0xAARRGGBB in the machine's order, as wl_shm's ARGB8888 and
// XRGB8888 lay them out) and what is drawn on them with pixman: filled rectangles, plain copies
// of other pixels, and shapes and glyphs through a mask of their coverage. Drawing keeps within
// the clip. The scale is how many pixels a unit of the caller's drawing is.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/common/placement.h"

typedef union pixman_image pixman_image_t;

namespace platform::pixels {

// A colour as 0xRRGGBB.
using Rgb = uint32_t;

class Image {
 public:
  // Pixels of its own, all opaque black.
  Image(int width, int height, int scale = 1);
  // The caller's pixels, which outlive the image; stride in bytes.
  Image(uint8_t* pixels, int width, int height, int stride, int scale = 1);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }
  int scale() const { return scale_; }
  uint8_t* pixels() { return pixels_; }
  const uint8_t* pixels() const { return pixels_; }
  pixman_image_t* pixman() const { return image_; }
  // The pixel as 0xRRGGBB.
  Rgb At(int x, int y) const;

  const std::optional<ScreenRect>& clip() const { return clip_; }
  void ClipTo(const std::optional<ScreenRect>& clip);

  void Fill(const ScreenRect& box, Rgb color);
  // Pixels from another image's (fromX, fromY) onto the box, as they are.
  void Copy(const Image& from, int fromX, int fromY, const ScreenRect& to);
  // The colour through a mask of 8-bit coverage put at (x, y).
  void Paint(pixman_image_t* mask, int x, int y, int w, int h, Rgb color);

 private:
  // The part of the box within the image and the clip.
  ScreenRect Within(const ScreenRect& box) const;

  int width_, height_, stride_, scale_;
  std::vector<uint32_t> own_;
  uint8_t* pixels_;
  pixman_image_t* image_;
  std::optional<ScreenRect> clip_;
};

// A solid pixman source of the colour, for drawing through a mask (the caller unrefs it).
pixman_image_t* SolidSource(Rgb color);

}  // namespace platform::pixels
