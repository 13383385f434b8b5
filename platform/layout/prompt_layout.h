// Where the one-line prompt's parts go, in pixels at the desktop's scale, for every backend: the
// prompt's text, the field below it, OK and Cancel at the bottom right.
#pragma once

#include "platform/layout/pixel_rect.h"

namespace platform::layout {

struct PromptLayout {
  int width = 0, height = 0;
  int textSize = 0;  // the font's size in pixels
  PixelRect prompt, field, ok, cancel;
  const char* okLabel = "OK";
  const char* cancelLabel = "Cancel";
};

PromptLayout LayOutPrompt(int scale);

}  // namespace platform::layout
