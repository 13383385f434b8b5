/*
 * Drives a running dialog from a script. Readings look the dialog up afresh by its handle, and
 * actions pass the user's input to it and then run the simulated desktop's pending work. A control
 * that cannot be found or acted on aborts the program, while ResourceId, IsOpen and Focus still
 * answer once the dialog is gone. Snapshot copies the controls into records that do not depend on
 * the dialog any more.
 */
#include "platform/sim/dialog_controller.h"

#include <cstdio>
#include <cstdlib>

#include "platform/dialogs.h"
#include "platform/sim/sim_desktop.h"

namespace platform::sim {

namespace {

[[noreturn]] void ScriptFault(const char* what, int id) {
  std::fprintf(stderr, "dialog script: cannot %s control %d\n", what, id);
  std::abort();
}

const ControlRecord& FindRecord(const std::vector<ControlRecord>& controls, int id) {
  static const ControlRecord none;
  for (const ControlRecord& control : controls) {
    if (control.id == id) return control;
  }
  // An unknown id gives an empty record instead of a fault; it is static because a reference to it
  // is returned.
  return none;
}

}  // namespace

const ControlRecord& DialogRecord::Shown(int id) const {
  return FindRecord(shown, id);
}

const ControlRecord& DialogRecord::Closed(int id) const {
  return FindRecord(closed, id);
}

std::vector<ControlRecord> DialogController::Snapshot(HWND dialog) {
  std::vector<ControlRecord> controls;
  const RunningDialog* found = FindDialog(dialog);
  if (!found) return controls;
  for (const DialogControl& control : found->controls) {
    controls.push_back(ControlRecord{control.id, control.kind, control.text, control.check,
                                     control.rows, control.selection,
                                     found->focus == control.hwnd});
  }
  return controls;
}

int DialogController::ResourceId() const {
  const RunningDialog* found = FindDialog(dialog_);
  return found ? found->resourceId : 0;
}

std::string DialogController::Caption() const {
  return DialogHandleText(dialog_);
}

bool DialogController::IsOpen() const {
  const RunningDialog* found = FindDialog(dialog_);
  // Being found is not enough: a dialog that has ended may still be listed.
  return found && !found->ended;
}

const DialogControl& DialogController::Control(int id) const {
  const DialogControl* control = FindControl(dialog_, id);
  if (!control) ScriptFault("find", id);
  return *control;
}

std::string DialogController::Text(int id) const {
  return Control(id).text;
}

bool DialogController::Checked(int id) const {
  return Control(id).check != 0;
}

std::vector<std::string> DialogController::Rows(int id) const {
  return Control(id).rows;
}

int DialogController::Selection(int id) const {
  return Control(id).selection;
}

HWND DialogController::Handle(int id) const {
  return Control(id).hwnd;
}

int DialogController::Focus() const {
  const RunningDialog* found = FindDialog(dialog_);
  const DialogControl* focused = found ? FindControl(found->focus) : nullptr;
  return focused ? focused->id : kNoControlId;
}

// The input has already been carried out when this runs, as its result is the argument done. The
// pending work runs here so that the script's next step sees what followed.
void DialogController::Act(bool done, const char* what, int id) {
  if (!done) ScriptFault(what, id);
  sim_.RunPending();
}

void DialogController::Press(int id) {
  Act(UserPressed(dialog_, id), "press", id);
}

void DialogController::Type(int id, const std::string& text) {
  Act(UserTyped(dialog_, id, text), "type into", id);
}

void DialogController::Check(int id, bool checked) {
  // Pressed only on a difference, so a control already in the wanted state gets no click.
  if (Checked(id) != checked) Press(id);
}

void DialogController::Select(int id, int row) {
  Act(UserSelected(dialog_, id, row), "select a row of", id);
}

void DialogController::DoubleClick(int id, int row) {
  Act(UserActivated(dialog_, id, row), "double-click a row of", id);
}

void DialogController::PressEnter() {
  // No single control is meant; the 0 only fills the fault's message.
  Act(UserPressedEnter(dialog_), "press Enter in", 0);
}

void DialogController::PressEscape() {
  Act(UserCancelled(dialog_), "press Esc in", 0);
}

}  // namespace platform::sim
