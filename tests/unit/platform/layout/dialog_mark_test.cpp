// The description a dialog window carries for programs that check what it shows.
#include "platform/layout/dialog_mark.h"

#include <gtest/gtest.h>

using platform::ControlKind;
using platform::DialogControl;
using platform::RunningDialog;
using platform::layout::DialogMark;
using platform::layout::PixelRect;

namespace {

// Sets only what every kind of control has. The check state, rows and selection are left at their
// defaults for the test to fill in.
DialogControl Control(HWND hwnd, int id, ControlKind kind, const char* text) {
  DialogControl control;
  control.hwnd = hwnd;
  control.id = id;
  control.kind = kind;
  control.text = text;
  return control;
}

}  // namespace

TEST(DialogMark, DescribesEveryControlWithItsPlaceAndWhatItShows) {
  RunningDialog dialog;
  dialog.resourceId = 200;
  dialog.caption = "Lists";
  DialogControl label = Control(5, platform::kNoControlId, ControlKind::Label, "Say \"hi\"\\now");
  DialogControl check = Control(6, 103, ControlKind::CheckBox, "&On");
  check.check = 1;
  DialogControl list = Control(7, 142, ControlKind::ListBox, "");
  list.rows = {"Spiele f\xfcr", "a\tb"};
  list.selection = 1;
  dialog.controls = {label, check, list};
  // The focus is kept as a window handle, but the mark names the control's id: handle 7 is written
  // as 142.
  dialog.focus = 7;
  // Using the handle as x ties each rectangle in the result to its control: 5, 6 and 7.
  std::string mark = DialogMark(dialog, [](const DialogControl& control) {
    return PixelRect{control.hwnd, 2, 30, 4};
  });
  EXPECT_EQ(
      mark,
      "{\"dialog\": 200, \"caption\": \"Lists\", \"focus\": 142, \"controls\": ["
      "{\"id\": -1, \"kind\": \"label\", \"x\": 5, \"y\": 2, \"w\": 30, \"h\": 4, "
      "\"text\": \"Say \\\"hi\\\"\\\\now\"}, "
      "{\"id\": 103, \"kind\": \"check\", \"x\": 6, \"y\": 2, \"w\": 30, \"h\": 4, "
      "\"text\": \"&On\", \"check\": 1}, "
      "{\"id\": 142, \"kind\": \"list\", \"x\": 7, \"y\": 2, \"w\": 30, \"h\": 4, "
      "\"text\": \"\", \"rows\": [\"Spiele f\xc3\xbcr\", \"a\\u0009b\"], \"selection\": 1}]}");
}
