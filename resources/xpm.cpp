/*
 * Turns the lines of an XPM image into a bitmap of 0xRRGGBB pixels. ReadXpm clears the picture and
 * calls Read, which checks the header, parses the colour lines into a table of ColorKey and then
 * looks up the key of each pixel in that table. The first line that does not parse ends the read,
 * and ReadXpm clears the picture again, so a caller never sees a half-filled one.
 */
#include "resources/xpm.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace resources {

namespace {

constexpr int kMaxSide = 1024;
constexpr int kMaxCharsPerPixel = 4;
constexpr int kMaxColors = 4096;

struct ColorKey {
  std::string key;
  uint32_t rgb;
};

// Only text is lowered, so word must be given in lower case. A text that ends early differs at its
// terminator and is read no further. "None" matches "none", "nonesuch" does not.
bool SameWord(const char* text, const char* word) {
  for (; *word; ++text, ++word) {
    if (std::tolower(static_cast<unsigned char>(*text)) != *word) return false;
  }
  return *text == '\0' || std::isspace(static_cast<unsigned char>(*text));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool ParseRgb(const char* text, uint32_t& rgb) {
  if (SameWord(text, "none")) {
    rgb = kNoneColor;
    return true;
  }
  if (text[0] != '#') return false;
  uint32_t value = 0;
  // A terminator is no hex digit, so a short text ends the loop and text[7] is read only after six
  // digits.
  for (int i = 1; i <= 6; ++i) {
    int digit = HexDigit(text[i]);
    if (digit < 0) return false;
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  rgb = value;
  return text[7] == '\0' || std::isspace(static_cast<unsigned char>(text[7]));
}

// "<key> c <colour>": the key is the first cpp characters, then the visual colour.
bool ParseColor(const char* line, int cpp, ColorKey& color) {
  // The key is cut by length, not at white space, since a space may be part of a key.
  if (static_cast<int>(strnlen(line, cpp)) < cpp) return false;
  color.key.assign(line, static_cast<std::size_t>(cpp));
  const char* rest = line + cpp;
  while (std::isspace(static_cast<unsigned char>(*rest))) ++rest;
  if (*rest != 'c' || !std::isspace(static_cast<unsigned char>(rest[1]))) return false;
  rest += 1;
  while (std::isspace(static_cast<unsigned char>(*rest))) ++rest;
  return ParseRgb(rest, color.rgb);
}

const ColorKey* FindKey(const std::vector<ColorKey>& colors, const char* at, int cpp) {
  for (const ColorKey& color : colors) {
    // The pixel's key is not terminated, as the next pixel follows it, so exactly cpp characters
    // are compared. Of two colours with the same key the first one wins.
    if (color.key.compare(0, std::string::npos, at, static_cast<std::size_t>(cpp)) == 0) {
      return &color;
    }
  }
  return nullptr;
}

bool Read(const char* const* lines, std::size_t count, platform::Bitmap& picture) {
  if (!lines || count == 0 || !lines[0]) return false;
  int width = 0, height = 0, ncolors = 0, cpp = 0;
  if (std::sscanf(lines[0], "%d %d %d %d", &width, &height, &ncolors, &cpp) != 4) return false;
  if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) return false;
  if (ncolors < 1 || ncolors > kMaxColors || cpp < 1 || cpp > kMaxCharsPerPixel) return false;
  // The limits above keep this sum at 1 + 4096 + 1024 = 5121 or less. Lines beyond it are ignored.
  if (count < 1 + static_cast<std::size_t>(ncolors) + static_cast<std::size_t>(height)) {
    return false;
  }
  std::vector<ColorKey> colors(static_cast<std::size_t>(ncolors));
  for (int i = 0; i < ncolors; ++i) {
    const char* line = lines[1 + i];
    if (!line || !ParseColor(line, cpp, colors[static_cast<std::size_t>(i)])) return false;
  }
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::size_t rowChars = static_cast<std::size_t>(width) * static_cast<std::size_t>(cpp);
  for (int y = 0; y < height; ++y) {
    const char* row = lines[1 + ncolors + y];
    // A row may be longer than needed but not shorter, or the lookups would run past its end. With
    // width 16 and cpp 2 it needs 32 characters, and pixel 3 starts at character 6.
    if (!row || strnlen(row, rowChars) < rowChars) return false;
    for (int x = 0; x < width; ++x) {
      const ColorKey* color = FindKey(colors, row + static_cast<std::size_t>(x) * cpp, cpp);
      if (!color) return false;
      picture.pixels[static_cast<std::size_t>(y) * width + x] = color->rgb;
    }
  }
  return true;
}

}  // namespace

bool ReadXpm(const char* const* lines, std::size_t count, platform::Bitmap& picture) {
  picture = platform::Bitmap{};
  if (Read(lines, count, picture)) return true;
  picture = platform::Bitmap{};
  return false;
}

}  // namespace resources
