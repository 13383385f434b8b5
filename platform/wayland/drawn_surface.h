// A surface of the program's own that is drawn whole each time it changes (a dialog,
// a box, a menu pane): two shared-memory buffers taken in turn, of the output's scale.
#pragma once

#include <functional>
#include <memory>

#include "platform/pixels/image.h"
#include "platform/wayland/surface_buffers.h"

struct wl_surface;

namespace platform::wayland {

class Connection;

class DrawnSurface {
 public:
  explicit DrawnSurface(Connection& connection);
  ~DrawnSurface();
  DrawnSurface(const DrawnSurface&) = delete;
  DrawnSurface& operator=(const DrawnSurface&) = delete;

  wl_surface* surface() const { return surface_; }
  // Draws width x height (the surface's own pixels, times scale in the buffer) and commits it.
  // False while both buffers are still the compositor's: the caller tries again later.
  bool Draw(int width, int height, int scale, const std::function<void(pixels::Image&)>& paint);

 private:
  wl_surface* surface_;
  SurfaceBuffers buffers_;
};

}  // namespace platform::wayland
