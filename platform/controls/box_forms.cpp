/*
 * Builds each form completely in its constructor: the layout is computed first, then the controls
 * are added at its rectangles, with callbacks on the buttons and keys. Those callbacks only store
 * an answer and set done_; closing the window is left to whoever reads done(). They hold `this`,
 * so a form object must stay at the address where it was built.
 */
#include "platform/controls/box_forms.h"

#include <algorithm>
#include <memory>

#include "platform/common/host_text.h"
#include "platform/controls/box_icon.h"
#include "platform/controls/buttons.h"
#include "platform/controls/edit_field.h"
#include "platform/controls/static_texts.h"
#include "platform/layout/prompt_layout.h"

namespace platform::controls {

namespace {

// Passes a callback and not a finished size, because the height of the text depends on the width
// it wraps at.
layout::BoxLayout LayOut(const std::string& text, bool hasIcon, const layout::BoxKind& kind,
                         int scale, int screenHeight) {
  int size = layout::BoxTextSize(scale);
  auto measure = [&text, size](int wrapWidth) {
    PixelRect extent = WrappedExtent(text, size, wrapWidth);
    return layout::TextExtent{extent.w, extent.h};
  };
  return layout::LayOutBox(kind, hasIcon, scale, measure, screenHeight);
}

// A label that shows its text as it is: no '&' is a mnemonic.
std::string Literal(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

}  // namespace

// The members must be initialised in this order: the layout measures text_, which is already
// converted, and form_ takes its size from layout_.
MessageBoxForm::MessageBoxForm(const std::string& text, UINT icon, const layout::BoxKind& kind,
                               int scale, int screenHeight)
    : text_(ToUtf8(layout::BoxText(text))),
      kind_(kind),
      layout_(LayOut(text_, icon != 0, kind, scale, screenHeight)),
      form_(layout_.width, layout_.height, layout::BoxTextSize(scale)) {
  if (icon) {
    auto sign = std::make_unique<BoxIcon>();
    sign->icon = icon;
    sign->rect = layout_.icon;
    form_.Add(std::move(sign));
  }
  auto label = std::make_unique<Label>();
  label->text = Literal(text_);
  label->wraps = true;
  label->rect = layout_.text;
  form_.Add(std::move(label));
  for (std::size_t i = 0; i < kind_.buttons.size(); ++i) {
    auto button = std::make_unique<PushButton>();
    button->text = kind_.buttons[i].label;
    button->isDefault = i == kind_.defaultButton;
    button->rect = layout_.buttons[i];
    // The callback runs long after the loop has ended, so it takes its own copy of the answer.
    int answer = kind_.buttons[i].answer;
    button->pressed = [this, answer] { Answer(answer); };
    // Add takes over the button, so the focus is set through the reference it returns and not
    // through the emptied pointer.
    PushButton& added = form_.Add(std::move(button));
    if (added.isDefault) form_.SetFocus(&added);
  }
  form_.escape = [this] { Close(); };
}

void MessageBoxForm::Answer(int answer) {
  answer_ = answer;
  done_ = true;
}

void MessageBoxForm::Close() {
  // An Escape answer of 0 means the box cannot be left this way, and done_ stays as it was.
  if (kind_.escapeAnswer) Answer(kind_.escapeAnswer);
}

PromptForm::PromptForm(const InputRequest& request, int scale, Clipboard* clipboard)
    : form_(layout::LayOutPrompt(scale).width, layout::LayOutPrompt(scale).height,
            layout::LayOutPrompt(scale).textSize) {
  layout::PromptLayout at = layout::LayOutPrompt(scale);
  // A negative maxChars becomes 0; the cast alone would turn it into a huge limit.
  std::size_t room = static_cast<std::size_t>(std::max(0, request.maxChars));
  auto prompt = std::make_unique<Label>();
  prompt->text = Literal(ToUtf8(request.prompt));
  prompt->rect = at.prompt;
  form_.Add(std::move(prompt));
  auto field = std::make_unique<EditField>();
  field->rect = at.field;
  field->fontSize = at.textSize;
  field->limit = room;
  field->clipboard = clipboard;
  // A limit of nothing leaves no room at all.
  field->SetText(CutToBytes(ToUtf8(request.text), room));
  field->SelectAll();
  // A plain pointer for text() to read through; form_ owns the field.
  field_ = &form_.Add(std::move(field));
  auto ok = std::make_unique<PushButton>();
  ok->text = at.okLabel;
  ok->isDefault = true;
  ok->rect = at.ok;
  ok->pressed = [this] { Finish(true); };
  form_.Add(std::move(ok));
  auto cancel = std::make_unique<PushButton>();
  cancel->text = at.cancelLabel;
  cancel->rect = at.cancel;
  cancel->pressed = [this] { Finish(false); };
  form_.Add(std::move(cancel));
  form_.enter = [this] { Finish(true); };
  form_.escape = [this] { Finish(false); };
}

std::string PromptForm::text() const {
  return field_->text();
}

void PromptForm::Finish(bool ok) {
  ok_ = ok;
  done_ = true;
}

}  // namespace platform::controls
