// Shapes on an image: what they cover is filled, their edges smoothed, their parts seamless,
// everything at the image's scale.
#include "platform/pixels/shapes.h"

#include <gtest/gtest.h>

namespace {

using platform::ScreenRect;
using platform::pixels::Image;
using platform::pixels::Shape;

constexpr uint32_t kWhite = 0xFFFFFF, kBlue = 0x000080;

// How many pixels of the rectangle have the colour.
int Count(const Image& image, const ScreenRect& box, uint32_t color) {
  int count = 0;
  for (int y = box.y; y < box.Bottom(); ++y) {
    for (int x = box.x; x < box.Right(); ++x) count += image.At(x, y) == color;
  }
  return count;
}

// An image all white, as big as the shapes' units times the scale.
struct White : Image {
  White(int w, int h, int scale) : Image(w, h, scale) { Fill(ScreenRect{0, 0, w, h}, kWhite); }
};

TEST(Shapes, APolygonOnWholePixelsCoversExactlyThemAtEveryScale) {
  for (int scale : {1, 2}) {
    White image(12 * scale, 12 * scale, scale);
    Shape().Polygon({{2, 2}, {6, 2}, {6, 6}, {2, 6}}).Draw(image, kBlue);
    ScreenRect square{2 * scale, 2 * scale, 4 * scale, 4 * scale};
    EXPECT_EQ(Count(image, square, kBlue), square.w * square.h) << scale;
    EXPECT_EQ(Count(image, ScreenRect{0, 0, 12 * scale, 12 * scale}, kBlue), square.w * square.h)
        << "nothing outside at scale " << scale;
  }
}

TEST(Shapes, ADiscFillsItsMiddleAndSmoothsItsEdge) {
  White image(20, 20, 1);
  Shape().Disc({10, 10}, 8).Draw(image, kBlue);
  EXPECT_EQ(image.At(10, 10), kBlue);
  EXPECT_EQ(image.At(1, 1), kWhite) << "the corners of its box stay";
  int between = 0;
  for (int x = 0; x < 20; ++x) {
    uint32_t pixel = image.At(x, 10);
    between += pixel != kBlue && pixel != kWhite;
  }
  EXPECT_EQ(between, 2) << "one blended pixel at each end of the middle row";
}

TEST(Shapes, StrokesMeetWithoutASeamOrADarkerJoin) {
  White image(20, 20, 1);
  // An L of width 2 on whole pixels: across x 4..6 down to y 14, then along y 13..15.
  Shape().Stroke({{5, 2}, {5, 14}, {16, 14}}, 2, false).Draw(image, kBlue);
  EXPECT_EQ(Count(image, ScreenRect{4, 2, 2, 12}, kBlue), 24);
  EXPECT_EQ(Count(image, ScreenRect{5, 13, 11, 2}, kBlue), 22);
  EXPECT_EQ(image.At(10, 10), kWhite);
}

TEST(Shapes, DrawingKeepsWithinTheClip) {
  White image(10, 10, 1);
  image.ClipTo(ScreenRect{0, 0, 5, 10});
  Shape().Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}).Draw(image, kBlue);
  EXPECT_EQ(Count(image, ScreenRect{0, 0, 5, 10}, kBlue), 50);
  EXPECT_EQ(Count(image, ScreenRect{5, 0, 5, 10}, kWhite), 50);
}

}  // namespace
