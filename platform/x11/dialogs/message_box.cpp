#include "platform/x11/dialogs/message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <vector>

#include "platform/common/host_text.h"
#include "platform/x11/dialogs/dialog_window.h"
#include "platform/x11/scale.h"
#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 8;
constexpr int kWidestText = 420;
constexpr Fl_Fontsize kTextSize = 14;

struct BoxButton {
  const char* label;
  int answer;
};

struct BoxKind {
  std::vector<BoxButton> buttons;
  int escapeAnswer;  // 0: Escape does nothing
};

BoxKind KindOf(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return BoxKind{{{"OK", IDOK}, {"Cancel", IDCANCEL}}, IDCANCEL};
    case MB_YESNO:
      return BoxKind{{{"&Yes", IDYES}, {"&No", IDNO}}, 0};
    default:
      return BoxKind{{{"OK", IDOK}}, IDOK};
  }
}

// The text as the box shows it: one line end, whatever the logic wrote.
std::string BoxText(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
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
    fl_font(FL_HELVETICA, Scaled(kTextSize));
    fl_color(FL_BLACK);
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
  BoxIconWidget(int x, int y, UINT icon)
      : Fl_Widget(x, y, Scaled(kIconSize), Scaled(kIconSize)), icon_(icon) {}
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
    fl_line_style(FL_SOLID | FL_CAP_ROUND, Scaled(4));
    fl_line(x() + Scaled(10), y() + Scaled(10), x() + w() - Scaled(11), y() + h() - Scaled(11));
    fl_line(x() + w() - Scaled(11), y() + Scaled(10), x() + Scaled(10), y() + h() - Scaled(11));
    fl_line_style(0);
  }
  void DrawWarning() {
    fl_color(FL_YELLOW);
    fl_polygon(x() + w() / 2, y() + 1, x() + w() - 1, y() + h() - 2, x(), y() + h() - 2);
    fl_color(FL_BLACK);
    fl_loop(x() + w() / 2, y() + 1, x() + w() - 1, y() + h() - 2, x(), y() + h() - 2);
    fl_font(FL_HELVETICA_BOLD, Scaled(20));
    fl_draw("!", x(), y() + Scaled(6), w(), h() - Scaled(6), FL_ALIGN_CENTER, nullptr, 0);
  }
  void DrawRoundSign(Fl_Color color, const char* sign) {
    fl_color(color);
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(FL_WHITE);
    fl_font(FL_TIMES_BOLD, Scaled(22));
    fl_draw(sign, x(), y(), w(), h(), FL_ALIGN_CENTER, nullptr, 0);
  }

  UINT icon_;
};

struct BoxState {
  int answer = 0;
  bool done = false;
  int escapeAnswer = 0;
};

void Answer(BoxState& state, int answer) {
  state.answer = answer;
  state.done = true;
}

// Where everything of the box goes.
struct BoxLayout {
  int width = 0, height = 0;
  int textX = 0, textY = 0, textW = 0, textH = 0;
  int buttonsX = 0, buttonsY = 0;
};

BoxLayout LayOut(const BoxKind& kind, UINT icon, const std::string& text) {
  BoxLayout layout;
  int margin = Scaled(kMargin), iconSize = Scaled(kIconSize), gap = Scaled(kButtonGap);
  fl_font(FL_HELVETICA, Scaled(kTextSize));
  layout.textW = Scaled(kWidestText);
  fl_measure(text.c_str(), layout.textW, layout.textH, 0);
  layout.textW = std::max(layout.textW, 1);
  // A text longer than the screen is cut.
  layout.textH = std::min(layout.textH, Fl::h() - Scaled(120));
  layout.textX = margin + (icon ? iconSize + margin : 0);
  int contentH = std::max(layout.textH, icon ? iconSize : 0);
  layout.textY = margin + (contentH - layout.textH) / 2;
  int buttonsW = static_cast<int>(kind.buttons.size()) * (Scaled(kButtonWidth) + gap) - gap;
  layout.width =
      std::max({layout.textX + layout.textW + margin, buttonsW + 2 * margin, Scaled(200)});
  layout.buttonsX = (layout.width - buttonsW) / 2;
  layout.buttonsY = margin + contentH + margin;
  layout.height = layout.buttonsY + Scaled(kButtonHeight) + margin - Scaled(4);
  return layout;
}

