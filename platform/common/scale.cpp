/*
 * Reads the scale factor from a user setting or from the desktop's dpi text, and keeps the factor
 * in use between 1 and kLargestScale. A valid setting wins over the dpi. The font and rectangle
 * helpers multiply by the factor they are handed, not by the stored one.
 */
#include "platform/common/scale.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/font_request.h"

namespace platform {

namespace {

int inUse = 1;

}  // namespace

std::optional<int> ParseScaleSetting(const char* text) {
  // strtol would skip leading blanks and take a sign, so the first character must already be a
  // digit.
  if (!text || *text < '0' || *text > '9') return std::nullopt;
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || value < 1 || value > kLargestScale) return std::nullopt;
  return static_cast<int>(value);
}

int ScaleForDpi(const char* xftDpi) {
  if (!xftDpi || !*xftDpi) return 1;
  char* end = nullptr;
  double dpi = std::strtod(xftDpi, &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  // Text of blanks alone moves end past the start without a number; dpi is then 0 and is refused
  // here.
  if (end == xftDpi || *end != '\0' || !std::isfinite(dpi) || dpi <= 0) return 1;
  // For example, 120 dpi is 1.25 and gives 1, while 144 dpi is 1.5 and gives 2.
  double factor = std::round(dpi / 96.0);
  // Clamped while still a double, since a huge dpi would not fit the int.
  return static_cast<int>(std::clamp(factor, 1.0, static_cast<double>(kLargestScale)));
}

int ChooseScale(const char* setting, const char* xftDpi) {
  if (std::optional<int> chosen = ParseScaleSetting(setting)) return *chosen;
  return ScaleForDpi(xftDpi);
}

std::optional<int> ScaleSettingFromEnvironment(const char* otherwise) {
  const char* setting = std::getenv("PELLAGO_SCALE");
  std::optional<int> chosen = ParseScaleSetting(setting);
  if (setting && *setting && !chosen) {
    std::fprintf(stderr, "pellago: PELLAGO_SCALE=%.20s is not a whole number from 1 to %d; %s\n",
                 setting, kLargestScale, otherwise);
  }
  return chosen;
}

int DisplayScale() {
  return inUse;
}

void SetDisplayScale(int scale) {
  inUse = std::clamp(scale, 1, kLargestScale);
}

Font ScaledFont(const Font* font, int scale) {
  Font scaled = font ? *font : Font{0, FW_BOLD, 0, "sans"};
  // A height of 0 would stay 0 however it is multiplied, so the default size is put in first.
  if (scaled.height == 0) scaled.height = -kSystemFontHeight;
  scaled.height *= scale;
  return scaled;
}

RECT ScaledRect(const RECT& rect, int scale) {
  auto times = [scale](int16_t value) { return static_cast<int16_t>(value * scale); };
  return RECT{times(rect.left), times(rect.top), times(rect.right), times(rect.bottom)};
}

}  // namespace platform
