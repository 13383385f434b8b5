// TrackPopupMenu on Wayland: a popup menu of the desktop's own beside the bar, as xdg_popups of
// the bar's layer surface (menu_popups.h), run in a nested loop in which the bar's timers go on.
// Keys reach it wherever the compositor sends them among the program's surfaces. A press on the
// bar while a menu is open closes the menu and reaches the bar after it, as on X11: another
// button of the bar acts at once; the button that opened the menu only closes it. The release
// of the press that opened the menu is the menu's, as the X11 menu's grab takes it: the bar
// would hand the activation to another window under the open menu.
#include <wayland-client.h>

#include <memory>

#include "platform/controls/menu_entries.h"
#include "platform/controls/popup_menu.h"
#include "platform/layout/dialog_units.h"
#include "platform/wayland/bar_surface.h"
#include "platform/wayland/connection.h"
#include "platform/wayland/end_signals.h"
#include "platform/wayland/form_window.h"
#include "platform/wayland/menu_popups.h"
#include "platform/wayland/seat_input.h"
#include "platform/wayland/wayland_desktop.h"

namespace platform::wayland {

namespace {

// Menus are drawn in the face of the dialogs' 10-point font.
constexpr int kMenuPoints = 10;

}  // namespace

UINT WaylandDesktop::TrackPopupMenu(HMENU menu, int x, int y, HWND owner) {
  if (lost_ || EndRequested() || menu_) return 0;
  if (replayedFrom_ && replayedFrom_->x == x && replayedFrom_->y == y) return 0;
  BarSurface* bar = Own(owner);
  if (!bar || !bar->Layer() || !seat_) return 0;
  int scale = bar->Place().scale;
  controls::PopupMenu run(controls::MenuEntries(menu), layout::DialogFontPixels(kMenuPoints, scale),
                          scale);
  if (run.ended()) return 0;
  // The logic gives the corner in its pixels from its window's place.
  int anchorX = (x - bar->Place().x) * scale, anchorY = (y - bar->Place().y) * scale;
  int outputScale = bar->ShownOn() ? bar->ShownOn()->scale : 1;
  // The keyboard first: once the menu holds the seat's grab the compositor moves its focus no
  // more, and keys go where the focus was.
  bar->TakeKeyboard(true);
  // From here the bar's buttons are the menu's, also those the round trip reads.
  menu_ = &run;
  menuAnchor_ = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  wl_display_roundtrip(connection_->display());
  std::unique_ptr<MenuPopups> popups;
  // A press on the bar in the round trip has closed the menu already.
  if (!run.ended()) {
    popups = std::make_unique<MenuPopups>(*connection_, run, bar->Layer(), seat_->seat(),
                                          seat_->LastSerial(), anchorX, anchorY, bar->Shown().h,
                                          outputScale);
  }
  menuPopups_ = popups.get();
  ++menusShown_;
  RunNested([&run] { return run.ended(); });
  menu_ = nullptr;
  menuPopups_ = nullptr;
  // The popups go before the keyboard is given back: while their grab lasts the compositor
  // hands the keyboard to no other window, and the user's keys would still come to the bar.
  popups.reset();
  // The bar may be gone with the menu's choice still to come.
  if (BarSurface* still = Own(owner)) still->TakeKeyboard(false);
  return run.chosen();
}

bool WaylandDesktop::ButtonDuringMenu(BarSurface& bar, double sx, double sy, UINT message,
                                      WPARAM keys) {
  bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
  if (menu_ && down && !closingPress_) {
    closingPress_ = ClosingPress{bar.Handle(), sx, sy, message, keys, menuAnchor_};
    menu_->Dismiss();
    return true;
  }
  // Its release waits with it, so that the bar hears of both in order.
  if (closingPress_ && !down && !closingPress_->release) {
    closingPress_->release = message;
    closingPress_->releaseKeys = keys;
    return true;
  }
  // The release of the press that opened the menu.
  return menu_ && !down && !closingPress_;
}

void WaylandDesktop::ReplayClosingPress() {
  if (!closingPress_ || menu_) return;
  ClosingPress press = *closingPress_;
  closingPress_.reset();
  BarSurface* bar = Own(press.hwnd);
  if (!bar) return;
  replayedFrom_ = press.menuAnchor;
  unsigned menusBefore = menusShown_;
  bar->PointerButton(press.sx, press.sy, press.message, press.keys);
  replayedFrom_.reset();
  // Where the press opened another menu, its release went to that menu.
  if (menusShown_ != menusBefore) return;
  if (BarSurface* still = Own(press.hwnd); still && press.release) {
    still->PointerButton(press.sx, press.sy, press.release, press.releaseKeys);
  }
}

void WaylandDesktop::PointerOnOther(wl_surface* surface, const controls::PointerEvent& event) {
  if (menu_ && menuPopups_) {
    int pane = menuPopups_->PaneOf(surface);
    if (pane >= 0) menu_->Pointer(static_cast<std::size_t>(pane), event);
    menuPopups_->Sync();
    return;
  }
  if (forms_.empty() || surface != forms_.back().window->surface()) return;
  // A copy: the form may run a nested window, which changes the list, before it returns.
  ShownForm shown = forms_.back();
  shown.window->Pointer(event);
  if (shown.follow) shown.follow(*shown.window);
  shown.window->Redraw();
}

}  // namespace platform::wayland
