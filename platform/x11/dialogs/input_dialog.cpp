#include "platform/x11/dialogs/input_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/x.H>

#include <algorithm>

#include "platform/common/host_text.h"
#include "platform/x11/dialogs/control_widgets.h"
#include "platform/x11/dialogs/dialog_window.h"
#include "platform/x11/scale.h"
#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

constexpr int kWidth = 360;
constexpr int kMargin = 12;
constexpr int kButtonWidth = 88;
constexpr int kRowHeight = 26;
constexpr int kPromptHeight = 20;
constexpr int kTextSize = 14;

struct PromptState {
  bool ok = false;
  bool done = false;
};

void Finish(Fl_Widget* widget, bool ok) {
  Fl_Window* window = widget->as_window() ? widget->as_window() : widget->window();
  auto* state = static_cast<PromptState*>(window->user_data());
  state->ok = ok;
  state->done = true;
}

}  // namespace

bool RunInputPrompt(InputRequest& request) {
  std::size_t room = static_cast<std::size_t>(std::max(0, request.maxChars));
  int width = Scaled(kWidth), margin = Scaled(kMargin), row = Scaled(kRowHeight);
  int promptH = Scaled(kPromptHeight), buttonW = Scaled(kButtonWidth);
  int height = margin + promptH + Scaled(4) + row + margin + row + margin;
  TopLevelBuild build;
  DialogWindow dialog(width, height);
  std::string title = ToUtf8(request.caption);
  dialog.copy_label(title.c_str());

  auto* prompt = new Fl_Box(margin, margin, width - 2 * margin, promptH);
  std::string promptText = LiteralLabel(ToUtf8(request.prompt));
  prompt->copy_label(promptText.c_str());
  prompt->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  prompt->labelsize(Scaled(kTextSize));

  int fieldY = margin + promptH + Scaled(4);
  auto* field = new OneLineInput(margin, fieldY, width - 2 * margin, row);
  field->textsize(Scaled(kTextSize));
  field->maximum_size(static_cast<int>(room));
  field->value(CutToBytes(ToUtf8(request.text), room).c_str());
  field->position(field->size(), 0);  // all of it selected, typing replaces it

  int buttonsY = fieldY + row + margin;
  int cancelX = width - margin - buttonW;
  auto* ok = new Fl_Return_Button(cancelX - Scaled(8) - buttonW, buttonsY, buttonW, row, "OK");
  auto* cancel = new Fl_Button(cancelX, buttonsY, buttonW, row, "Cancel");
  ok->labelsize(Scaled(kTextSize));
  cancel->labelsize(Scaled(kTextSize));
  ok->color(DialogFace());
  cancel->color(DialogFace());
  ok->callback([](Fl_Widget* button, void*) { Finish(button, true); });
  cancel->callback([](Fl_Widget* button, void*) { Finish(button, false); });
  dialog.end();

  PromptState state;
  dialog.user_data(&state);
  dialog.callback([](Fl_Widget* window, void*) { Finish(window, false); });
  PrepareDialog(dialog, request.owner);
  dialog.show();
  // The prompt is on the window too, for programs that check which prompt came up.
  SetUtf8Property(fl_xid(&dialog), XAtom("_PELLAGO_PROMPT"), ToUtf8(request.prompt));
  field->take_focus();
  RunModal(dialog, state.done);
  if (state.ok) request.text = CutToBytes(field->value(), room);
  dialog.hide();
  return state.ok;
}

}  // namespace platform::x11
