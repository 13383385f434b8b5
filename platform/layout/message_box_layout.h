// What a message box holds and where it goes, for every backend: the buttons of its MB_ style,
// what Escape answers, the text with one kind of line end, and the places of the icon, the text
// and the buttons in pixels at the desktop's scale. The backend measures the text in its font.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/layout/pixel_rect.h"
#include "platform/types.h"

namespace platform::layout {

struct BoxButton {
  const char* label;  // with its mnemonic
  int answer;
};

struct BoxKind {
  std::vector<BoxButton> buttons;  // left to right
  int escapeAnswer = 0;            // 0: Escape does nothing
  std::size_t defaultButton = 0;   // the one pressed by Enter, which has the focus at first
};

// The buttons of an MB_OK, MB_OKCANCEL or MB_YESNO style (anything else is MB_OK).
BoxKind KindOf(UINT style);
// The box that waits for something to finish: Cancel only.
BoxKind WaitingKind();
// What a box closed without a choice answers: Escape's answer, or else the first button's.
int UnansweredAnswer(const BoxKind& kind);

// The text with every line end ("\r\n", "\r", "\n") as '\n'.
std::string BoxText(const std::string& text);

// The size of the box's text in pixels of the box's font, wrapped at most at wrapWidth.
struct TextExtent {
  int w = 0, h = 0;
};
using MeasureWrapped = std::function<TextExtent(int wrapWidth)>;

// The box's font size in pixels at the scale.
int BoxTextSize(int scale);

struct BoxLayout {
  int width = 0, height = 0;
  PixelRect icon;  // empty without an icon
  PixelRect text;
  std::vector<PixelRect> buttons;  // in the kind's order
};

// Lays the box out: the icon at the top left, the text beside it, as wide as measured (wrapped at
// a width of its own) and cut at what the screen's height leaves, the buttons in a centred row
// below both. screenHeight is the height of the screen the box opens on.
BoxLayout LayOutBox(const BoxKind& kind, bool hasIcon, int scale, const MeasureWrapped& measure,
                    int screenHeight);

}  // namespace platform::layout
