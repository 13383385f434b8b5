// A running dialog as data: its frame and every control's state. The platform's calls and
// the dialog classes change it; a backend only shows it and reports what the user did.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_template.h"

namespace platform {

struct DialogControl {
  HWND hwnd = 0;
  int id = kNoControlId;
  ControlKind kind = ControlKind::Label;
  UINT options = 0;
  UnitRect at;
  std::string text;               // label, button, check box and edit text
  uint16_t check = 0;             // check boxes: 0 or 1
  std::vector<std::string> rows;  // list boxes
  int selection = -1;             // list boxes: the selected row, -1 for none
  int textLimit = 0;              // edits: the most characters the user can type; 0 for no limit
};

// What the dialog answered to WM_CTLCOLOR for one kind of part: the brush's colour and the
// text background set in the device context. No answer means the system colours.
struct PartColor {
  COLORREF brush = 0;
  COLORREF textBackground = 0;
};

struct RunningDialog {
  HWND hwnd = 0;
  HWND owner = 0;
  int resourceId = 0;
  std::string caption;
  std::string fontFace;
  int fontPoints = 0;
  UINT options = 0;
  UnitRect at;                          // from the owner's top-left corner
  std::vector<DialogControl> controls;  // in tab order
  HWND focus = 0;
  bool ended = false;
  int result = 0;
  // Indexed by the CTLCOLOR_ kinds.
  std::array<std::optional<PartColor>, CTLCOLOR_STATIC + 1> colors;
  // Where a backend shows the dialog, in screen pixels, for dialogs it owns.
  std::optional<RECT> screenRect;
  // Counts every change, so a backend knows when to show the data again.
  unsigned revision = 0;
};

}  // namespace platform
