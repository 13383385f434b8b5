/*
 * Works out a message box's buttons and answers from its style, and the pixel places of its text,
 * icon and buttons. The layout takes a BoxKind, measures the text through the caller's function,
 * and stacks a row of icon and text above a centred row of buttons. The box's size follows from
 * these.
 */
#include "platform/layout/message_box_layout.h"

#include <algorithm>

namespace platform::layout {

namespace {

constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 8;
constexpr int kWidestText = 420;
constexpr int kTextSize = 14;
constexpr int kNarrowest = 200;
constexpr int kScreenLeft = 120;  // the height the frame and the buttons need beside the text

}  // namespace

BoxKind KindOf(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return BoxKind{{{"OK", IDOK}, {"Cancel", IDCANCEL}}, IDCANCEL};
    case MB_YESNO:
      // An escapeAnswer of 0 means that the box has no answer for Escape.
      return BoxKind{{{"&Yes", IDYES}, {"&No", IDNO}}, 0};
    default:
      return BoxKind{{{"OK", IDOK}}, IDOK};
  }
}

BoxKind WaitingKind() {
  return BoxKind{{{"Cancel", IDCANCEL}}, IDCANCEL};
}

// A Yes/No box has no escape answer, so its first button decides and the result is IDYES.
int UnansweredAnswer(const BoxKind& kind) {
  if (kind.escapeAnswer) return kind.escapeAnswer;
  return kind.buttons.empty() ? IDOK : kind.buttons.front().answer;
}

std::string BoxText(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      shown += '\n';
      // Skips the second half of a CR LF pair, so the pair gives one line break, as a lone CR
      // does.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      shown += text[i];
    }
  }
  return shown;
}

int BoxTextSize(int scale) {
  return kTextSize * scale;
}

BoxLayout LayOutBox(const BoxKind& kind, bool hasIcon, int scale, const MeasureWrapped& measure,
                    int screenHeight) {
  BoxLayout layout;
  int margin = kMargin * scale, iconSize = kIconSize * scale, gap = kButtonGap * scale;
  int buttonW = kButtonWidth * scale, buttonH = kButtonHeight * scale;
  TextExtent text = measure(kWidestText * scale);
  layout.text.w = std::max(text.w, 1);
  // A text longer than the screen is cut.
  layout.text.h = std::max(0, std::min(text.h, screenHeight - kScreenLeft * scale));
  layout.text.x = margin + (hasIcon ? iconSize + margin : 0);
  int contentH = std::max(layout.text.h, hasIcon ? iconSize : 0);
  // Centres text that is lower than the icon: at scale 1, a 16-pixel line beside the 32-pixel icon
  // starts at 16 + 8 = 24.
  layout.text.y = margin + (contentH - layout.text.h) / 2;
  if (hasIcon) layout.icon = PixelRect{margin, margin, iconSize, iconSize};
  int count = static_cast<int>(kind.buttons.size());
  // The last button has no gap after it: two at scale 1 take 2 * 96 - 8 = 184 pixels, and with
  // both margins the box needs 216.
  int buttonsW = count * (buttonW + gap) - gap;
  layout.width =
      std::max({layout.text.Right() + margin, buttonsW + 2 * margin, kNarrowest * scale});
  int x = (layout.width - buttonsW) / 2;
  int y = margin + contentH + margin;
  for (int i = 0; i < count; ++i)
    layout.buttons.push_back(PixelRect{x + i * (buttonW + gap), y, buttonW, buttonH});
  layout.height = y + buttonH + margin - 4 * scale;
  return layout;
}

}  // namespace platform::layout
