// The whole factor by which the X11 desktop draws the program's windows on a high-density
// screen. The logic keeps its own pixels (the 18-pixel bar); the desktop multiplies sizes,
// drawing, fonts and mouse positions by the factor, and bitmaps are doubled pixel by pixel.
#pragma once

#include <optional>

namespace platform::x11 {

constexpr int kLargestScale = 8;

// PELLAGO_SCALE as the user wrote it: a whole number from 1 to kLargestScale; anything else
// (empty, "abc", "0", "1.5", "100") is no answer.
std::optional<int> ParseScaleSetting(const char* text);

// The factor for the Xft.dpi resource: dots per inch over 96, rounded to the nearest whole
// number, at least 1 and at most kLargestScale. No resource, or one that is not a positive
// number, gives 1.
int ScaleForDpi(const char* xftDpi);

// PELLAGO_SCALE when it is a valid factor, else the one for Xft.dpi.
int ChooseScale(const char* setting, const char* xftDpi);

// The factor in use: 1 until SetDisplayScale.
int DisplayScale();
void SetDisplayScale(int scale);

// A measure of the desktop's own windows (boxes, prompts) in pixels at the factor in use.
inline int Scaled(int pixels) {
  return pixels * DisplayScale();
}

// Reads PELLAGO_SCALE and the display's Xft.dpi and makes their factor the one in use. A
// PELLAGO_SCALE that is set but not valid is named in one line on stderr. FLTK's default text
// size is scaled too. Needs the display.
void UseDisplayScale();

}  // namespace platform::x11
