/*
 * Paints a whole frame into a free shared-memory buffer and commits it to the surface; when none
 * is free, Draw returns before it touches the surface.
 */
#include "platform/wayland/drawn_surface.h"

#include <wayland-client.h>

#include <algorithm>

#include "platform/wayland/connection.h"

namespace platform::wayland {

DrawnSurface::DrawnSurface(Connection& connection)
    : surface_(wl_compositor_create_surface(connection.compositor())),
      buffers_(connection, BufferTurns::Way::kReleased) {}

DrawnSurface::~DrawnSurface() {
  buffers_.Reset();
  wl_surface_destroy(surface_);
}

bool DrawnSurface::Draw(int width, int height, int scale,
                        const std::function<void(pixels::Image&)>& paint) {
  scale = std::max(1, scale);
  // The buffer is larger by the scale: 200 x 100 at scale 2 gives 400 x 200 pixels.
  int w = std::max(1, width) * scale, h = std::max(1, height) * scale;
  ShmBuffer* free = buffers_.Writable(w, h);
  if (!free) return false;
  {
    pixels::Image image(free->pixels(), w, h, free->stride(), scale);
    paint(image);
  }
  wl_surface_set_buffer_scale(surface_, scale);
  buffers_.Attach(surface_);
  // This damage is counted in surface coordinates, hence without the scale.
  wl_surface_damage(surface_, 0, 0, std::max(1, width), std::max(1, height));
  buffers_.Commit(surface_);
  return true;
}

}  // namespace platform::wayland
