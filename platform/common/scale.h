// The whole factor by which a desktop draws the program's windows on a high-density screen. The
// logic keeps its own pixels (the 18-pixel bar); the desktop multiplies sizes, drawing, fonts
// and mouse positions by the factor, and bitmaps are doubled pixel by pixel.
#pragma once

#include <optional>

#include "platform/objects.h"
#include "platform/types.h"

namespace platform {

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

// PELLAGO_SCALE as read from the environment; a value that is set but not valid is named in
// one line on stderr, with what decides instead.
std::optional<int> ScaleSettingFromEnvironment(const char* otherwise);

// The factor in use: 1 until SetDisplayScale.
int DisplayScale();
void SetDisplayScale(int scale);

// A measure of the desktop's own windows (boxes, prompts) in pixels at the factor in use.
inline int Scaled(int pixels) {
  return pixels * DisplayScale();
}

// The font the logic asks for, `scale` times its size; no font is the system font.
Font ScaledFont(const Font* font, int scale);

// A rectangle in the logic's pixels, in the window's.
RECT ScaledRect(const RECT& rect, int scale);

}  // namespace platform
