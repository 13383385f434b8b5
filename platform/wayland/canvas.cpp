#include "platform/wayland/canvas.h"

#include <algorithm>
#include <cstring>

#include "platform/wayland/glyph_runs.h"

namespace platform::wayland {

namespace {

void UseColor(cairo_t* cr, COLORREF color) {
  cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0,
                       GetBValue(color) / 255.0);
}

// A bitmap's pixels, each a factor x factor block, as an opaque cairo image.
cairo_surface_t* Enlarged(const Bitmap& bitmap, int factor) {
  if (bitmap.width <= 0 || bitmap.height <= 0 ||
      bitmap.pixels.size() < static_cast<std::size_t>(bitmap.width) * bitmap.height) {
    return nullptr;
  }
  int w = bitmap.width * factor, h = bitmap.height * factor;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_flush(image);
  uint8_t* data = cairo_image_surface_get_data(image);
  int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    const uint32_t* source = &bitmap.pixels[static_cast<std::size_t>(y / factor) * bitmap.width];
    for (int x = 0; x < w; ++x) row[x] = 0xFF000000u | (source[x / factor] & 0xFFFFFFu);
  }
  cairo_surface_mark_dirty(image);
  return image;
}

}  // namespace

BitmapImages::~BitmapImages() {
  for (auto& [key, image] : images_) cairo_surface_destroy(image);
}

cairo_surface_t* BitmapImages::Of(HBITMAP handle, const Bitmap& bitmap, int factor) {
  if (!handle) return Enlarged(bitmap, factor);
  auto key = std::make_pair(handle, factor);
  auto found = images_.find(key);
  if (found != images_.end()) return found->second;
  cairo_surface_t* image = Enlarged(bitmap, factor);
  if (image) images_.emplace(key, image);
  return image;
}

void BitmapImages::Forget(HBITMAP handle) {
  for (auto it = images_.begin(); it != images_.end();) {
    if (it->first.first == handle) {
      cairo_surface_destroy(it->second);
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
}

Canvas::Canvas(int width, int height, COLORREF background)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      image_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      cr_(cairo_create(image_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
  UseColor(cr_, background);
  cairo_paint(cr_);
  cairo_surface_flush(image_);
  taken_.assign(static_cast<std::size_t>(stride()) * height_, 0);
  MarkAllChanged();
}

Canvas::~Canvas() {
  ReleaseTextLayout();
  cairo_destroy(cr_);
  cairo_surface_destroy(image_);
}

void Canvas::ClipTo(const std::optional<ScreenRect>& clip) {
  cairo_reset_clip(cr_);
  clip_ = clip;
  if (!clip) return;
  cairo_rectangle(cr_, clip->x, clip->y, clip->w, clip->h);
  cairo_clip(cr_);
}

void Canvas::Touched(ScreenRect box) {
  box = Intersect(box, ScreenRect{0, 0, width_, height_});
  if (clip_) box = Intersect(box, *clip_);
  if (box.w > 0 && box.h > 0) touched_.push_back(box);
}

void Canvas::Fill(const RECT& rect, COLORREF color, int factor) {
  int w = (rect.right - rect.left) * factor, h = (rect.bottom - rect.top) * factor;
  if (w <= 0 || h <= 0) return;
  ScreenRect box{rect.left * factor, rect.top * factor, w, h};
  UseColor(cr_, color);
  cairo_rectangle(cr_, box.x, box.y, box.w, box.h);
  cairo_fill(cr_);
  Touched(box);
}

void Canvas::Blit(BitmapImages& images, int x, int y, int w, int h, HBITMAP handle,
                  const Bitmap& bitmap, int srcX, int srcY, int factor) {
  // Only the part of the block that lies on the bitmap is copied.
  int left = std::max(srcX, 0), top = std::max(srcY, 0);
  int right = std::min(srcX + w, bitmap.width), bottom = std::min(srcY + h, bitmap.height);
  if (right <= left || bottom <= top) return;
  cairo_surface_t* image = images.Of(handle, bitmap, factor);
  if (!image) return;
  ScreenRect box{(x + left - srcX) * factor, (y + top - srcY) * factor, (right - left) * factor,
                 (bottom - top) * factor};
  CopyPixels(image, left * factor, top * factor, box);
  if (!handle) cairo_surface_destroy(image);
  Touched(box);
}

// The image is opaque and drawn unscaled, so that cairo's OVER of it is a plain copy of its
// pixels: copied straight, within the clip, it costs no cairo drawing.
void Canvas::CopyPixels(cairo_surface_t* image, int fromX, int fromY, const ScreenRect& to) {
  ScreenRect within = Intersect(to, ScreenRect{0, 0, width_, height_});
  if (clip_) within = Intersect(within, *clip_);
  if (within.w <= 0 || within.h <= 0) return;
  cairo_surface_flush(image_);
  const uint8_t* source = cairo_image_surface_get_data(image);
  std::size_t sourceStride = cairo_image_surface_get_stride(image);
  uint8_t* target = cairo_image_surface_get_data(image_);
  std::size_t targetStride = stride();
  int sourceX = fromX + within.x - to.x, sourceY = fromY + within.y - to.y;
  for (int row = 0; row < within.h; ++row) {
    std::memcpy(target + (within.y + row) * targetStride + within.x * 4u,
                source + (sourceY + row) * sourceStride + sourceX * 4u, within.w * 4u);
  }
  cairo_surface_mark_dirty_rectangle(image_, within.x, within.y, within.w, within.h);
}

void Canvas::MarkAllChanged() {
  std::fill(taken_.begin(), taken_.end(), 0);
  // Nothing the canvas shows is ever fully transparent, so every pixel differs from zeros.
  touched_.assign(1, ScreenRect{0, 0, width_, height_});
}

std::vector<ScreenRect> Canvas::TakeChanges() {
  cairo_surface_flush(image_);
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
    int first = -1, last = -1;
    for (int y = box.y; y < box.Bottom(); ++y) {
      std::size_t at = y * rowBytes + static_cast<std::size_t>(box.x) * 4;
      std::size_t bytes = static_cast<std::size_t>(box.w) * 4;
      if (std::memcmp(now + at, taken_.data() + at, bytes) == 0) continue;
      std::memcpy(taken_.data() + at, now + at, bytes);
      if (first < 0) first = y;
      last = y;
    }
    if (first >= 0) changed.push_back(ScreenRect{box.x, first, box.w, last - first + 1});
  }
  return changed;
}

}  // namespace platform::wayland
