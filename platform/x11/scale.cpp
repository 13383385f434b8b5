#include "platform/x11/scale.h"

#include <FL/Enumerations.H>
#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

int inUse = 1;

}  // namespace

std::optional<int> ParseScaleSetting(const char* text) {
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
  if (end == xftDpi || *end != '\0' || !std::isfinite(dpi) || dpi <= 0) return 1;
  double factor = std::round(dpi / 96.0);
  return static_cast<int>(std::clamp(factor, 1.0, static_cast<double>(kLargestScale)));
}

int ChooseScale(const char* setting, const char* xftDpi) {
  if (std::optional<int> chosen = ParseScaleSetting(setting)) return *chosen;
  return ScaleForDpi(xftDpi);
}

int DisplayScale() {
  return inUse;
}

void SetDisplayScale(int scale) {
  inUse = std::clamp(scale, 1, kLargestScale);
}

void UseDisplayScale() {
  const char* setting = std::getenv("PELLAGO_SCALE");
  if (setting && *setting && !ParseScaleSetting(setting)) {
    std::fprintf(stderr,
                 "pellago: PELLAGO_SCALE=%.20s is not a whole number from 1 to %d; the "
                 "display's Xft.dpi decides\n",
                 setting, kLargestScale);
  }
  // Xlib reads the resource from the RESOURCE_MANAGER property the desktop set on the root.
  SetDisplayScale(ChooseScale(setting, XGetDefault(XDisplay(), "Xft", "dpi")));
  // FLTK's own widgets without a size of their own (the items of popup menus) follow.
  static const Fl_Fontsize unscaled = FL_NORMAL_SIZE;
  FL_NORMAL_SIZE = unscaled * inUse;
}

}  // namespace platform::x11
