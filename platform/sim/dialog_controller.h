// What a test script does inside a running dialog on the simulated desktop, as a user would:
// press buttons, type into edits, check boxes, select rows. Each action runs what is pending
// afterwards, as the dialog's loop would. A script that names a control the dialog does not
// have, or acts after the dialog has ended, stops the test program with a message.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_objects.h"

namespace platform::sim {

class SimDesktop;

// A control's state at one moment.
struct ControlRecord {
  int id = kNoControlId;
  ControlKind kind = ControlKind::Label;
  std::string text;
  uint16_t check = 0;
  std::vector<std::string> rows;
  int selection = -1;
  bool focused = false;
};

// One run of a dialog: how it opened and how it ended.
struct DialogRecord {
  HWND dialog = 0;
  HWND owner = 0;
  int resourceId = 0;
  std::string caption;
  std::vector<ControlRecord> shown;   // after its initialisation
  std::vector<ControlRecord> closed;  // when it ended
  std::array<std::optional<PartColor>, CTLCOLOR_STATIC + 1> colors;
  int result = 0;

  // The control with that id as shown or as closed; a record with id -1 when there is none.
  const ControlRecord& Shown(int id) const;
  const ControlRecord& Closed(int id) const;
};

class DialogController {
 public:
  DialogController(SimDesktop& sim, HWND dialog) : sim_(sim), dialog_(dialog) {}

  HWND Dialog() const { return dialog_; }
  int ResourceId() const;
  std::string Caption() const;
  bool IsOpen() const;

  // What the dialog shows now.
  std::string Text(int id) const;
  bool Checked(int id) const;
  std::vector<std::string> Rows(int id) const;
  int Selection(int id) const;
  // The id of the control with the keyboard focus; -1 for none.
  int Focus() const;
  // The control's window handle.
  HWND Handle(int id) const;

  // What the user does.
  void Press(int id);
  void Type(int id, const std::string& text);
  // Clicks the box when it is not already in that state.
  void Check(int id, bool checked);
  void Select(int id, int row);
  void DoubleClick(int id, int row);
  void PressEnter();
  void PressEscape();

  // The state of every control of a running dialog now.
  static std::vector<ControlRecord> Snapshot(HWND dialog);

 private:
  const DialogControl& Control(int id) const;
  void Act(bool done, const char* what, int id);

  SimDesktop& sim_;
  HWND dialog_;
};

}  // namespace platform::sim
