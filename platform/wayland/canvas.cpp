/*
 * Draws fills and bitmaps into an image in buffer pixels and works out which rectangles really
 * changed. A drawing call scales its coordinates by the factor, draws, and records its box through
 * Touched. TakeChanges merges the recorded boxes, compares their rows with the pixels last taken
 * and brings that copy up to date. The clip limits the drawing and the recorded boxes alike.
 */
#include "platform/wayland/canvas.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace platform::wayland {

namespace {

// A COLORREF has red in its lowest byte and the image wants it in the highest of three: 0x00332211
// becomes 0x112233.
pixels::Rgb ToRgb(COLORREF color) {
  return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

// A bitmap's pixels, each a factor x factor block, as an opaque image.
std::unique_ptr<pixels::Image> Enlarged(const Bitmap& bitmap, int factor) {
  if (bitmap.width <= 0 || bitmap.height <= 0 ||
      bitmap.pixels.size() < static_cast<std::size_t>(bitmap.width) * bitmap.height) {
    return nullptr;
  }
  int w = bitmap.width * factor, h = bitmap.height * factor;
  auto image = std::make_unique<pixels::Image>(w, h);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(image->pixels() +
                                            static_cast<std::size_t>(y) * image->stride());
    // Dividing by the factor repeats each source pixel: at factor 2, rows 2 and 3 both read source
    // row 1. The source's top byte is dropped and full alpha set instead.
    const uint32_t* source = &bitmap.pixels[static_cast<std::size_t>(y / factor) * bitmap.width];
    for (int x = 0; x < w; ++x) row[x] = 0xFF000000u | (source[x / factor] & 0xFFFFFFu);
  }
  return image;
}

}  // namespace

const pixels::Image* BitmapImages::Of(HBITMAP handle, const Bitmap& bitmap, int factor) {
  if (!handle) {
    unkept_ = Enlarged(bitmap, factor);
    return unkept_.get();
  }
  auto key = std::make_pair(handle, factor);
  auto found = images_.find(key);
  // A hit returns without looking at the bitmap again, so the kept image is valid only as long as
  // the handle's pixels stay the same.
  if (found != images_.end()) return found->second.get();
  std::unique_ptr<pixels::Image> image = Enlarged(bitmap, factor);
  if (!image) return nullptr;
  return images_.emplace(key, std::move(image)).first->second.get();
}

void BitmapImages::Forget(HBITMAP handle) {
  for (auto it = images_.begin(); it != images_.end();) {
    it = it->first.first == handle ? images_.erase(it) : std::next(it);
  }
}

Canvas::Canvas(int width, int height, COLORREF background)
    : width_(std::max(1, width)), height_(std::max(1, height)), image_(width_, height_) {
  image_.Fill(ScreenRect{0, 0, width_, height_}, ToRgb(background));
  taken_.assign(static_cast<std::size_t>(stride()) * height_, 0);
  MarkAllChanged();
}

void Canvas::ClipTo(const std::optional<ScreenRect>& clip) {
  image_.ClipTo(clip);
}

void Canvas::Touched(ScreenRect box) {
  // TakeChanges indexes the pixel memory with these boxes unchecked, so none may reach outside the
  // canvas.
  box = Intersect(box, ScreenRect{0, 0, width_, height_});
  if (image_.clip()) box = Intersect(box, *image_.clip());
  if (box.w > 0 && box.h > 0) touched_.push_back(box);
}

void Canvas::Fill(const RECT& rect, COLORREF color, int factor) {
  int w = (rect.right - rect.left) * factor, h = (rect.bottom - rect.top) * factor;
  if (w <= 0 || h <= 0) return;
  ScreenRect box{rect.left * factor, rect.top * factor, w, h};
  image_.Fill(box, ToRgb(color));
  Touched(box);
}

void Canvas::Blit(BitmapImages& images, int x, int y, int w, int h, HBITMAP handle,
                  const Bitmap& bitmap, int srcX, int srcY, int factor) {
  // Only the part of the block that lies on the bitmap is copied.
  int left = std::max(srcX, 0), top = std::max(srcY, 0);
  // With srcX -2, w 10 and a bitmap 5 wide, columns 0 to 5 are copied; for x 20 and factor 2 the
  // box starts at (20 + 0 + 2) * 2 = 44 and is 10 wide.
  int right = std::min(srcX + w, bitmap.width), bottom = std::min(srcY + h, bitmap.height);
  if (right <= left || bottom <= top) return;
  const pixels::Image* image = images.Of(handle, bitmap, factor);
  if (!image) return;
  ScreenRect box{(x + left - srcX) * factor, (y + top - srcY) * factor, (right - left) * factor,
                 (bottom - top) * factor};
  image_.Copy(*image, left * factor, top * factor, box);
  Touched(box);
}

void Canvas::MarkAllChanged() {
  std::fill(taken_.begin(), taken_.end(), 0);
  // Nothing the canvas shows is ever fully transparent, so every pixel differs from zeros.
  touched_.assign(1, ScreenRect{0, 0, width_, height_});
}

std::vector<ScreenRect> Canvas::TakeChanges() {
  // Overlapping repaints of one tick come as one box.
  std::vector<ScreenRect> boxes;
  for (const ScreenRect& box : touched_) {
    auto overlapping = std::find_if(boxes.begin(), boxes.end(), [&](const ScreenRect& other) {
      return Intersect(box, other).w > 0;
    });
    if (overlapping != boxes.end()) {
      *overlapping = Union(*overlapping, box);
    } else {
      boxes.push_back(box);
    }
  }
  touched_.clear();
  const uint8_t* now = pixels();
  std::size_t rowBytes = static_cast<std::size_t>(stride());
  std::vector<ScreenRect> changed;
  for (const ScreenRect& box : boxes) {
    // The first and last differing rows bound the result, at the box's full width: if only rows 12
    // and 15 differ, the rectangle starts at 12 and is 4 high.
    int first = -1, last = -1;
    for (int y = box.y; y < box.Bottom(); ++y) {
      std::size_t at = y * rowBytes + static_cast<std::size_t>(box.x) * 4;
      std::size_t bytes = static_cast<std::size_t>(box.w) * 4;
      if (std::memcmp(now + at, taken_.data() + at, bytes) == 0) continue;
      // Copying at once also settles boxes that still overlap after the merging: a pixel in two of
      // them counts as changed in the first only.
      std::memcpy(taken_.data() + at, now + at, bytes);
      if (first < 0) first = y;
      last = y;
    }
    if (first >= 0) changed.push_back(ScreenRect{box.x, first, box.w, last - first + 1});
  }
  return changed;
}

}  // namespace platform::wayland
