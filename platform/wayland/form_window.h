// A window of the desktop's own controls (a dialog, a message box, a prompt) as an xdg_toplevel:
// its caption as the title, a fixed size (so that tiling compositors float it, and sway
// centres it on the output it opens on; a Wayland client cannot place its window itself), drawn
// again after each event. Keys and the pointer come from the seat by its surface; the close
// button is the form's close.
#pragma once

#include <functional>
#include <string>

#include "platform/controls/form.h"
#include "platform/wayland/drawn_surface.h"

struct wl_array;
struct xdg_surface;
struct xdg_toplevel;

namespace platform::wayland {

class FormWindow {
 public:
  // parent: the window of the dialog it opens from, or null; bufferScale: the output's scale, at
  // which its buffers hold the form's pixels.
  FormWindow(Connection& connection, controls::Form& form, const std::string& title,
             int bufferScale, FormWindow* parent, std::function<void()> closed);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  wl_surface* surface() const { return drawn_.surface(); }
  controls::Form& form() { return form_; }
  void SetTitle(const std::string& title);
  bool Configured() const { return configured_; }
  const std::string& Title() const { return title_; }
  // Drawn at least once: the compositor shows it.
  bool Mapped() const { return mapped_; }
  // Draws the form again once the compositor has configured the window.
  void Redraw();
  // Draws what a Redraw could not while both buffers were the compositor's.
  void DrawPending() {
    if (drawPending_) Redraw();
  }
  // Asks the compositor to bring the window to the front, with a token of the latest press.
  void Raise(const std::string& activationToken);

  void Key(const controls::KeyPress& key);
  void Pointer(const controls::PointerEvent& event);

 private:
  static void SurfaceConfigure(void* self, xdg_surface* surface, uint32_t serial);
  static void ToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
  static void ToplevelClose(void* self, xdg_toplevel*);
  static void ToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
  static void WmCapabilities(void*, xdg_toplevel*, wl_array*) {}

  Connection& connection_;
  controls::Form& form_;
  int scale_;
  std::function<void()> closed_;
  DrawnSurface drawn_;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  std::string title_;
  bool configured_ = false;
  bool drawPending_ = true;
  bool mapped_ = false;
};

}  // namespace platform::wayland
