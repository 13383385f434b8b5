/*
 * Keeps the popups in step with the menu by index: popups_[i] shows menu_.panes()[i]. Sync does
 * the work whenever the menu may have changed or a popup has been configured: it opens and closes
 * popups, then draws the configured ones. Open only creates a popup and commits it without
 * content; its first drawing waits for the configure event, which leads back to Sync.
 */
#include "platform/wayland/menu_popups.h"

#include <wayland-client.h>

#include "platform/controls/menu_placement.h"
#include "platform/wayland/connection.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace platform::wayland {

// The listeners hold this object's raw address, so popups_ stores unique_ptrs: the vector may grow
// without moving a Popup. The destructor's order matters: the popup role goes before its
// xdg_surface, and the wl_surface in drawn goes last, as a member.
struct MenuPopups::Popup {
  Popup(Connection& connection, MenuPopups& owner) : drawn(connection), owner(owner) {}
  ~Popup() {
    if (popup) xdg_popup_destroy(popup);
    if (xdgSurface) xdg_surface_destroy(xdgSurface);
  }
  DrawnSurface drawn;
  MenuPopups& owner;
  xdg_surface* xdgSurface = nullptr;
  xdg_popup* popup = nullptr;
  bool configured = false;
};

namespace {

xdg_positioner* Positioner(xdg_wm_base* base, const controls::PanePlacement& at) {
  xdg_positioner* positioner = xdg_wm_base_create_positioner(base);
  xdg_positioner_set_size(positioner, at.w, at.h);
  // A positioner with an empty anchor rectangle counts as incomplete, hence at least 1 by 1.
  xdg_positioner_set_anchor_rect(positioner, at.anchorRect.x, at.anchorRect.y,
                                 std::max(1, at.anchorRect.w), std::max(1, at.anchorRect.h));
  xdg_positioner_set_anchor(positioner, static_cast<uint32_t>(at.anchor));
  xdg_positioner_set_gravity(positioner, static_cast<uint32_t>(at.gravity));
  xdg_positioner_set_constraint_adjustment(positioner, at.adjustment);
  return positioner;
}

}  // namespace

MenuPopups::MenuPopups(Connection& connection, controls::PopupMenu& menu,
                       zwlr_layer_surface_v1* bar, wl_seat* seat, uint32_t serial, int anchorX,
                       int anchorY, int barHeight, int scale)
    : connection_(connection),
      menu_(menu),
      bar_(bar),
      seat_(seat),
      serial_(serial),
      anchorX_(anchorX),
      anchorY_(anchorY),
      barHeight_(barHeight),
      scale_(scale) {
  Sync();
}

MenuPopups::~MenuPopups() {
  // The topmost popup goes first, as the protocol asks.
  while (!popups_.empty()) popups_.pop_back();
  // The destroy requests are only queued until this flush sends them.
  wl_display_flush(connection_.display());
}

void MenuPopups::Open(std::size_t pane) {
  const controls::MenuPane& shown = menu_.panes()[pane];
  auto popup = std::make_unique<Popup>(connection_, *this);
  popup->xdgSurface = xdg_wm_base_get_xdg_surface(connection_.wmBase(), popup->drawn.surface());
  static const xdg_surface_listener kSurface{Configure};
  xdg_surface_add_listener(popup->xdgSurface, &kSurface, popup.get());
  controls::PanePlacement at;
  xdg_surface* parent = nullptr;
  if (pane == 0) {
    at = controls::MenuPlacement(shown.width(), shown.height(), anchorX_, anchorY_, barHeight_);
  } else {
    const controls::MenuPane& from = menu_.panes()[pane - 1];
    at = controls::SubmenuPlacement(shown.width(), shown.height(), from.RectOf(from.opened));
    // The parent popup must exist already, so panes open in ascending order.
    parent = popups_[pane - 1]->xdgSurface;
  }
  xdg_positioner* positioner = Positioner(connection_.wmBase(), at);
  popup->popup = xdg_surface_get_popup(popup->xdgSurface, parent, positioner);
  xdg_positioner_destroy(positioner);
  static const xdg_popup_listener kPopup{PopupConfigure, PopupDone, PopupRepositioned};
  xdg_popup_add_listener(popup->popup, &kPopup, popup.get());
  // The root popup was created with a null parent; the layer surface becomes its parent here,
  // which must happen before the first commit.
  if (pane == 0) zwlr_layer_surface_v1_get_popup(bar_, popup->popup);
  // A grab has to be requested before the popup is mapped; serial 0 means none is taken.
  if (serial_) xdg_popup_grab(popup->popup, seat_, serial_);
  wl_surface_commit(popup->drawn.surface());
  popups_.push_back(std::move(popup));
}

void MenuPopups::Sync() {
  // When the panes change from root and A to root and B, both depths are 2, so the depth alone
  // would not show it; popups_ shrinks to 1 and grows to 2 again.
  if (menu_.layers() != layers_) {
    layers_ = menu_.layers();
    // A pane open at the same depth may be another submenu now: every submenu opens anew.
    while (popups_.size() > 1) popups_.pop_back();
    while (popups_.size() < menu_.panes().size()) Open(popups_.size());
  }
  pending_ = false;
  for (std::size_t i = 0; i < popups_.size(); ++i) {
    Popup& popup = *popups_[i];
    // Attaching a buffer before the first configure is a protocol error.
    if (!popup.configured) continue;
    const controls::MenuPane& pane = menu_.panes()[i];
    if (!popup.drawn.Draw(pane.width(), pane.height(), scale_,
                          [&pane](pixels::Image& image) { pane.Draw(image); })) {
      pending_ = true;
    }
  }
  wl_display_flush(connection_.display());
}

int MenuPopups::PaneOf(wl_surface* surface) const {
  for (std::size_t i = 0; i < popups_.size(); ++i) {
    if (popups_[i]->drawn.surface() == surface) return static_cast<int>(i);
  }
  return -1;
}

void MenuPopups::Configure(void* self, xdg_surface* surface, uint32_t serial) {
  auto* popup = static_cast<Popup*>(self);
  // The acknowledgement precedes the commit that Sync may make in answer to it.
  xdg_surface_ack_configure(surface, serial);
  popup->configured = true;
  popup->owner.Sync();
}

void MenuPopups::PopupDone(void* self, xdg_popup*) {
  // Only the menu is told; the popup whose event is running is not destroyed here.
  static_cast<Popup*>(self)->owner.menu_.Dismiss();
}

}  // namespace platform::wayland
