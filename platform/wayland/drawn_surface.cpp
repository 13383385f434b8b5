#include "platform/wayland/drawn_surface.h"

#include <wayland-client.h>

#include <algorithm>

#include "platform/wayland/connection.h"
#include "platform/wayland/shm_buffer.h"

namespace platform::wayland {

DrawnSurface::DrawnSurface(Connection& connection)
    : connection_(connection), surface_(wl_compositor_create_surface(connection.compositor())) {}

DrawnSurface::~DrawnSurface() {
  for (auto& buffer : buffers_) buffer.reset();
  wl_surface_destroy(surface_);
}

bool DrawnSurface::Draw(int width, int height, int scale,
                        const std::function<void(pixels::Image&)>& paint) {
  scale = std::max(1, scale);
  int w = std::max(1, width) * scale, h = std::max(1, height) * scale;
  ShmBuffer* free = FreeBuffer(buffers_, connection_.shm(), w, h);
  if (!free) return false;
  {
    pixels::Image image(free->pixels(), w, h, free->stride(), scale);
    paint(image);
  }
  wl_surface_set_buffer_scale(surface_, scale);
  wl_surface_attach(surface_, free->buffer(), 0, 0);
  wl_surface_damage(surface_, 0, 0, std::max(1, width), std::max(1, height));
  wl_surface_commit(surface_);
  free->MarkBusy();
  return true;
}

}  // namespace platform::wayland
