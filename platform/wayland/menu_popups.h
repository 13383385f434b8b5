// A popup menu of the desktop's own (controls/popup_menu.h) shown as xdg_popups: the menu's pane
// a popup of the bar's layer surface, each submenu's a popup of the pane it opens from, placed
// by an xdg_positioner (controls/menu_placement.h) and holding the seat's grab from the press
// that opened it. When the compositor ends the grab (a click outside the menu) the menu ends
// without a choice.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/controls/popup_menu.h"
#include "platform/wayland/drawn_surface.h"

struct wl_seat;
struct xdg_popup;
struct xdg_surface;
struct zwlr_layer_surface_v1;

namespace platform::wayland {

class MenuPopups {
 public:
  // anchorX, anchorY: the bottom-left corner of the menu's button on the bar's surface, in
  // its own pixels; barHeight: the surface's height.
  MenuPopups(Connection& connection, controls::PopupMenu& menu, zwlr_layer_surface_v1* bar,
             wl_seat* seat, uint32_t serial, int anchorX, int anchorY, int barHeight, int scale);
  ~MenuPopups();
  MenuPopups(const MenuPopups&) = delete;
  MenuPopups& operator=(const MenuPopups&) = delete;

  // Opens and closes popups to match the menu's panes and draws them.
  void Sync();
  // Draws what a Sync could not while a pane's buffers were the compositor's.
  void DrawPending() {
    if (pending_) Sync();
  }
  // The pane shown on the surface, -1 for none of the menu's.
  int PaneOf(wl_surface* surface) const;

 private:
  struct Popup;
  void Open(std::size_t pane);

  static void Configure(void* self, xdg_surface* surface, uint32_t serial);
  static void PopupConfigure(void*, xdg_popup*, int32_t, int32_t, int32_t, int32_t) {}
  static void PopupDone(void* self, xdg_popup*);
  static void PopupRepositioned(void*, xdg_popup*, uint32_t) {}

  Connection& connection_;
  controls::PopupMenu& menu_;
  zwlr_layer_surface_v1* bar_;
  wl_seat* seat_;
  uint32_t serial_;
  int anchorX_, anchorY_, barHeight_, scale_;
  std::vector<std::unique_ptr<Popup>> popups_;
  unsigned layers_ = ~0u;
  bool pending_ = false;
};

}  // namespace platform::wayland
