/*
 * Runs the list as a dialog over the compositor's windows. Run opens and fills it, and while it is
 * open HandleMessage refills it on a posted change or passes commands on to Command. Finish only
 * notes the chosen window and what to do with it, then ends the dialog; Run does the work once the
 * dialog is closed. Arranging happens with the dialog still open. Row i stands for windows_[i], so
 * Fill has to replace both together.
 */
#include "taskman/wayland_task_list.h"

#include "platform/dialogs.h"
#include "platform/wayland/foreign_toplevels.h"
#include "platform/wayland/wayland_desktop.h"
#include "platform/win16.h"
#include "taskman/wayland_arranging.h"
#include "taskman/wayland_end_task.h"

namespace tasklist {

namespace {

constexpr int kList = 100, kSwitchTo = 101, kEndTask = 102, kCascade = 103, kTile = 104,
              kArrangeIcons = 105;
// Posted when the compositor's window list changed.
constexpr UINT kWindowsChanged = WM_USER + 1;

// The X11 list's layout in dialog units: the list over two rows of three buttons.
const platform::DialogTemplate& Layout() {
  using platform::ControlKind;
  // The buttons are 52 wide with gaps of 8, which puts the columns at 6, 66 and 126; the last ends
  // at 178, leaving the same 6 units as on the left.
  static const platform::DialogTemplate layout{
      .id = 0,
      .caption = "Task List",
      .fontFace = "System",
      .fontPoints = 10,
      .at = {0, 0, 184, 122},
      .options = platform::kModalFrame | platform::kCaptionBar | platform::kSystemMenu,
      .controls = {
          {kList, ControlKind::ListBox, "", {6, 6, 172, 72}, platform::kNotifies},
          {kSwitchTo, ControlKind::Button, "&Switch To", {6, 84, 52, 14}, platform::kDefaultButton},
          {kEndTask, ControlKind::Button, "&End Task", {66, 84, 52, 14}},
          {IDCANCEL, ControlKind::Button, "Cancel", {126, 84, 52, 14}},
          {kCascade, ControlKind::Button, "&Cascade", {6, 102, 52, 14}},
          {kTile, ControlKind::Button, "&Tile", {66, 102, 52, 14}},
          {kArrangeIcons, ControlKind::Button, "&Arrange Icons", {126, 102, 52, 14}},
      }};
  return layout;
}

HWND ListControl(HWND dialog) {
  platform::DialogControl* list = platform::FindControl(dialog, kList);
  return list ? list->hwnd : 0;
}

}  // namespace

int WaylandTaskList::Run() {
  dialog_ = platform::OpenDialog(Layout(), 0, this);
  // RunOnWayland hands this on as the program's exit status.
  if (!dialog_) return 1;
  Fill();
  platform::wayland::WaylandDesktop& desktop = platform::wayland::Desktop();
  desktop.toplevels().OnChange([this] {
    // Several changes in a row share one posted message. HandleMessage clears the flag before it
    // fills the list, so a change that comes during the filling posts another.
    if (refreshPosted_) return;
    refreshPosted_ = true;
    PostMessage(dialog_, kWindowsChanged, 0, 0);
  });
  desktop.RunDialog(dialog_);
  // The callback holds this object and posts to the dialog, so it is taken off before either goes.
  desktop.toplevels().OnChange(nullptr);
  platform::CloseDialog(dialog_);
  dialog_ = 0;
  // The list's window is gone before the chosen window is brought forward or asked to close.
  Settle();
  if (then_ == Then::SwitchTo) BringForward(chosen_.hwnd);
  if (then_ == Then::EndTask) EndTaskOnWayland(chosen_);
  Settle();
  return 0;
}

LRESULT WaylandTaskList::HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kWindowsChanged) {
    refreshPosted_ = false;
    // A message still queued when the dialog has closed finds dialog_ at 0 and is dropped.
    if (dialog_) Fill();
  } else if (message == WM_COMMAND) {
    // The layout of Win16: the control's id in wParam, the notification code in the high word of
    // lParam.
    Command(static_cast<int>(wParam), HIWORD(lParam));
  }
  return 0;
}

void WaylandTaskList::Fill() {
  HWND list = ListControl(dialog_);
  // Read before windows_ is replaced and the rows are cleared, as Selected pairs the control's
  // selection with the old vector.
  HWND keep = Selected().hwnd;
  windows_ = ListOtherWindows();
  platform::ClearRows(list);
  // Rows count from 0 here, with -1 for none; the first row is taken when the window to keep is
  // gone.
  int select = windows_.empty() ? -1 : 0;
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    platform::AddRow(list, windows_[i].title);
    if (windows_[i].hwnd == keep) select = static_cast<int>(i);
  }
  platform::SelectRow(list, select);
}

// Gives an empty entry when there is no valid selection; Finish tells by its hwnd.
ListedWindow WaylandTaskList::Selected() const {
  const platform::DialogControl* list = platform::FindControl(dialog_, kList);
  if (!list || list->selection < 0 || list->selection >= static_cast<int>(windows_.size())) {
    return {};
  }
  return windows_[list->selection];
}

void WaylandTaskList::Command(int id, WORD code) {
  switch (id) {
    case kList:
      // Other notifications of the list, such as a changed selection, need no action.
      if (code == LBN_DBLCLK) Finish(Then::SwitchTo);
      break;
    case IDOK:  // Enter away from the buttons
    case kSwitchTo:
      Finish(Then::SwitchTo);
      break;
    case kEndTask:
      Finish(Then::EndTask);
      break;
    case IDCANCEL:
      Finish(Then::Nothing);
      break;
    case kCascade:
    case kTile:
    case kArrangeIcons:
      Arrange(id);
      break;
    default:
      break;
  }
}

void WaylandTaskList::Finish(Then then) {
  // A copy, so it stays good after the dialog and its rows are gone.
  chosen_ = Selected();
  // Switch To and End Task need a window; without one they leave the list open.
  if (then != Then::Nothing && !chosen_.hwnd) return;
  then_ = then;
  // Run does not look at the dialog's result: then_ carries the decision.
  EndDialog(dialog_, then == Then::Nothing ? IDCANCEL : IDOK);
}

void WaylandTaskList::Arrange(int id) {
  Arranged arranged = id == kCascade ? CascadeOnWayland(windows_)
                      : id == kTile  ? TileOnWayland(windows_)
                                     : ArrangeIconsOnWayland();
  if (const char* notice = ArrangedNotice(arranged); *notice) {
    AskOnWayland({notice, {{"OK", kKeepProgram}}, kKeepProgram, kKeepProgram});
  }
  // Read again because placing windows, or the time spent on the notice, may have changed the
  // list.
  Fill();
}

}  // namespace tasklist
