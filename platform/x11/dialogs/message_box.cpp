/*
 * Shows a text with an optional icon and buttons and returns the answer chosen. RunMessageBox and
 * RunWaitingBox both go through RunBox, which measures the text, builds the widgets and runs the
 * modal loop on a BoxState on its own stack. The button and close callbacks, and the Poll timer of
 * a waiting box, write to that state. An answer of 0 means none was given: RunMessageBox replaces
 * it, RunWaitingBox passes it on.
 */
#include "platform/x11/dialogs/message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <vector>

#include "platform/common/host_text.h"
#include "platform/layout/message_box_layout.h"
#include "platform/x11/dialogs/dialog_window.h"
#include "platform/x11/scale.h"
#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

using layout::BoxKind;
using layout::BoxLayout;

// Text drawn as it is: no '@' symbols, no '&' underlines.
class BoxTextWidget : public Fl_Widget {
 public:
  BoxTextWidget(int x, int y, int w, int h, std::string text)
      : Fl_Widget(x, y, w, h), text_(std::move(text)) {}
  void draw() override {
    // The same font and size as in LayOut; with another one the text would wrap differently from
    // the rectangle measured for it.
    fl_font(FL_HELVETICA, layout::BoxTextSize(DisplayScale()));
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
  BoxIconWidget(const layout::PixelRect& at, UINT icon)
      : Fl_Widget(at.x, at.y, at.w, at.h), icon_(icon) {}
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
      // Any other icon value gets the "i" sign. A value of 0 does not come here, since RunBox then
      // creates no icon widget.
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
    // A line style stays in force for whatever is drawn next, so the default is put back.
    fl_line_style(0);
  }
  void DrawWarning() {
    fl_color(FL_YELLOW);
    // At 32 by 32 pixels from the origin the corners are (16, 1), (31, 30) and (0, 30). The black
    // outline below runs through the same points.
    fl_polygon(x() + w() / 2, y() + 1, x() + w() - 1, y() + h() - 2, x(), y() + h() - 2);
    fl_color(FL_BLACK);
    fl_loop(x() + w() / 2, y() + 1, x() + w() - 1, y() + h() - 2, x(), y() + h() - 2);
    fl_font(FL_HELVETICA_BOLD, Scaled(20));
    // Centred in the area below the top Scaled(6) pixels, which moves the mark down into the wider
    // part of the triangle.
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

// Setting done ends the loop in RunModal. The answer stays 0 until one is chosen, and an
// escapeAnswer of 0 means that Escape and the close button do nothing.
struct BoxState {
  int answer = 0;
  bool done = false;
  int escapeAnswer = 0;
};

void Answer(BoxState& state, int answer) {
  state.answer = answer;
  state.done = true;
}

BoxLayout LayOut(const BoxKind& kind, UINT icon, const std::string& text) {
  // fl_measure works with the current font, so it has to be set before the layout calls measure.
  fl_font(FL_HELVETICA, layout::BoxTextSize(DisplayScale()));
  auto measure = [&text](int wrapWidth) {
    int w = wrapWidth, h = 0;
    // Takes w as the width to wrap at and overwrites w and h with the size the text really needs.
    // The last argument keeps '@' an ordinary character, as when the text is drawn.
    fl_measure(text.c_str(), w, h, 0);
    return layout::TextExtent{w, h};
  };
  return layout::LayOutBox(kind, icon != 0, DisplayScale(), measure, Fl::h());
}

// The first button is the default one, pressed by Enter.
void AddButtons(const BoxKind& kind, const BoxLayout& layout) {
  for (std::size_t i = 0; i < kind.buttons.size(); ++i) {
    const layout::BoxButton& choice = kind.buttons[i];
    const layout::PixelRect& at = layout.buttons[i];
    int x = at.x, y = at.y, w = at.w, h = at.h;
    Fl_Button* button = i == 0 ? new Fl_Return_Button(x, y, w, h, choice.label)
                               : new Fl_Button(x, y, w, h, choice.label);
    button->color(DialogFace());
    button->labelsize(layout::BoxTextSize(DisplayScale()));
    // The answer travels inside the callback's data pointer as a number, so there is no object to
    // keep alive for it.
    button->callback(
        [](Fl_Widget* pressed, void* answer) {
          auto* state = static_cast<BoxState*>(pressed->window()->user_data());
          Answer(*state, static_cast<int>(reinterpret_cast<intptr_t>(answer)));
        },
        reinterpret_cast<void*>(static_cast<intptr_t>(choice.answer)));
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

// Runs every 100 ms until the box is over. With 250 ms allowed, leftMs goes to 150, 50 and -50, so
// the third call gives up. finished() is asked before the time is checked, so work that completes
// by the last poll still counts. The time is counted in polls, not read from a clock, so late
// timers stretch it.
void Poll(void* data) {
  auto* waiting = static_cast<Waiting*>(data);
  waiting->leftMs -= static_cast<int>(kPollSeconds * 1000);
  if (waiting->finished()) {
    Answer(*waiting->state, IDOK);
  } else if (waiting->leftMs <= 0) {
    waiting->state->done = true;  // no answer: the time ran out
  } else {
    // An FLTK timeout fires once; without this the box would stop polling.
    Fl::repeat_timeout(kPollSeconds, Poll, data);
  }
}

// Shows the box until a button answers it, or, while waiting is given, until it is over.
// Returns the button's answer, or 0 for none.
int RunBox(HWND owner, const std::string& text, const std::string& caption, UINT icon,
           const BoxKind& kind, Waiting* waiting) {
  std::string shown = ToUtf8(layout::BoxText(text));
  // Converted and measured before the box exists, because the layout gives the box its size.
  BoxLayout layout = LayOut(kind, icon, shown);

  TopLevelBuild build;
  DialogWindow box(layout.width, layout.height);
  box.copy_label(ToUtf8(caption).c_str());
  if (icon) new BoxIconWidget(layout.icon, icon);
  new BoxTextWidget(layout.text.x, layout.text.y, layout.text.w, layout.text.h, shown);
  AddButtons(kind, layout);
  box.end();
  BoxState state;
  state.escapeAnswer = kind.escapeAnswer;
  box.user_data(&state);
  // Escape and the close button of the window manager.
  box.callback([](Fl_Widget* window, void*) {
    auto* boxState = static_cast<BoxState*>(window->user_data());
    // This callback replaces FLTK's default one, which would hide the window. A box without an
    // escape answer therefore stays open.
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
  // The box may have been closed by a button with a poll still pending. That poll would write to
  // state and waiting after both have left the stack.
  if (waiting) Fl::remove_timeout(Poll, waiting);
  box.hide();
  return state.answer;
}

}  // namespace

int RunMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT style) {
  BoxKind kind = layout::KindOf(style);
  // Stands in when the display is already lost or the box goes away without an answer.
  int unanswered = layout::UnansweredAnswer(kind);
  if (DisplayLost()) return unanswered;
  int answer = RunBox(owner, text, caption, style & MB_ICONMASK, kind, nullptr);
  return answer ? answer : unanswered;
}

int RunWaitingBox(HWND owner, const std::string& text, const std::string& caption,
                  const std::function<bool()>& finished, int timeoutMs) {
  // Asked once up front, so that a wait that is already over never puts a box on the screen.
  if (finished()) return IDOK;
  if (DisplayLost()) return IDCANCEL;
  Waiting waiting{finished, timeoutMs, nullptr};
  return RunBox(owner, text, caption, 0, layout::WaitingKind(), &waiting);
}

}  // namespace platform::x11
