/*
 * Builds a one-line prompt, runs it modally and hands back the typed text. Both buttons and the
 * window's close callback end in Finish, which records the outcome in a PromptState on
 * RunInputPrompt's stack, found through the window's user_data. RunModal waits on the done flag in
 * it, and request.text changes only on OK.
 */
#include "platform/x11/dialogs/input_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/x.H>

#include <algorithm>

#include "platform/common/host_text.h"
#include "platform/layout/prompt_layout.h"
#include "platform/x11/dialogs/control_widgets.h"
#include "platform/x11/dialogs/dialog_window.h"
#include "platform/x11/scale.h"
#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

struct PromptState {
  bool ok = false;
  bool done = false;
};

void Finish(Fl_Widget* widget, bool ok) {
  // The sender is the window itself on close, otherwise a button inside it. A top-level window has
  // no parent, so window() would give null for it.
  Fl_Window* window = widget->as_window() ? widget->as_window() : widget->window();
  auto* state = static_cast<PromptState*>(window->user_data());
  state->ok = ok;
  state->done = true;
}

}  // namespace

bool RunInputPrompt(InputRequest& request) {
  // A negative limit counts as 0 here; cast directly, it would wrap to a huge size.
  std::size_t room = static_cast<std::size_t>(std::max(0, request.maxChars));
  layout::PromptLayout at = layout::LayOutPrompt(DisplayScale());
  TopLevelBuild build;
  DialogWindow dialog(at.width, at.height);
  std::string title = ToUtf8(request.caption);
  dialog.copy_label(title.c_str());

  // Widgets created from here to dialog.end() become children of the dialog, which deletes them
  // with itself.
  auto* prompt = new Fl_Box(at.prompt.x, at.prompt.y, at.prompt.w, at.prompt.h);
  std::string promptText = LiteralLabel(ToUtf8(request.prompt));
  prompt->copy_label(promptText.c_str());
  prompt->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  prompt->labelsize(at.textSize);

  auto* field = new OneLineInput(at.field.x, at.field.y, at.field.w, at.field.h);
  field->textsize(at.textSize);
  field->maximum_size(static_cast<int>(room));
  field->value(CutToBytes(ToUtf8(request.text), room).c_str());
  field->position(field->size(), 0);  // all of it selected, typing replaces it

  auto* ok = new Fl_Return_Button(at.ok.x, at.ok.y, at.ok.w, at.ok.h, at.okLabel);
  auto* cancel = new Fl_Button(at.cancel.x, at.cancel.y, at.cancel.w, at.cancel.h, at.cancelLabel);
  ok->labelsize(at.textSize);
  cancel->labelsize(at.textSize);
  ok->color(DialogFace());
  cancel->color(DialogFace());
  ok->callback([](Fl_Widget* button, void*) { Finish(button, true); });
  cancel->callback([](Fl_Widget* button, void*) { Finish(button, false); });
  dialog.end();

  PromptState state;
  dialog.user_data(&state);
  dialog.callback([](Fl_Widget* window, void*) { Finish(window, false); });
  PrepareDialog(dialog, request.owner);
  // Shown here and not left to RunModal, because the property below needs an existing X window.
  dialog.show();
  // The prompt is on the window too, for programs that check which prompt came up.
  SetUtf8Property(fl_xid(&dialog), XAtom("_PELLAGO_PROMPT"), ToUtf8(request.prompt));
  field->take_focus();
  RunModal(dialog, state.done);
  // Cut again because room counts bytes, while a character can take several in UTF-8: three
  // two-byte letters are 6 bytes and do not fit a room of 5.
  if (state.ok) request.text = CutToBytes(field->value(), room);
  dialog.hide();
  return state.ok;
}

}  // namespace platform::x11
