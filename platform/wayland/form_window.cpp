/*
 * Puts a form of controls on screen as an xdg_toplevel and keeps its picture current. The
 * constructor sets up the window and commits it without content; the compositor's first configure
 * then reaches SurfaceConfigure, which lets Redraw draw. A Redraw that comes earlier, or whose
 * drawing fails, leaves drawPending_ set for a later try. Keys and pointer events go straight to
 * the form, and drawing after them is left to the caller.
 */
#include "platform/wayland/form_window.h"

#include <wayland-client.h>

#include "platform/wayland/connection.h"
#include "platform/wayland/foreign_toplevels.h"
#include "xdg-activation-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace platform::wayland {

FormWindow::FormWindow(Connection& connection, controls::Form& form, const std::string& title,
                       int bufferScale, FormWindow* parent, std::function<void()> closed)
    : connection_(connection),
      form_(form),
      scale_(bufferScale),
      closed_(std::move(closed)),
      drawn_(connection),
      title_(title) {
  xdgSurface_ = xdg_wm_base_get_xdg_surface(connection.wmBase(), drawn_.surface());
  static const xdg_surface_listener kSurface{SurfaceConfigure};
  xdg_surface_add_listener(xdgSurface_, &kSurface, this);
  toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
  static const xdg_toplevel_listener kToplevel{ToplevelConfigure, ToplevelClose, ToplevelBounds,
                                               WmCapabilities};
  xdg_toplevel_add_listener(toplevel_, &kToplevel, this);
  xdg_toplevel_set_title(toplevel_, title_.c_str());
  xdg_toplevel_set_app_id(toplevel_, kOwnAppId);
  if (parent) xdg_toplevel_set_parent(toplevel_, parent->toplevel_);
  // Equal minimum and maximum sizes are what fix the size; both are the form's size at
  // construction.
  xdg_toplevel_set_min_size(toplevel_, form_.width(), form_.height());
  xdg_toplevel_set_max_size(toplevel_, form_.width(), form_.height());
  // xdg-shell wants this first commit without a buffer: the compositor answers it with the
  // configure that Redraw waits for.
  wl_surface_commit(drawn_.surface());
  wl_display_flush(connection.display());
}

FormWindow::~FormWindow() {
  // The protocol wants the toplevel gone before its xdg_surface, and that before the wl_surface;
  // drawn_, a member, is destroyed only after this body.
  if (toplevel_) xdg_toplevel_destroy(toplevel_);
  if (xdgSurface_) xdg_surface_destroy(xdgSurface_);
  wl_display_flush(connection_.display());
}

void FormWindow::SetTitle(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  xdg_toplevel_set_title(toplevel_, title_.c_str());
}

void FormWindow::Redraw() {
  // Set before the early return, so that a request made too soon is not lost.
  drawPending_ = true;
  if (!configured_) return;
  if (drawn_.Draw(form_.width(), form_.height(), scale_,
                  [this](pixels::Image& image) { form_.Draw(image); })) {
    drawPending_ = false;
    mapped_ = true;
  }
  wl_display_flush(connection_.display());
}

void FormWindow::Raise(const std::string& activationToken) {
  if (activationToken.empty() || !connection_.activation()) return;
  xdg_activation_v1_activate(connection_.activation(), activationToken.c_str(), drawn_.surface());
  wl_display_flush(connection_.display());
}

void FormWindow::Key(const controls::KeyPress& key) {
  form_.Key(key);
}

void FormWindow::Pointer(const controls::PointerEvent& event) {
  form_.Pointer(event);
}

void FormWindow::SurfaceConfigure(void* self, xdg_surface* surface, uint32_t serial) {
  auto* window = static_cast<FormWindow*>(self);
  // The configure must be acknowledged before the commit of the content that answers it, so Redraw
  // comes last.
  xdg_surface_ack_configure(surface, serial);
  window->configured_ = true;
  window->Redraw();
}

void FormWindow::ToplevelClose(void* self, xdg_toplevel*) {
  auto* window = static_cast<FormWindow*>(self);
  if (window->closed_) window->closed_();
}

}  // namespace platform::wayland
