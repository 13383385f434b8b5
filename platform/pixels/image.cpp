/*
 * Draws on 32-bit pixels in two ways: Fill and Copy write the memory directly, while Paint goes
 * through a pixman image laid over the same memory. The clip is therefore held twice, as clip_ for
 * the direct writes and as pixman's clip region for Paint, and ClipTo sets both together. Fill and
 * Copy cut their box with Within first; Paint leaves the cutting to pixman.
 */
#include "platform/pixels/image.h"

#include <pixman.h>

#include <algorithm>
#include <cstring>

namespace platform::pixels {

// The members are initialised in the order the class declares them: own_ must be filled before
// pixels_ takes its address, and pixels_ before pixman is given it.
Image::Image(int width, int height, int scale)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      stride_(width_ * 4),
      scale_(std::max(1, scale)),
      own_(static_cast<std::size_t>(width_) * height_, 0xFF000000u),
      pixels_(reinterpret_cast<uint8_t*>(own_.data())),
      image_(pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_,
                                      reinterpret_cast<uint32_t*>(pixels_), stride_)) {}

Image::Image(uint8_t* pixels, int width, int height, int stride, int scale)
    : width_(width),
      height_(height),
      stride_(stride),
      scale_(std::max(1, scale)),
      pixels_(pixels),
      image_(pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height,
                                      reinterpret_cast<uint32_t*>(pixels), stride)) {}

Image::~Image() {
  if (image_) pixman_image_unref(image_);
}

// The caller keeps x and y inside the image; they are not checked here.
Rgb Image::At(int x, int y) const {
  uint32_t pixel;
  std::memcpy(&pixel, pixels_ + static_cast<std::size_t>(y) * stride_ + x * 4u, 4);
  return pixel & 0xFFFFFFu;
}

void Image::ClipTo(const std::optional<ScreenRect>& clip) {
  clip_ = clip;
  if (!image_) return;
  if (!clip) {
    pixman_image_set_clip_region32(image_, nullptr);
    return;
  }
  ScreenRect box = Within(*clip);
  pixman_region32_t region;
  // The sizes are held at zero or more because pixman takes them as unsigned: -1 would become a
  // huge width.
  pixman_region32_init_rect(&region, box.x, box.y, std::max(0, box.w), std::max(0, box.h));
  pixman_image_set_clip_region32(image_, &region);
  pixman_region32_fini(&region);
}

ScreenRect Image::Within(const ScreenRect& box) const {
  ScreenRect within = Intersect(box, ScreenRect{0, 0, width_, height_});
  return clip_ ? Intersect(within, *clip_) : within;
}

void Image::Fill(const ScreenRect& box, Rgb color) {
  ScreenRect within = Within(box);
  if (within.w <= 0 || within.h <= 0) return;
  uint32_t pixel = 0xFF000000u | (color & 0xFFFFFFu);
  for (int y = within.y; y < within.Bottom(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(pixels_ + static_cast<std::size_t>(y) * stride_);
    std::fill(row + within.x, row + within.Right(), pixel);
  }
}

// The source's extent is moved into this image's coordinates before the cut. With to.x 10, fromX 3
// and a source 5 wide it spans 7 to 11, so columns 10 and 11 are written from source columns 3 and
// 4.
void Image::Copy(const Image& from, int fromX, int fromY, const ScreenRect& to) {
  ScreenRect within = Within(to);
  // Only what lies on the source too.
  within = Intersect(within, ScreenRect{to.x - fromX, to.y - fromY, from.width_, from.height_});
  if (within.w <= 0 || within.h <= 0) return;
  int sourceX = fromX + within.x - to.x, sourceY = fromY + within.y - to.y;
  for (int row = 0; row < within.h; ++row) {
    std::memcpy(
        pixels_ + static_cast<std::size_t>(within.y + row) * stride_ + within.x * 4u,
        from.pixels_ + static_cast<std::size_t>(sourceY + row) * from.stride_ + sourceX * 4u,
        within.w * 4u);
  }
}

void Image::Paint(pixman_image_t* mask, int x, int y, int w, int h, Rgb color) {
  if (!image_ || !mask || w <= 0 || h <= 0) return;
  pixman_image_t* source = SolidSource(color);
  pixman_image_composite32(PIXMAN_OP_OVER, source, mask, image_, 0, 0, 0, 0, x, y, w, h);
  pixman_image_unref(source);
}

pixman_image_t* SolidSource(Rgb color) {
  // Times 257 spreads 8 bits over 16 exactly: 0xFF becomes 0xFFFF and 0x80 becomes 0x8080.
  pixman_color_t solid{static_cast<uint16_t>(((color >> 16) & 0xFF) * 257),
                       static_cast<uint16_t>(((color >> 8) & 0xFF) * 257),
                       static_cast<uint16_t>((color & 0xFF) * 257), 0xFFFF};
  return pixman_image_create_solid_fill(&solid);
}

}  // namespace platform::pixels
