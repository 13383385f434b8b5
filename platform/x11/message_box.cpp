/*
 * Builds and runs a modal message box. The style picks the buttons, the answer for Escape and the
 * icon; the text is cleaned and measured, and the box is sized from it. The button and close
 * callbacks write the answer into a BoxState on the stack of RunMessageBox, found through the
 * window's user data, and its done flag is what RunModal is given to watch.
 */
#include "platform/x11/message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <vector>

#include "platform/x11/dialog_window.h"
#include "platform/x11/host_text.h"
#include "platform/x11/x_display.h"

namespace platform::x11 {

namespace {

constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 8;
constexpr int kWidestText = 420;
constexpr Fl_Fontsize kTextSize = 14;

struct ButtonSpec {
  const char* label;
  int answer;
};

struct BoxKind {
  std::vector<ButtonSpec> buttons;
  int escapeAnswer;  // 0: Escape does nothing
};

// The first button listed becomes the return button, so the order here decides what Enter presses.
BoxKind KindOf(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return BoxKind{{{"OK", IDOK}, {"Cancel", IDCANCEL}}, IDCANCEL};
    case MB_YESNO:
      // A yes or no question has no neutral answer, so Escape and the close button leave the box
      // open.
      return BoxKind{{{"&Yes", IDYES}, {"&No", IDNO}}, 0};
    default:
      // MB_OK and types not listed above get a single OK, which Escape gives too.
      return BoxKind{{{"OK", IDOK}}, IDOK};
  }
}

// The text as the box shows it: one line end, whatever the logic wrote.
std::string BoxText(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both "\r\n" and a lone '\r' become one '\n': "a\r\nb\rc" is shown as three lines.
    if (text[i] == '\r') {
      shown += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      shown += text[i];
    }
  }
  return ToUtf8(shown);
}

// Text drawn as it is: no '@' symbols, no '&' underlines.
class BoxTextWidget : public Fl_Widget {
 public:
  BoxTextWidget(int x, int y, int w, int h, std::string text)
      : Fl_Widget(x, y, w, h), text_(std::move(text)) {}
  void draw() override {
    fl_font(FL_HELVETICA, kTextSize);
    fl_color(FL_BLACK);
    // The height may have been capped to the screen, so lines past it must not run over the
    // buttons.
    fl_push_clip(x(), y(), w(), h());
    fl_draw(text_.c_str(), x(), y(), w(), h(),
            FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP, nullptr, 0);
    fl_pop_clip();
  }

 private:
  std::string text_;
};

class BoxIconWidget : public Fl_Widget {
 public:
  BoxIconWidget(int x, int y, UINT icon) : Fl_Widget(x, y, kIconSize, kIconSize), icon_(icon) {}
  void draw() override {
    switch (icon_) {
      case MB_ICONHAND:
        DrawStop();
        break;
      case MB_ICONEXCLAMATION:
        DrawWarning();
        break;
      case MB_ICONQUESTION:
        DrawRoundSign(FL_DARK_BLUE, "?");
        break;
      default:
        DrawRoundSign(FL_DARK_BLUE, "i");
    }
  }

 private:
  void DrawStop() {
    fl_color(FL_RED);
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(FL_WHITE);
    fl_line_style(FL_SOLID | FL_CAP_ROUND, 4);
    // In a 32 pixel icon the strokes run from 10 to 21, which leaves 10 pixels free on both sides.
    fl_line(x() + 10, y() + 10, x() + w() - 11, y() + h() - 11);
    fl_line(x() + w() - 11, y() + 10, x() + 10, y() + h() - 11);
    // The line style is shared drawing state; left at 4 pixels it would thicken what is drawn
    // next.
    fl_line_style(0);
  }
  void DrawWarning() {
    fl_color(FL_YELLOW);
    fl_polygon(x() + w() / 2, y() + 1, x() + w() - 1, y() + h() - 2, x(), y() + h() - 2);
    fl_color(FL_BLACK);
    fl_loop(x() + w() / 2, y() + 1, x() + w() - 1, y() + h() - 2, x(), y() + h() - 2);
    fl_font(FL_HELVETICA_BOLD, 20);
    fl_draw("!", x(), y() + 6, w(), h() - 6, FL_ALIGN_CENTER, nullptr, 0);
  }
  void DrawRoundSign(Fl_Color color, const char* sign) {
    fl_color(color);
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(FL_WHITE);
    fl_font(FL_TIMES_BOLD, 22);
    fl_draw(sign, x(), y(), w(), h(), FL_ALIGN_CENTER, nullptr, 0);
  }

