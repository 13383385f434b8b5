/*
 * Shows a question in a modal FLTK window and runs an event loop of its own until it is answered.
 * The callbacks of the buttons and of the window write into one Answering record on the stack of
 * AskInBox, and the loop watches its done flag. The text is measured first because the box's size,
 * its place and the button row all follow from its height. The message property and the keyboard
 * focus need an X window, so they come after show().
 */
#include "taskman/question_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>

#include "taskman/window_list.h"

namespace tasklist {

namespace {

constexpr int kMargin = 14, kTextWidth = 360, kTextSize = 14;
constexpr int kButtonWidth = 100, kButtonHeight = 26, kGap = 10;

// Text drawn with FLTK's symbol parsing off: window titles often hold '@' (user@host).
class LiteralText : public Fl_Widget {
 public:
  LiteralText(int x, int y, int w, int h, const std::string& text)
      : Fl_Widget(x, y, w, h), text_(text) {}
  void draw() override {
    fl_font(FL_HELVETICA, kTextSize);
    fl_color(FL_FOREGROUND_COLOR);
    // The closing 0 matches the one given to fl_measure: with different symbol settings the text
    // could need another height than was measured.
    fl_draw(text_.c_str(), x(), y(), w(), h(), FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP,
            nullptr, 0);
  }

 private:
  std::string text_;
};

// Reached by pointer from the callbacks, so it has to outlive the box's event loop.
struct Answering {
  int escapeAnswer = 0;
  int answer = 0;
  bool done = false;
};

void Answer(Answering& state, int answer) {
  state.answer = answer;
  state.done = true;
}

// The box's top left: its middle over the middle of the place, the box kept on that screen.
std::pair<int, int> Centred(const Rect& over, int width, int height) {
  int middleX = over.x + over.width / 2, middleY = over.y + over.height / 2;
  int sx = 0, sy = 0, sw = 0, sh = 0;
  Fl::screen_work_area(sx, sy, sw, sh, middleX, middleY);
  // std::clamp needs a low bound that is not above the high one; the inner max sees to that when
  // the box is wider than the screen, which then starts at the left edge. With an area from 0 to
  // 1024, a width of 388 and a middle at 100, 100 - 194 gives -94 and the box goes to 0.
  int x = std::clamp(middleX - width / 2, sx, std::max(sx, sx + sw - width));
  int y = std::clamp(middleY - height / 2, sy, std::max(sy, sy + sh - height));
  return {x, y};
}

void Publish(Fl_Window& box, const std::string& text) {
  Display* display = fl_display;
  XChangeProperty(display, fl_xid(&box), XInternAtom(display, "_PELLAGO_MESSAGE", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int>(text.size()));
  XFlush(display);
}

// To the window that had it, when it is still shown.
void GiveFocusBack(Window window) {
  XWindowAttributes attributes;
  if (window == None || window == PointerRoot) return;
  if (!XGetWindowAttributes(fl_display, window, &attributes)) return;
  // X refuses the focus to a window that is not viewable with a BadMatch error.
  if (attributes.map_state == IsViewable) {
    XSetInputFocus(fl_display, window, RevertToPointerRoot, CurrentTime);
  }
}

}  // namespace

int AskInBox(const BoxQuestion& question, const Rect& over) {
  fl_font(FL_HELVETICA, kTextSize);
  int textW = kTextWidth, textH = 0;
  // Measures with the font set above: textW goes in as the wrapping width and comes back as the
  // width used, so it is set again to keep short texts from narrowing the box.
  fl_measure(question.text.c_str(), textW, textH, 0);
  textW = kTextWidth;
  int buttons = static_cast<int>(question.choices.size());
  int width = std::max(textW, buttons * (kButtonWidth + kGap) - kGap) + 2 * kMargin;
  int buttonsY = kMargin + textH + kMargin;
  int height = buttonsY + kButtonHeight + kMargin;
  auto [x, y] = Centred(over, width, height);

  Fl_Window box(x, y, width, height, "Task List");
  // The box is the current FLTK group until end(), so the widgets made here become its children
  // and are deleted with it.
  new LiteralText(kMargin, kMargin, textW, textH, question.text);
  Answering state{question.escapeAnswer};
  Fl_Button* pressedByEnter = nullptr;
  // The row ends at the right margin: two buttons take 210, so in a box 388 wide they start at 164
  // and 274, and the last ends at 374.
  int buttonX = width - kMargin - (buttons * (kButtonWidth + kGap) - kGap);
  for (const BoxChoice& choice : question.choices) {
    bool isDefault = choice.answer == question.defaultAnswer;
    Fl_Button* button = isDefault
                            ? new Fl_Return_Button(buttonX, buttonsY, kButtonWidth, kButtonHeight)
                            : new Fl_Button(buttonX, buttonsY, kButtonWidth, kButtonHeight);
    button->label(choice.label);
    button->callback([](Fl_Widget* pressed, void* answer) {
      auto* answering = static_cast<Answering*>(pressed->window()->user_data());
      Answer(*answering, static_cast<int>(reinterpret_cast<intptr_t>(answer)));
    });
    // The answer itself travels in the pointer, so there is nothing to free.
    button->user_data(reinterpret_cast<void*>(static_cast<intptr_t>(choice.answer)));
    if (isDefault) pressedByEnter = button;
    buttonX += kButtonWidth + kGap;
  }
  box.end();
  box.user_data(&state);
  box.callback([](Fl_Widget* window, void* data) {
    auto* answering = static_cast<Answering*>(data);
    Answer(*answering, answering->escapeAnswer);
  });
  box.set_modal();
  box.size_range(width, height, width, height);
  box.show();
  Publish(box, question.text);
  // A window manager gives a new window the keyboard, and back when it goes; without one the
  // box takes it, or the keys would go wherever the pointer is, and then gives it back.
  bool ownFocus = !WindowManagerRunning(fl_display);
  Window before = None;
  if (ownFocus) {
    int revert = 0;
    XGetInputFocus(fl_display, &before, &revert);
    // The focus can only be set on a mapped window, hence the wait.
    box.wait_for_expose();
    XSetInputFocus(fl_display, fl_xid(&box), RevertToPointerRoot, CurrentTime);
  }
  if (pressedByEnter) pressedByEnter->take_focus();
  while (!state.done && box.shown()) Fl::wait();
  box.hide();
  if (ownFocus) GiveFocusBack(before);
  // The box can also go without a callback having run, which counts as Escape.
  return state.done ? state.answer : question.escapeAnswer;
}

}  // namespace tasklist
