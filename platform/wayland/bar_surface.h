// One of the program's own top-level windows (the bar) as a layer surface: at the logic's place
// (anchored to the top-left corner of the output the place falls on, moved by the margins), on
// the top layer while it stays on top and on the bottom layer otherwise, drawn on a canvas of
// the output's scale. Pointer input on it becomes the window's mouse messages, at once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/common/recent_stamps.h"
#include "platform/common/window_place.h"
#include "platform/wayland/canvas.h"
#include "platform/wayland/surface_buffers.h"

struct wl_surface;
struct zwlr_layer_surface_v1;

namespace platform::wayland {

class Connection;
class EdgeStrip;
struct Output;

class BarSurface {
 public:
  BarSurface(Connection& connection, HWND hwnd, const WindowCreation& creation, int scale);
  ~BarSurface();
  BarSurface(const BarSurface&) = delete;
  BarSurface& operator=(const BarSurface&) = delete;

  HWND Handle() const { return hwnd_; }
  wl_surface* Surface() const { return surface_; }
  // The layer surface while the bar is mapped on an output, the parent of its menus; else null.
  zwlr_layer_surface_v1* Layer() const { return layer_; }
  // While a menu of the bar is open the bar's surface takes the keyboard, for the menu: a
  // layer surface without it gets no keys, nor do the popups of it.
  void TakeKeyboard(bool take);
  // The logic's point at a place of the surface (the compositor's coordinates).
  POINT LogicAt(double sx, double sy) const { return LogicPosition(sx, sy, std::nullopt); }
  const WindowPlace& Place() const { return place_; }
  // Where the surface stands in the compositor's coordinates.
  const ScreenRect& Shown() const { return shown_; }
  bool Visible() const { return visible_; }
  bool Topmost() const { return topmost_; }
  // On the top layer now: while it stays on top, and while its menu is open.
  bool OnTopLayer() const { return layer_ ? layerTop_ : topmost_; }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }
  // The depth of the edge strip reserved now, 0 for none; at the top edge or the bottom one.
  int Reserved() const;
  bool ReservedAtTop() const;
  Output* ShownOn() const { return output_; }

  void Show(bool visible);
  void SetTopmost(bool topmost);
  // Moves and sizes the surface for the logic's place, onto the nearest output where that is
  // not wholly on one, and reserves the edge strip where it is at an output's edge.
  void MoveTo(const WindowPlace& place);
  // The outputs changed: the surface goes where its place is reachable now.
  void PlaceAgain() { MoveTo(place_); }

  // Painting: the part of the window (the logic's pixels) to paint again, null for all.
  void Invalidate(const RECT* rect);
  // Delivers WM_PAINT for what is invalid, within it, and hands what changed to the compositor.
  void PaintAndPresent();
  // Hands what changed on the canvas to the compositor, without painting what is invalid.
  void Present();
  bool Painting() const { return painting_; }
  // A frame was handed to the compositor since the surface was made.
  bool Presented() const { return presented_; }
  // The drawing calls, in the logic's pixels.
  Canvas* Drawing() { return canvas_.get(); }
  int Factor() const;
  // When the last few frames were handed to the compositor, and when the last few presses
  // came, before the logic had them.
  const RecentStamps& Frames() const { return frames_; }
  const RecentStamps& Presses() const { return presses_; }

  // Pointer input: positions on the surface in the compositor's coordinates; while a button is
  // held, how far the pointer moved since the press, where the compositor tells it.
  void PointerMotion(double sx, double sy, WPARAM keys, std::optional<POINT> movedSincePress);
  void PointerButton(double sx, double sy, UINT message, WPARAM keys);
  // The latest press delivered and its word parameter (the key-state flags).
  std::pair<UINT, WPARAM> LastPress() const { return lastPress_; }
  // The logic limits the pointer to the window: a drag of it is going on.
  void SetDragged(bool dragged) { dragged_ = dragged; }

 private:
  void CreateLayer();
  void DestroyLayer();
  void ApplyKeyboard();
  void Configure();
  void EnsureCanvas();
  POINT LogicPosition(double sx, double sy, std::optional<POINT> movedSincePress) const;
  static void LayerConfigure(void* self, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t w,
                             uint32_t h);
  static void LayerClosed(void* self, zwlr_layer_surface_v1* layer);

  Connection& connection_;
  HWND hwnd_;
  std::string title_;
  COLORREF background_;
  WindowPlace place_;
  ScreenRect shown_;
  Output* output_ = nullptr;
  int outputScale_ = 1;
  int bufferScale_ = 1;  // the surface's buffer scale, as last set (a new surface's is 1)
  bool visible_ = false;
  bool topmost_ = false;
  bool configured_ = false;
  bool painting_ = false;
  bool dragged_ = false;
  RecentStamps frames_;
  RecentStamps presses_;
  bool presented_ = false;
  bool menuOpen_ = false;
  uint32_t keyboard_ = 0;  // the keyboard interactivity asked for
  bool layerTop_ = false;  // the layer the surface is on
  std::optional<RECT> invalid_;
  WindowDrag press_{};
  ScreenPoint pressShown_;  // where the surface stood at the press
  std::pair<UINT, WPARAM> lastPress_{0, 0};
  wl_surface* surface_ = nullptr;
  zwlr_layer_surface_v1* layer_ = nullptr;
  std::unique_ptr<Canvas> canvas_;
  SurfaceBuffers buffers_;
  std::vector<ScreenRect> unsent_;  // changes taken from the canvas, not committed yet
  std::unique_ptr<EdgeStrip> edge_;
};

}  // namespace platform::wayland
