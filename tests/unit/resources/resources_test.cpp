// The compiled-in pictures: each one at its size with the content the bar relies on, and the
// reader of their XPM text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/bitmaps.h"
#include "resources/xpm.h"

namespace {

using resources::FindBitmap;

// Pixels lie row by row without padding, so (8, 9) in a picture 48 wide is element 9 * 48 + 8 =
// 440. The coordinates are not range-checked; callers keep them inside the picture.
uint32_t At(const platform::Bitmap& picture, int x, int y) {
  return picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
}

// The plain sum of the three channels, from 0 to 765, without weighting: pure red and pure green
// both give 255. That is enough to tell a light edge from a dark one.
int Brightness(uint32_t rgb) {
  return (rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF);
}

TEST(Bitmaps, EveryPictureAtItsSize) {
  struct Size {
    const char* name;
    int width, height;
  };
  const Size sizes[] = {{"PELLAGO", 16, 18},     {"CONTROL_PAD", 48, 18}, {"CLOCK_FACE", 60, 18},
                        {"ALARM_BELL", 6, 6},    {"VSCREEN_0", 18, 18},   {"VSCREEN_1", 18, 18},
                        {"VSCREEN_ITEMS", 8, 8}, {"LAUNCH_ITEM", 48, 18}, {"LAUNCH_ICON", 8, 12},
                        {"MINIMIZE", 12, 18},    {"MAXIMIZE", 12, 18},    {"VIEWER", 24, 18},
                        {"PRINTER", 24, 18},     {"ICON_1", 32, 32}};
  for (const Size& size : sizes) {
    const platform::Bitmap* picture = FindBitmap(size.name);
    // A missing picture has to end the test here, since the next lines dereference the pointer.
    ASSERT_TRUE(picture) << size.name;
    EXPECT_EQ(picture->width, size.width) << size.name;
    EXPECT_EQ(picture->height, size.height) << size.name;
    // The At helper derives its index from the width, so the pixel count must agree with the
    // stated size.
    EXPECT_EQ(picture->pixels.size(), static_cast<std::size_t>(size.width * size.height));
  }
  // Pointers are compared, so both spellings must yield the very same stored picture, not equal
  // copies.
  EXPECT_EQ(FindBitmap("vscreen_0"), FindBitmap("VSCREEN_0")) << "names are found in any case";
  // The start of a name is not enough, although VSCREEN_0 and VSCREEN_1 exist.
  EXPECT_EQ(FindBitmap("VSCREEN"), nullptr);
  EXPECT_EQ(FindBitmap(""), nullptr);
  EXPECT_EQ(FindBitmap(nullptr), nullptr);
}

TEST(Bitmaps, ControlPadHasRedYellowGreenButtons) {
  const platform::Bitmap& pad = *FindBitmap("CONTROL_PAD");
  const uint32_t lamps[] = {0xFF0000, 0xFFFF00, 0x00FF00};
  for (int button = 0; button < 3; ++button) {
    // Three buttons of 16 pixels fill the 48-pixel width, so the samples fall at x = 8, 24 and 40,
    // in the middle of each button, on row 9 of 18.
    EXPECT_EQ(At(pad, 16 * button + 8, 9), lamps[button]) << "button " << button;
  }
}

TEST(Bitmaps, RaisedAndPressedLook) {
  struct Look {
    const char* name;
    bool raised;
  };
  for (Look look : {Look{"VSCREEN_0", false}, Look{"VSCREEN_1", true}, Look{"LAUNCH_ITEM", true},
                    Look{"PELLAGO", true}, Look{"MINIMIZE", true}, Look{"CLOCK_FACE", false}}) {
    const platform::Bitmap& picture = *FindBitmap(look.name);
    // One pixel on the top edge and one on the bottom edge are compared, each a step in from the
    // corner. A raised picture is lighter at the top; equal brightness counts as not raised.
    uint32_t topLeft = At(picture, 1, 0);
    uint32_t bottomRight = At(picture, picture.width - 2, picture.height - 1);
    EXPECT_EQ(Brightness(topLeft) > Brightness(bottomRight), look.raised) << look.name;
  }
}

// The arrow's point is the column with the fewest dark pixels.
TEST(Bitmaps, MinimizePointsLeftMaximizeRight) {
  // A border of two pixels is left out on each side so that the frame is not taken for the arrow.
  // Only pure black counts as dark, columns without any are skipped, and on a tie the leftmost
  // column wins.
  auto pointColumn = [](const platform::Bitmap& picture) {
    int best = -1, fewest = 1 << 30;
    for (int x = 2; x < picture.width - 2; ++x) {
      int dark = 0;
      for (int y = 2; y < picture.height - 2; ++y) dark += At(picture, x, y) == 0;
      if (dark > 0 && dark < fewest) fewest = dark, best = x;
    }
    return best;
  };
  // The pictures are 12 wide, so 6 is the first column of the right half; the scan covers columns
  // 2 to 9.
  EXPECT_LT(pointColumn(*FindBitmap("MINIMIZE")), 6);
  EXPECT_GE(pointColumn(*FindBitmap("MAXIMIZE")), 6);
}

// The bell is drawn on the clock's display and the marker on a screen button: wherever they show
// their background colour (that of their top-right corner), it is the colour beneath them.
TEST(Bitmaps, SmallPicturesBlendIntoWhatTheyAreDrawnOn) {
  // The x and y give the place on the lower picture where the small one's top-left corner lands.
  // The bell at (2, 6) covers columns 2 to 7 and rows 6 to 11 of the clock face.
  struct Overlay {
    const char* small;
    const char* under;
    int x, y;
  };
  for (Overlay o :
       {Overlay{"ALARM_BELL", "CLOCK_FACE", 2, 6}, Overlay{"VSCREEN_ITEMS", "VSCREEN_1", 5, 5}}) {
    const platform::Bitmap& small = *FindBitmap(o.small);
    const platform::Bitmap& under = *FindBitmap(o.under);
    uint32_t background = At(small, small.width - 1, 0);
    for (int y = 0; y < small.height; ++y) {
      for (int x = 0; x < small.width; ++x) {
        // Pixels of another colour are the drawing itself and may differ from what lies beneath.
        if (At(small, x, y) != background) continue;
        EXPECT_EQ(At(under, o.x + x, o.y + y), background) << o.small << " at " << x << "," << y;
      }
    }
  }
}

// The line count is deduced from the array, so it cannot disagree with the text passed.
template <std::size_t N>
bool Read(const char* const (&lines)[N], platform::Bitmap& picture) {
  return resources::ReadXpm(lines, N, picture);
}

TEST(XpmReader, ReadsColoursNoneAndTwoCharacterKeys) {
  // The header gives width, height, number of colours and characters per pixel. With two
  // characters a pixel, "aab.cc" splits into "aa", "b." and "cc", and the hex digits may mix
  // cases.
  const char* const image[] = {"3 2 3 2",      "aa c #102030", "b. c None",
                               "cc c #ffFFff", "aab.cc",       "ccaab."};
  platform::Bitmap picture;
  ASSERT_TRUE(Read(image, picture));
  EXPECT_EQ(picture.width, 3);
  EXPECT_EQ(picture.height, 2);
  EXPECT_EQ(picture.pixels, (std::vector<uint32_t>{0x102030, resources::kNoneColor, 0xFFFFFF,
                                                   0xFFFFFF, 0x102030, resources::kNoneColor}));
}

TEST(XpmReader, RefusesWhatItCannotRead) {
  struct Bad {
    const char* what;
    std::vector<const char*> lines;
  };
  // Some cases are consistent apart from the one thing refused: the empty row fits a width of
  // zero, and the five-character key matches its row. "Too few rows" has three lines where one
  // header, one colour and two rows would make four.
  const Bad cases[] = {
      {"no lines", {}},
      {"no header", {"a c #000000", "a"}},
      {"zero width", {"0 1 1 1", "a c #000000", ""}},
      {"huge", {"99999 1 1 1", "a c #000000", "a"}},
      {"too few rows", {"1 2 1 1", "a c #000000", "a"}},
      {"short row", {"3 1 1 1", "a c #000000", "aa"}},
      {"unknown key", {"2 1 1 1", "a c #000000", "ab"}},
      {"named colour", {"1 1 1 1", "a c red", "a"}},
      {"short hex", {"1 1 1 1", "a c #fff", "a"}},
      {"no visual key", {"1 1 1 1", "a m #000000", "a"}},
      {"null row", {"1 1 1 1", "a c #000000", nullptr}},
      {"five characters a pixel", {"1 1 1 5", "abcde c #000000", "abcde"}},
  };
  for (const Bad& bad : cases) {
    // The picture starts out filled, so the checks below show that a refusal clears it and leaves
    // no old pixels behind.
    platform::Bitmap picture{5, 5, std::vector<uint32_t>(25)};
    EXPECT_FALSE(resources::ReadXpm(bad.lines.data(), bad.lines.size(), picture)) << bad.what;
    EXPECT_TRUE(picture.pixels.empty()) << bad.what;
    EXPECT_EQ(picture.width, 0) << bad.what;
  }
}

}  // namespace
