/*
 * Turns a logical font, or the system font when none is given, into a family list, a bold flag and
 * a pixel size. A positive height passes through as a line height, while zero or a negative one
 * becomes an em.
 */
#include "platform/font_request.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr std::size_t kFaceChars = 80;
constexpr int kBoldWeight = 600;

// In 64-bit arithmetic: a height from a settings file may be any int, INT_MIN included.
int EmForCharacterHeight(long long height) {
  // 12 gives 63 / 6 = 10 and 13 gives 68 / 6 = 11.
  long long em = (5 * height + 3) / 6;  // rounded to the nearest pixel
  return static_cast<int>(std::clamp(em, 1LL, static_cast<long long>(kLargestFontPixels)));
}

}  // namespace

std::string PlainFace(const std::string& face) {
  std::string plain;
  for (char c : face) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == ',' || c == '-' || c == ':') continue;
    plain += c;
  }
  return plain.substr(0, kFaceChars);
}

FontRequest RequestFont(const Font* font) {
  const Font system{-kSystemFontHeight, FW_BOLD, 0, "sans"};
  const Font& asked = font ? *font : system;
  FontRequest request;
  std::string face = PlainFace(asked.face);
  request.families = face.empty() ? kFallbackFamilies : face + "," + kFallbackFamilies;
  request.bold = asked.weight >= kBoldWeight;
  if (asked.height > 0) {
    request.line = true;
    request.pixels = std::min(asked.height, kLargestFontPixels);
  } else {
    // Widened before the sign is changed, because -INT_MIN does not fit an int.
    request.pixels = EmForCharacterHeight(
        asked.height == 0 ? kSystemFontHeight : -static_cast<long long>(asked.height));
  }
  return request;
}

int EmFillingLine(int line, int measured) {
  if (measured <= 0) return line;
  // A face measuring 24 at an em of 20 gets 400 / 24, rounded to 17.
  return std::clamp(static_cast<int>(std::lround(double(line) * line / measured)), 1, line);
}

}  // namespace platform
