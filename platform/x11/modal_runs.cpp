// The desktop's modal things: message boxes, dialogs, popup menus and the input prompt, each
// run in a nested loop of the desktop's own.
#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/x11/bar_window.h"
#include "platform/x11/dialogs/dialog_runner.h"
#include "platform/x11/dialogs/dialog_window.h"
#include "platform/x11/dialogs/input_dialog.h"
#include "platform/x11/dialogs/message_box.h"
#include "platform/x11/end_signals.h"
#include "platform/x11/popup_menu.h"
#include "platform/x11/top_level_window.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

int X11Desktop::MessageBox(HWND owner, const std::string& text, const std::string& caption,
                           UINT style) {
  // On the way out a box is not shown: it answers as one closed without a choice would.
  if (EndRequested()) {
    UINT buttons = style & 0x0F;
    return buttons == MB_OK ? IDOK : buttons == MB_YESNO ? IDNO : IDCANCEL;
  }
  return RunMessageBox(owner, text, caption, style);
}

namespace {

// Dialogs are the program's own modal windows: typed and owned as dialogs before they are
// mapped, and their nested loop is the desktop's.
FltkDialogHooks DialogHooks() {
  FltkDialogHooks hooks;
  hooks.show = [](Fl_Window& window, HWND owner) {
    WindowRole role;
    role.type = "_NET_WM_WINDOW_TYPE_DIALOG";
    role.frame = Frame::kDialog;
    GiveOwner(role, owner);
    window.set_modal();
    MapTopLevel(window, role);
  };
  hooks.activate = [](Fl_Window& window) { ActivateXWindow(fl_xid(&window)); };
  hooks.wait = [] { return Desktop().WaitForEvents(); };
  return hooks;
}

}  // namespace

int X11Desktop::RunDialog(HWND dialog) {
  return RunDialogWithFltk(dialog, DialogHooks());
}

UINT X11Desktop::TrackPopupMenu(HMENU menu, int x, int y, HWND owner) {
  if (EndRequested()) return 0;
  MenuOwner place{0, ScreenRect{x, y, 0, 0}, ScreenPoint{x, y}};
  if (OwnWindow* window = Own(owner); window && window->shown()) {
    // The logic gives the corner in its pixels from its window's place.
    place = MenuOwner{fl_xid(window), window->Shown(),
                      window->Place().OnScreen({x, y}, window->Shown())};
  }
  return RunPopupMenu(menu, place);
}

bool X11Desktop::RunInputDialog(InputRequest& request) {
  if (DisplayLost() || EndRequested()) return false;
  return RunInputPrompt(request);
}

}  // namespace platform::x11
