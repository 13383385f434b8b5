// The message box and the one-line prompt as forms of the desktop's own controls, laid out by the
// layouts every backend shares (platform/layout/). A backend shows the form in a window, hands it
// the user's keys and pointer, and reads the answer once done.
//
// Message box: Enter presses the focused button, the kind's default one at first; Esc and the
// window's close give the kind's Escape answer (nothing in a Yes/No box). Prompt: the initial text
// selected in the field, at most maxChars bytes; Enter is OK, Esc and the close are Cancel.
#pragma once

#include <string>

#include "platform/backend.h"
#include "platform/controls/form.h"
#include "platform/layout/message_box_layout.h"

namespace platform::controls {

class MessageBoxForm {
 public:
  // screenHeight: the height of the output the box opens on, in the window's pixels.
  MessageBoxForm(const std::string& text, UINT icon, const layout::BoxKind& kind, int scale,
                 int screenHeight);

  Form& form() { return form_; }
  const std::string& text() const { return text_; }
  bool done() const { return done_; }
  // The button's answer, or 0 before one.
  int answer() const { return answer_; }
  void Answer(int answer);
  void Close();

 private:
  std::string text_;  // UTF-8, one kind of line end
  layout::BoxKind kind_;
  layout::BoxLayout layout_;
  Form form_;
  bool done_ = false;
  int answer_ = 0;
};

class PromptForm {
 public:
  PromptForm(const InputRequest& request, int scale, Clipboard* clipboard);

  Form& form() { return form_; }
  bool done() const { return done_; }
  bool ok() const { return ok_; }
  // What the field holds.
  std::string text() const;
  void Close() { Finish(false); }

 private:
  void Finish(bool ok);

  Form form_;
  class EditField* field_ = nullptr;
  bool done_ = false;
  bool ok_ = false;
};

}  // namespace platform::controls