// The first button is the default one, pressed by Enter.
void AddButtons(const BoxKind& kind, const BoxLayout& layout) {
  int x = layout.buttonsX;
  for (std::size_t i = 0; i < kind.buttons.size(); ++i) {
    const BoxButton& choice = kind.buttons[i];
    int y = layout.buttonsY;
    int w = Scaled(kButtonWidth), h = Scaled(kButtonHeight);
    Fl_Button* button = i == 0 ? new Fl_Return_Button(x, y, w, h, choice.label)
                               : new Fl_Button(x, y, w, h, choice.label);
    button->color(DialogFace());
    button->labelsize(Scaled(kTextSize));
    button->callback(
        [](Fl_Widget* pressed, void* answer) {
          auto* state = static_cast<BoxState*>(pressed->window()->user_data());
          Answer(*state, static_cast<int>(reinterpret_cast<intptr_t>(answer)));
        },
        reinterpret_cast<void*>(static_cast<intptr_t>(choice.answer)));
    x += Scaled(kButtonWidth) + Scaled(kButtonGap);
  }
}

}  // namespace

namespace {

// What a box waits for besides its buttons.
struct Waiting {
  std::function<bool()> finished;
  int leftMs = 0;
  BoxState* state = nullptr;
};

constexpr double kPollSeconds = 0.1;

void Poll(void* data) {
  auto* waiting = static_cast<Waiting*>(data);
  waiting->leftMs -= static_cast<int>(kPollSeconds * 1000);
  if (waiting->finished()) {
    Answer(*waiting->state, IDOK);
  } else if (waiting->leftMs <= 0) {
    waiting->state->done = true;  // no answer: the time ran out
  } else {
    Fl::repeat_timeout(kPollSeconds, Poll, data);
  }
}

// Shows the box until a button answers it, or, while waiting is given, until it is over.
// Returns the button's answer, or 0 for none.
int RunBox(HWND owner, const std::string& text, const std::string& caption, UINT icon,
           const BoxKind& kind, Waiting* waiting) {
  std::string shown = BoxText(text);
  BoxLayout layout = LayOut(kind, icon, shown);

  TopLevelBuild build;
  DialogWindow box(layout.width, layout.height);
  box.copy_label(ToUtf8(caption).c_str());
  if (icon) new BoxIconWidget(Scaled(kMargin), Scaled(kMargin), icon);
  new BoxTextWidget(layout.textX, layout.textY, layout.textW, layout.textH, shown);
  AddButtons(kind, layout);
  box.end();
  BoxState state;
  state.escapeAnswer = kind.escapeAnswer;
  box.user_data(&state);
  // Escape and the close button of the window manager.
  box.callback([](Fl_Widget* window, void*) {
    auto* boxState = static_cast<BoxState*>(window->user_data());
    if (boxState->escapeAnswer) Answer(*boxState, boxState->escapeAnswer);
  });
  PrepareDialog(box, owner);
  box.show();
  // The text is on the box's window too, for programs that check which box came up.
  SetUtf8Property(fl_xid(&box), XAtom("_PELLAGO_MESSAGE"), shown);
  if (waiting) {
    waiting->state = &state;
    Fl::add_timeout(kPollSeconds, Poll, waiting);
  }
  RunModal(box, state.done);
  if (waiting) Fl::remove_timeout(Poll, waiting);
  box.hide();
  return state.answer;
}

}  // namespace

int RunMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT style) {
  BoxKind kind = KindOf(style);
  // What a box closed without a choice answers: Escape's button, or the only one.
  int unanswered = kind.escapeAnswer ? kind.escapeAnswer : kind.buttons.front().answer;
  if (DisplayLost()) return unanswered;
  int answer = RunBox(owner, text, caption, style & MB_ICONMASK, kind, nullptr);
  return answer ? answer : unanswered;
}

int RunWaitingBox(HWND owner, const std::string& text, const std::string& caption,
                  const std::function<bool()>& finished, int timeoutMs) {
  if (finished()) return IDOK;
  if (DisplayLost()) return IDCANCEL;
  Waiting waiting{finished, timeoutMs, nullptr};
  return RunBox(owner, text, caption, 0, BoxKind{{{"Cancel", IDCANCEL}}, IDCANCEL}, &waiting);
}

}  // namespace platform::x11
