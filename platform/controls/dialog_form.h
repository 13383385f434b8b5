// A running dialog (platform/dialogs.h) shown with the desktop's own controls: a control for
// each of the dialog's, placed from its template in the dialog's units at the desktop's scale.
// The form follows the dialog's data and reports what the user does through the User... calls.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/controls/form.h"
#include "platform/dialog_objects.h"
#include "platform/layout/dialog_units.h"

namespace platform::controls {

// The dialog units of a template's font of that many points, measured in the desktop's face.
layout::DialogUnits MeasureDialogUnits(int points, int scale);

class DialogForm {
 public:
  // The dialog must be open (FindDialog finds it).
  DialogForm(HWND dialog, int scale, Clipboard* clipboard);

  Form& form() { return form_; }
  HWND dialog() const { return dialog_; }
  // The caption as UTF-8, for the window's title.
  const std::string& caption() const { return caption_; }
  // The place of a control in the window's pixels, for what checks which dialog came up.
  PixelRect PlaceOf(HWND control) const;
  bool Ended() const;
  // Shows the dialog's data again where it changed; true when it had changed.
  bool Sync();
  // The window's close box: as Esc.
  void Close();

 private:
  void Add(const RunningDialog& data, const DialogControl& control, Clipboard* clipboard);
  Control* ViewOf(HWND control) const;
  void Show(Control& view, const DialogControl& control);

  HWND dialog_;
  layout::DialogUnits units_;
  Form form_;
  std::string caption_;
  std::vector<std::pair<HWND, Control*>> views_;
  unsigned revision_ = ~0u;  // the data's revision shown; none yet
  HWND focus_ = 0;
};

}  // namespace platform::controls
