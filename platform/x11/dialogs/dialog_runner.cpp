/*
 * Runs one dialog from its table entry to its result. The entry gives the font, from which the
 * units are measured, and the units size and place the DialogView. The loop then alternates
 * between handling events, delivering posted messages and syncing the view, until the entry has
 * ended or the window can go on no longer. The entry can vanish during any step, so it is looked
 * up again by handle instead of being kept.
 */
#include "platform/x11/dialogs/dialog_runner.h"
#include "platform/x11/monitors.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/common/placement.h"
#include "platform/dialogs.h"
#include "platform/x11/bar_window.h"
#include "platform/x11/dialogs/dialog_loop.h"
#include "platform/x11/dialogs/dialog_units.h"
#include "platform/x11/dialogs/dialog_view.h"
#include "platform/x11/x11_desktop.h"

namespace platform::x11 {

namespace {

// Places the dialog from its owner's top-left corner where the owner stands, wholly on a
// monitor.
void Place(DialogView& view, const RunningDialog& data, const DialogUnits& units) {
  // The template's place is in dialog units, relative to the owner; without an owner it counts
  // from the screen's origin.
  ScreenPoint at{units.X(data.at.x), units.Y(data.at.y)};
  RECT owner{};
  if (OwnWindow* window = data.owner ? Desktop().Own(data.owner) : nullptr) {
    at.x += window->x();  // where the bar is shown, which may not be its place
    at.y += window->y();
  } else if (data.owner && GetWindowRect(data.owner, &owner)) {
    at.x += owner.left;
    at.y += owner.top;
  }
  at = KeepOnScreen(at, view.w(), view.h(), WorkAreaAt(at));
  view.position(at.x, at.y);
}

bool Ended(HWND dialog) {
  // An entry no longer in the table counts as ended.
  const RunningDialog* data = FindDialog(dialog);
  return !data || data->ended;
}

// Where the shown dialog stands on the screen, and the X window that dialogs it opens belong to.
void NoteShown(HWND dialog, const DialogView& view) {
  if (WindowSlot* slot = state().windows.Find(dialog)) slot->hostId = fl_xid(&view);
  if (RunningDialog* shown = FindDialog(dialog)) {
    shown->screenRect =
        RECT{static_cast<int16_t>(view.x()), static_cast<int16_t>(view.y()),
             static_cast<int16_t>(view.x() + view.w()), static_cast<int16_t>(view.y() + view.h())};
  }
}

}  // namespace

int RunDialogWithFltk(HWND dialog, const FltkDialogHooks& hooks) {
  const RunningDialog* data = FindDialog(dialog);
  if (!data) return IDCANCEL;
  // Measuring the font needs the display open, and the view needs the measured units.
  fl_open_display();
  DialogUnits units = MeasureDialogUnits(data->fontPoints);
  DialogView view(dialog, *data, units);
  Place(view, *data, units);
  if (hooks.show) {
    hooks.show(view, data->owner);
  } else {
    view.show();
  }
  NoteShown(dialog, view);
  // The constructor's Sync() could not write the mark, as the window had no X window yet.
  view.Mark();
  ShownDialogs().push_back(&view);
  bool active = false;
  while (!Ended(dialog)) {
    if (!active && Viewable(view)) {
      Activate(view, hooks);
      active = true;
    }
    // Leaving here means the dialog has not ended by itself; it is cancelled below.
    if (!view.shown() || !Step(hooks)) break;
    // Posted messages may change the data, so they go before Sync().
    DeliverPosted();
    view.Sync();
  }
  view.hide();
  if (WindowSlot* slot = state().windows.Find(dialog)) slot->hostId = 0;
  // Nested dialogs push and pop within Step(), so the last entry is this view again.
  ShownDialogs().pop_back();
  ActivateInnermost(hooks);
  // The dialog first gets the cancel as if the user had made it; if it stays open all the same, it
  // is ended with IDCANCEL.
  if (!Ended(dialog)) UserCancelled(dialog);
  if (!Ended(dialog)) EndRunningDialog(dialog, IDCANCEL);
  data = FindDialog(dialog);
  return data ? data->result : IDCANCEL;
}

}  // namespace platform::x11
