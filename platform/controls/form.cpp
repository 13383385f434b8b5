/*
 * Owns a window's controls in the order they were added, and that order decides drawing, tabbing,
 * which control a label names and which one lies on top. Key handles Tab, Enter and Esc itself,
 * then tries the focused control and last the mnemonics. Pointer sends a press to the topmost
 * control under it and keeps that control captured until the release.
 */
#include "platform/controls/form.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <cctype>

namespace platform::controls {

void Form::Draw(pixels::Image& image) const {
  Painter painter(image, fontSize_);
  painter.Fill(PixelRect{0, 0, width_, height_}, face);
  for (const auto& control : controls_) control->Draw(painter, control.get() == focus_);
}

// FocusArrived runs even when the control already has the focus, but focusMoved only when it
// changes. The focus is set first, so both see the new state.
void Form::MoveFocus(Control* to, bool byKeyboard) {
  if (!to || !to->TakesFocus()) return;
  bool moved = to != focus_;
  focus_ = to;
  to->FocusArrived(byKeyboard);
  if (moved && focusMoved) focusMoved(*to);
}

void Form::Tab(bool backwards) {
  std::vector<Control*> order;
  for (const auto& control : controls_) {
    if (control->TakesFocus()) order.push_back(control.get());
  }
  if (order.empty()) return;
  std::size_t at = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == focus_) at = i;
  }
  std::size_t count = order.size();
  // Adding the count before subtracting keeps the unsigned index from wrapping: back from 0 among
  // 3 controls is (0 + 3 - 1) % 3 = 2. Without a focus either direction starts at the first
  // control.
  std::size_t next = focus_ ? (backwards ? at + count - 1 : at + 1) % count : 0;
  MoveFocus(order[next], true);
}

bool Form::PressEnter() {
  if (enter) {
    enter();
    return true;
  }
  // A focused push button settles the matter: its result is returned and the default button is not
  // tried.
  if (focus_ && focus_->IsPushButton()) return focus_->Choose();
  for (const auto& control : controls_) {
    if (control->IsDefault()) return control->Choose();
  }
  return false;
}

bool Form::PressMnemonic(char letter) {
  letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i]->Mnemonic() != letter) continue;
    // A control whose Choose returns false is treated as a label. If no control after it takes the
    // focus, the search goes on to the next one with the same letter.
    if (controls_[i]->Choose()) return true;
    // A label names the control after it.
    for (std::size_t next = i + 1; next < controls_.size(); ++next) {
      if (controls_[next]->TakesFocus()) {
        MoveFocus(controls_[next].get(), true);
        return true;
      }
    }
  }
  return false;
}

bool Form::Key(const KeyPress& key) {
  switch (key.sym) {
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab:
      Tab(key.sym == XKB_KEY_ISO_Left_Tab || (key.modifiers & kShift));
      return true;
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter:
      return PressEnter();
    case XKB_KEY_Escape:
      if (escape) escape();
      return true;
    default:
      break;
  }
  bool alt = key.modifiers & kAlt;
  if (!alt && focus_ && focus_->Key(key)) return true;
  // Mnemonics are matched as one byte, so a key typing a longer UTF-8 character, such as "é", is
  // left unused.
  if (key.text.size() != 1 || (key.modifiers & kCtrl)) return false;
  if (!alt && focus_ && focus_->TakesText()) return false;
  return PressMnemonic(key.text[0]);
}

Control* Form::ControlAt(int x, int y) const {
  // The last one added is on top.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    if ((*it)->TakesPointer() && (*it)->rect.Contains(x, y)) return it->get();
  }
  return nullptr;
}

bool Form::Pointer(const PointerEvent& event) {
  switch (event.kind) {
    case PointerEvent::Kind::kPress: {
      Control* under = ControlAt(event.x, event.y);
      if (!under) return false;
      // Captured whether or not it takes the focus; MoveFocus simply ignores a control that does
      // not.
      captured_ = under;
      MoveFocus(under, false);
      return under->Pointer(event);
    }
    case PointerEvent::Kind::kMotion:
      return captured_ && captured_->Pointer(event);
    case PointerEvent::Kind::kRelease: {
      Control* target = captured_;
      // Cleared before the control is told, so whatever its release handler sets off finds no
      // capture left.
      captured_ = nullptr;
      return target && target->Pointer(event);
    }
    case PointerEvent::Kind::kWheel: {
      Control* under = ControlAt(event.x, event.y);
      return under && under->Pointer(event);
    }
  }
  return false;
}

}  // namespace platform::controls
