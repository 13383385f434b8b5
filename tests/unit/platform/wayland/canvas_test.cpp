// The Wayland desktop's canvas: what it hands to the compositor is only what really changed.
#include "platform/wayland/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using platform::Bitmap;
using platform::ScreenRect;
using platform::wayland::BitmapImages;
using platform::wayland::Canvas;

namespace {

constexpr COLORREF kGrey = 0xC0C0C0;
constexpr COLORREF kBlue = 0x800000;  // 0x00BBGGRR

uint32_t PixelAt(const Canvas& canvas, int x, int y) {
  const auto* row = reinterpret_cast<const uint32_t*>(canvas.pixels() + y * canvas.stride());
  return row[x] & 0xFFFFFF;
}

}  // namespace

TEST(Canvas, OnlyPixelsThatChangedAreTaken) {
  Canvas canvas(40, 20, kGrey);
  EXPECT_EQ(canvas.TakeChanges(), std::vector<ScreenRect>{(ScreenRect{0, 0, 40, 20})});
  EXPECT_TRUE(canvas.TakeChanges().empty()) << "nothing drawn, nothing changed";

  // The same colour again, as an unchanged clock tick repaints: nothing to commit.
  canvas.Fill(RECT{0, 0, 40, 20}, kGrey, 1);
  EXPECT_TRUE(canvas.TakeChanges().empty());

  // A change within a larger repaint is taken as the rows it changed, across the repaint.
  canvas.Fill(RECT{0, 0, 40, 20}, kGrey, 1);
  canvas.Fill(RECT{10, 5, 12, 7}, kBlue, 1);
  EXPECT_EQ(canvas.TakeChanges(), std::vector<ScreenRect>{(ScreenRect{0, 5, 40, 2})});
  EXPECT_EQ(PixelAt(canvas, 10, 5), 0x000080u);  // ARGB32 as the compositor reads it
}

TEST(Canvas, ClipAndFactorBoundWhatIsDrawn) {
  Canvas canvas(40, 20, kGrey);
  canvas.TakeChanges();
  canvas.ClipTo(ScreenRect{0, 0, 10, 10});
  canvas.Fill(RECT{0, 0, 20, 10}, kBlue, 2);  // the logic's pixels, twice as large
  canvas.ClipTo(std::nullopt);
  EXPECT_EQ(canvas.TakeChanges(), std::vector<ScreenRect>{(ScreenRect{0, 0, 10, 10})});
  EXPECT_EQ(PixelAt(canvas, 9, 9), 0x000080u);
  EXPECT_EQ(PixelAt(canvas, 10, 9), 0xC0C0C0u);
}

TEST(Canvas, BlitCopiesOnlyWhatLiesOnTheBitmapEachPixelAsABlock) {
  Canvas canvas(20, 20, kGrey);
  canvas.TakeChanges();
  Bitmap bitmap{2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}};
  BitmapImages images;
  // A block of 4 x 4 from (1, 1): only the bitmap's last pixel lies in it.
  canvas.Blit(images, 3, 3, 4, 4, /*handle=*/7, bitmap, 1, 1, 2);
  EXPECT_EQ(canvas.TakeChanges(), std::vector<ScreenRect>{(ScreenRect{6, 6, 2, 2})});
  EXPECT_EQ(PixelAt(canvas, 6, 6), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(canvas, 7, 7), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(canvas, 8, 8), 0xC0C0C0u);
  // Forgotten, the handle's next bitmap is drawn anew.
  images.Forget(7);
  Bitmap other{2, 2, {0, 0, 0, 0x123456}};
  canvas.Blit(images, 3, 3, 4, 4, 7, other, 1, 1, 2);
  EXPECT_EQ(PixelAt(canvas, 6, 6), 0x123456u);
}

TEST(Canvas, TextIsDrawnWithinItsRectangle) {
  Canvas canvas(60, 20, kGrey);
  canvas.TakeChanges();
  canvas.Text("12:00", RECT{0, 0, 30, 20}, 0x0025 /* DT_CENTER|DT_VCENTER|DT_SINGLELINE */, nullptr,
              0x000000, 1);
  std::vector<ScreenRect> changed = canvas.TakeChanges();
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_GE(changed[0].x, 0);
  EXPECT_LE(changed[0].x + changed[0].w, 30);
  EXPECT_GT(changed[0].h, 4) << "some glyphs were drawn";
}

// The canvas lays every text out on one layout: a text drawn after others, in another font and
// place, looks exactly as it does drawn first on a canvas of its own.
TEST(Canvas, TextLooksTheSameWhateverWasDrawnBefore) {
  constexpr UINT kCentred = 0x0025;  // DT_CENTER|DT_VCENTER|DT_SINGLELINE
  platform::Font bold{};
  bold.height = -14;
  bold.weight = 700;
  auto drawn = [&](bool othersFirst) {
    Canvas canvas(60, 40, kGrey);
    if (othersFirst) {
      canvas.Text("Files", RECT{0, 0, 60, 20}, kCentred, &bold, 0x000000, 1);
      canvas.Text("12:01", RECT{0, 20, 60, 40}, kCentred, nullptr, 0x000000, 1);
      canvas.Fill(RECT{0, 20, 60, 40}, kGrey, 1);
    }
    canvas.Text("12:00", RECT{0, 20, 60, 40}, kCentred, nullptr, 0x000000, 1);
    canvas.Text("12:00", RECT{0, 20, 60, 40}, kCentred, nullptr, 0x000000, 1);
    std::vector<uint32_t> pixels;
    for (int y = 20; y < 40; ++y) {
      for (int x = 0; x < 60; ++x) pixels.push_back(PixelAt(canvas, x, y));
    }
    return pixels;
  };
  std::vector<uint32_t> alone = drawn(false);
  EXPECT_NE(std::count(alone.begin(), alone.end(), 0u), 0) << "the text was drawn";
  EXPECT_EQ(drawn(true), alone);
}
