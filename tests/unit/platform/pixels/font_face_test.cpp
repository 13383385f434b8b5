// Text in FreeType's glyphs as Xft sets it: each character at its rounded advance, nothing
// shaped, drawn in its colour within the clip.
#include "platform/pixels/font_face.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/font_request.h"

namespace {

using platform::ScreenRect;
using platform::pixels::FontFace;
using platform::pixels::Image;
using platform::pixels::NextCharacter;

constexpr uint32_t kWhite = 0xFFFFFF, kNavy = 0x000080;

// The face is not the caller's to delete: Open hands out the same object again for the same
// request, as the test of kept faces shows.
FontFace& Face(bool bold, int pixels) {
  FontFace* face = FontFace::Open(platform::kFallbackFamilies, bold, pixels);
  EXPECT_NE(face, nullptr) << "a sans serif face is installed";
  return *face;
}

// A sequence that fails costs only its first byte, and reading resumes at the next one. So the two
// bytes E2 82, which lack their third, give two replacements, while C3 followed by a bracket gives
// one and then the bracket itself.
TEST(NextCharacter, ReadsUtf8AndTakesEachBadByteAsOneReplacement) {
  struct Case {
    std::string text;
    std::vector<char32_t> characters;
  } cases[] = {
      {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {U'a', 0xE9, 0x20AC, 0x1F600}},
      {"\xC3", {0xFFFD}},                          // cut short at the end
      {"\xE2\x82", {0xFFFD, 0xFFFD}},              // cut short: each byte on its own
      {"\x80x", {0xFFFD, U'x'}},                   // a stray continuation byte
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // an overlong form
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
      {"\xC3(", {0xFFFD, U'('}},                   // a lead byte without its continuation
  };
  for (const Case& c : cases) {
    std::vector<char32_t> read;
    // NextCharacter moves at past what it read, by at least one byte even on bad input; the loop
    // has no other step and relies on that to end.
    for (std::size_t at = 0; at < c.text.size();) read.push_back(NextCharacter(c.text, at));
    EXPECT_EQ(read, c.characters) << c.text;
  }
}

TEST(FontFace, ATextIsAsWideAsItsCharactersWithoutKerningOrLigatures) {
  FontFace& face = Face(false, 13);
  // Pairs such as AV and To are commonly kerned and fi is commonly a ligature, so shaping of any
  // kind would make the width differ from the plain sum.
  for (std::string text : {"AV", "fi", "To", "12:34:56"}) {
    int sum = 0;
    for (std::size_t at = 0; at < text.size();) sum += face.Advance(NextCharacter(text, at));
    EXPECT_EQ(face.Width(text), sum) << text;
  }
  EXPECT_GT(face.Width("m"), face.Width("i"));
  EXPECT_EQ(face.Width(""), 0);
  EXPECT_GT(face.Width("\xFF"), 0) << "a bad byte is measured as a replacement";
}

TEST(FontFace, FacesAreKeptPerFamiliesWeightAndSize) {
  // Addresses are compared: an equal request must give the very same object, while another weight
  // or size must give a different one.
  EXPECT_EQ(&Face(false, 13), &Face(false, 13));
  EXPECT_NE(&Face(false, 13), &Face(true, 13));
  EXPECT_NE(&Face(false, 13), &Face(false, 26));
  EXPECT_GT(Face(false, 26).height(), Face(false, 13).height());
  EXPECT_GT(Face(false, 13).ascent(), Face(false, 13).descent());
}

TEST(FontFace, TextIsDrawnInItsColourFromTheBaselineWithinTheClip) {
  FontFace& face = Face(true, 20);
  Image image(120, 40);
  image.Fill(ScreenRect{0, 0, 120, 40}, kWhite);
  // Ten bold letters at 20 pixels run well past x 60, so without the clip the right half would be
  // inked and the count of such pixels would not be 0.
  image.ClipTo(ScreenRect{0, 0, 60, 40});
  int baseline = 30;
  face.Draw(image, "HHHHHHHHHH", 2, baseline, kNavy);
  int inked = 0, right = 0, below = 0;
  bool fullColour = false;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      uint32_t pixel = image.At(x, y);
      if (pixel == kWhite) continue;
      ++inked;
      // Smoothed edges give blends of navy and white, so it is enough that some pixel has the pure
      // colour.
      fullColour = fullColour || pixel == kNavy;
      right += x >= 60;
      below += y >= baseline;
    }
  }
  EXPECT_GT(inked, 50);
  EXPECT_TRUE(fullColour) << "a stem covers whole pixels in the colour";
  EXPECT_EQ(right, 0) << "nothing beyond the clip";
  EXPECT_EQ(below, 0) << "H stands on the baseline";

  // A text many times the image's width, starting left of it, shows where it crosses it.
  Image narrow(30, 40);
  narrow.Fill(ScreenRect{0, 0, 30, 40}, kWhite);
  // Starting at -40000, the 5000 letters reach the image if each advances by more than 8 pixels.
  // Most of them lie outside on either side, and only those that cross the 30 columns may leave
  // ink.
  face.Draw(narrow, std::string(5000, 'H'), -40000, baseline, kNavy);
  int crossing = 0;
  // Row 25 lies 5 pixels above the baseline, where it cuts through the letters' stems.
  for (int x = 0; x < 30; ++x) crossing += narrow.At(x, baseline - 5) != kWhite;
  EXPECT_GT(crossing, 5);
}

TEST(FontFace, ATextLooksAsItsGlyphsDrawnOneAfterTheOther) {
  FontFace& face = Face(true, 10);
  // Draws the same text either in one call or one character at a time, moving x by each advance,
  // and returns all pixels. Equal results mean that a glyph's look does not depend on its
  // neighbours or on its place in the text.
  auto drawn = [&face](bool whole) {
    Image image(80, 20);
    image.Fill(ScreenRect{0, 0, 80, 20}, kWhite);
    std::string text = "1 2 : 3 0";
    if (whole) {
      face.Draw(image, text, 3, 14, kNavy);
    } else {
      int x = 3;
      for (char c : text) {
        face.Draw(image, std::string(1, c), x, 14, kNavy);
        // The text is plain ASCII, so each byte is also its character's code and can be passed to
        // Advance directly.
        x += face.Advance(static_cast<unsigned char>(c));
      }
    }
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 80; ++x) pixels.push_back(image.At(x, y));
    }
    return pixels;
  };
  EXPECT_EQ(drawn(true), drawn(false));
}

}  // namespace
