/*
 * Stacks the prompt, the field and the button row from the top down, each placed from the bottom
 * of the one above, so the height is known last.
 */
#include "platform/layout/prompt_layout.h"

namespace platform::layout {

namespace {

constexpr int kWidth = 360;
constexpr int kMargin = 12;
constexpr int kButtonWidth = 88;
constexpr int kButtonGap = 8;
constexpr int kRowHeight = 26;
constexpr int kPromptHeight = 20;
constexpr int kPromptGap = 4;
constexpr int kTextSize = 14;

}  // namespace

PromptLayout LayOutPrompt(int scale) {
  PromptLayout layout;
  int margin = kMargin * scale, row = kRowHeight * scale, buttonW = kButtonWidth * scale;
  layout.width = kWidth * scale;
  layout.textSize = kTextSize * scale;
  layout.prompt = PixelRect{margin, margin, layout.width - 2 * margin, kPromptHeight * scale};
  int fieldY = layout.prompt.Bottom() + kPromptGap * scale;
  layout.field = PixelRect{margin, fieldY, layout.width - 2 * margin, row};
  int buttonsY = layout.field.Bottom() + margin;
  layout.cancel = PixelRect{layout.width - margin - buttonW, buttonsY, buttonW, row};
  // OK is placed leftwards from Cancel: at scale 1 Cancel starts at 360 - 12 - 88 = 260 and OK at
  // 260 - 8 - 88 = 164.
  layout.ok = PixelRect{layout.cancel.x - kButtonGap * scale - buttonW, buttonsY, buttonW, row};
  layout.height = buttonsY + row + margin;
  return layout;
}

}  // namespace platform::layout
