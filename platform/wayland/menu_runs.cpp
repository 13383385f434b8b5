// TrackPopupMenu on Wayland: a popup menu of the desktop's own beside the bar, as xdg_popups of
// the bar's layer surface (menu_popups.h), run in a nested loop in which the bar's timers go on.
// Keys reach it wherever the compositor sends them among the program's surfaces.
#include <wayland-client.h>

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
  wl_display_roundtrip(connection_->display());
  MenuPopups popups(*connection_, run, bar->Layer(), seat_->seat(), seat_->LastSerial(), anchorX,
                    anchorY, bar->Shown().h, outputScale);
  menu_ = &run;
  menuPopups_ = &popups;
  RunNested([&run] { return run.ended(); });
  // The bar may be gone with the menu's choice still to come.
  if (BarSurface* still = Own(owner)) still->TakeKeyboard(false);
  menu_ = nullptr;
  menuPopups_ = nullptr;
  return run.chosen();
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
