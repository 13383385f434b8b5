// The strip of an output's top or bottom edge that the bar keeps for itself, as the strut does
// on X11. The compositor takes an exclusive zone only from a layer surface anchored to a whole
// edge, so the bar, which stands at its own place, has a second surface for it: one pixel high
// across the edge, transparent, taking no input, whose exclusive zone reaches to the bar's far
// side.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/common/screen_geometry.h"

struct wl_surface;
struct zwlr_layer_surface_v1;

namespace platform::wayland {

class Connection;
struct Output;
class ShmBuffer;

class EdgeStrip {
 public:
  explicit EdgeStrip(Connection& connection);
  ~EdgeStrip();
  EdgeStrip(const EdgeStrip&) = delete;
  EdgeStrip& operator=(const EdgeStrip&) = delete;

  // Reserves the strip of the window shown at that box on that output, or gives it up where
  // the window touches no edge. Only a change goes to the compositor.
  void Update(Output* output, const ScreenRect& shown, const Monitors& monitors);
  // The depth reserved now, 0 for none.
  int Reserved() const { return reserved_ ? reserved_->Depth(shown_) : 0; }
  bool AtTop() const { return reserved_ && reserved_->edge == Edge::kTop; }

 private:
  void Release();
  static void Configure(void* self, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t w,
                        uint32_t h);
  static void Closed(void* self, zwlr_layer_surface_v1* layer);

  Connection& connection_;
  Output* output_ = nullptr;
  std::optional<EdgeTouch> reserved_;
  ScreenRect shown_;
  wl_surface* surface_ = nullptr;
  zwlr_layer_surface_v1* layer_ = nullptr;
  std::unique_ptr<ShmBuffer> pixel_;
};

}  // namespace platform::wayland
