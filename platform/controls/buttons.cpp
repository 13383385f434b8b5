/*
 * Handles keys and the pointer in the shared base and leaves the drawing to each kind of button. A
 * press sets both flags, motion turns held_ off and on as the pointer leaves and comes back, and a
 * release over the button runs pressed through Choose. Drawing reads held_ to show the button
 * down. A check box does not change checked itself, so its owner must do that in answer to
 * pressed.
 */
#include "platform/controls/buttons.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>

#include "platform/layout/mnemonic.h"

namespace platform::controls {

char ButtonBase::Mnemonic() const {
  return layout::Mnemonic(text);
}

bool ButtonBase::Choose() {
  if (pressed) pressed();
  // True even without a callback, so the key that chose the button still counts as used.
  return true;
}

bool ButtonBase::Key(const KeyPress& key) {
  if (key.sym != XKB_KEY_space) return false;
  return Choose();
}

bool ButtonBase::Pointer(const PointerEvent& event) {
  bool over = rect.Contains(event.x, event.y);
  switch (event.kind) {
    case PointerEvent::Kind::kPress:
      // A press elsewhere clears both flags, so a release that follows it over the button does
      // nothing.
      holding_ = held_ = over;
      return over;
    case PointerEvent::Kind::kMotion:
      held_ = holding_ && over;
      return holding_;
    case PointerEvent::Kind::kRelease: {
      // Worked out before the flags are cleared, and they are cleared before Choose, so the
      // callback finds the button already up.
      bool press = holding_ && over;
      holding_ = held_ = false;
      if (press) Choose();
      return press;
    }
    case PointerEvent::Kind::kWheel:
      return false;
  }
  return false;
}

void PushButton::Draw(Painter& painter, bool focused) const {
  painter.Fill(rect, face);
  PixelRect inner = rect;
  // The default button, and the focused one, wear a dark outline.
  if (isDefault || focused) {
    painter.Outline(rect, colors::kText);
    inner = PixelRect{rect.x + 1, rect.y + 1, rect.w - 2, rect.h - 2};
  }
  painter.Edge(inner, held_);
  layout::ShownText shown = layout::WithoutMnemonic(text);
  int shift = held_ ? 1 : 0;
  PixelRect label{inner.x + shift, inner.y + shift, inner.w, inner.h};
  painter.Text(label, shown.text, colors::kText, Align::kCentre, shown.underline);
  if (focused) {
    int inset = 3;
    painter.FocusMark(PixelRect{inner.x + inset, inner.y + inset, std::max(1, inner.w - 2 * inset),
                                std::max(1, inner.h - 2 * inset)});
  }
}

void CheckBox::Draw(Painter& painter, bool focused) const {
  painter.Fill(rect, face);
  // The box follows the font size but never exceeds the control's height: font size 13 in a row 20
  // high gives a box of 13, placed 3 down.
  int side = std::min(rect.h, std::max(9, painter.fontSize()));
  PixelRect box{rect.x, rect.y + (rect.h - side) / 2, side, side};
  painter.Fill(box, held_ ? colors::kFace : colors::kWindow);
  painter.Edge(box, true);
  if (checked) {
    pixels::Shape tick;
    tick.Stroke({{box.x + side * 0.22, box.y + side * 0.52},
                 {box.x + side * 0.42, box.y + side * 0.72},
                 {box.x + side * 0.78, box.y + side * 0.28}},
                std::max(1.5, side / 7.0), false);
    painter.Draw(tick, colors::kText);
  }
  layout::ShownText shown = layout::WithoutMnemonic(text);
  int gap = side / 2;
  PixelRect label{box.Right() + gap, rect.y, std::max(1, rect.Right() - box.Right() - gap), rect.h};
  painter.Text(label, shown.text, colors::kText, Align::kLeft, shown.underline);
  if (focused) {
    // The focus mark surrounds the text only, or the whole label where the text is wider than
    // that.
    int w = std::min(label.w, TextWidth(shown.text, painter.fontSize()) + 2);
    painter.FocusMark(PixelRect{label.x - 1, label.y + 1, w, std::max(1, label.h - 2)});
  }
}

}  // namespace platform::controls