  UINT icon_;
};

// Shared by the callbacks and the modal loop. It has to outlive the loop, as the window holds a
// bare pointer to it.
struct BoxState {
  int answer = 0;
  bool done = false;
  int escapeAnswer = 0;
};

void Answer(BoxState& state, int answer) {
  state.answer = answer;
  state.done = true;
}

}  // namespace

int RunMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT style) {
  BoxKind kind = KindOf(style);
  UINT icon = style & MB_ICONMASK;
  std::string shown = BoxText(text);

  // fl_measure uses the current font, so this must be the font BoxTextWidget draws with, or the
  // lines would wrap differently from the measured size.
  fl_font(FL_HELVETICA, kTextSize);
  // The width goes in as the limit to wrap at and comes back as the width the text really takes.
  int textW = kWidestText, textH = 0;
  fl_measure(shown.c_str(), textW, textH, 0);
  textW = std::max(textW, 1);
  textH = std::min(textH, Fl::h() - 120);  // a text longer than the screen is cut
  // With an icon the text starts at 16 + 32 + 16 = 64, without one at 16.
  int textX = kMargin + (icon ? kIconSize + kMargin : 0);
  int contentH = std::max(textH, icon ? kIconSize : 0);
  // The gap after the last button is taken off: two buttons need 2 * 96 - 8 = 184, and with both
  // margins 216, which is above the least width of 200.
  int buttonsW = static_cast<int>(kind.buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  int width = std::max({textX + textW + kMargin, buttonsW + 2 * kMargin, 200});
  int buttonsY = kMargin + contentH + kMargin;
  int height = buttonsY + kButtonHeight + kMargin - 4;

  TopLevelBuild build;
  DialogWindow box(width, height);
  std::string title = ToUtf8(caption);
  box.copy_label(title.c_str());
  BoxState state;
  state.escapeAnswer = kind.escapeAnswer;
  // Widgets made before box.end() become children of the box, which deletes them with itself.
  if (icon) new BoxIconWidget(kMargin, kMargin, icon);
  // The shorter of text and icon decides nothing here: a text 18 high beside the icon starts (32 -
  // 18) / 2 = 7 below the margin, and a taller text starts at the margin.
  new BoxTextWidget(textX, kMargin + (contentH - textH) / 2, textW, textH, shown);
  int buttonX = (width - buttonsW) / 2;
  for (std::size_t i = 0; i < kind.buttons.size(); ++i) {
    const ButtonSpec& spec = kind.buttons[i];
    Fl_Button* button =
        i == 0 ? new Fl_Return_Button(buttonX, buttonsY, kButtonWidth, kButtonHeight, spec.label)
               : new Fl_Button(buttonX, buttonsY, kButtonWidth, kButtonHeight, spec.label);
    button->color(DialogFace());
    // The answer travels as a number inside the callback's data pointer, so no button needs
    // storage of its own.
    button->callback(
        [](Fl_Widget* pressed, void* data) {
          auto* boxState = static_cast<BoxState*>(pressed->window()->user_data());
          Answer(*boxState, static_cast<int>(reinterpret_cast<intptr_t>(data)));
        },
        reinterpret_cast<void*>(static_cast<intptr_t>(spec.answer)));
    buttonX += kButtonWidth + kButtonGap;
  }
  box.end();
  box.user_data(&state);
  // Escape and the close button of the window manager.
  box.callback([](Fl_Widget* window, void*) {
    auto* boxState = static_cast<BoxState*>(window->user_data());
    // Replacing FLTK's default callback also stops it from hiding the window, so with an escape
    // answer of 0 nothing happens.
    if (boxState->escapeAnswer) Answer(*boxState, boxState->escapeAnswer);
  });
  PrepareDialog(box, owner);
  // The X window exists only after show, and the property below needs its id.
  box.show();
  // The text is on the box's window too, for programs that check which box came up.
  SetUtf8Property(fl_xid(&box), XAtom("_PELLAGO_MESSAGE"), shown);
  RunModal(box, state.done);
  box.hide();
  if (state.answer) return state.answer;
  return kind.escapeAnswer ? kind.escapeAnswer : kind.buttons.front().answer;
}

}  // namespace platform::x11
