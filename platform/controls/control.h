// One of the desktop's own controls: where it stands in its window, how it draws itself, what
// it does with a key or the pointer. A Form (form.h) holds them, moves the keyboard focus and
// routes the events.
#pragma once

#include "platform/controls/input_events.h"
#include "platform/controls/painter.h"
#include "platform/dialog_template.h"

namespace platform::controls {

class Control {
 public:
  virtual ~Control() = default;

  PixelRect rect;
  int id = kNoControlId;

  virtual bool TakesFocus() const { return false; }
  // The letter that chooses it with Alt (or alone outside an edit), 0 for none.
  virtual char Mnemonic() const { return 0; }
  // What its mnemonic does; false when it only names the control after it (a label).
  virtual bool Choose() { return false; }
  // Pushed by Enter when no other push button has the focus.
  virtual bool IsDefault() const { return false; }
  // Pushed by Enter while it has the focus.
  virtual bool IsPushButton() const { return false; }
  // True while it takes printable keys as text (an edit), so that letters alone are no
  // mnemonics.
  virtual bool TakesText() const { return false; }
  // True when it takes a press of the pointer at all.
  virtual bool TakesPointer() const { return TakesFocus(); }

  // The keyboard focus came to it, by Tab or a mnemonic, or by the pointer.
  virtual void FocusArrived(bool byKeyboard) {}

  virtual void Draw(Painter& painter, bool focused) const = 0;
  // Each returns true when the event was used.
  virtual bool Key(const KeyPress&) { return false; }
  // A press inside it, and then every event until the release, in the window's pixels.
  virtual bool Pointer(const PointerEvent&) { return false; }
};

}  // namespace platform::controls
