// The end-to-end tests' stubborn window on Wayland: a small xdg toplevel, titled as asked and
// floating (its size fixed), that does not close when the compositor asks it to. It prints
// "ready" once its window is on the screen and "asked to close" at each close request.
//
//   pellago_wlstubborn TITLE
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "xdg-shell-client-protocol.h"

namespace {

constexpr int kWidth = 200, kHeight = 120;

struct Window {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* base = nullptr;
  wl_surface* surface = nullptr;
  wl_buffer* buffer = nullptr;
  bool shown = false;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
  auto* w = static_cast<Window*>(data);
  auto bind = [&](const wl_interface* kind, uint32_t most) {
    return wl_registry_bind(registry, name, kind, std::min(version, most));
  };
  if (!std::strcmp(interface, wl_compositor_interface.name)) {
    w->compositor = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
  } else if (!std::strcmp(interface, wl_shm_interface.name)) {
    w->shm = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
  } else if (!std::strcmp(interface, xdg_wm_base_interface.name)) {
    w->base = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 1));
  }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
void Ping(void*, xdg_wm_base* base, uint32_t serial) {
  xdg_wm_base_pong(base, serial);
}

// A plain dark window.
wl_buffer* Buffer(wl_shm* shm) {
  int stride = kWidth * 4, size = stride * kHeight;
  int fd = memfd_create("stubborn", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return nullptr;
  std::memset(pixels, 0x40, size);
  munmap(pixels, size);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, kWidth, kHeight, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

void Configure(void* data, xdg_surface* surface, uint32_t serial) {
  auto* w = static_cast<Window*>(data);
  xdg_surface_ack_configure(surface, serial);
  if (!w->buffer) w->buffer = Buffer(w->shm);
  wl_surface_attach(w->surface, w->buffer, 0, 0);
  wl_surface_damage(w->surface, 0, 0, kWidth, kHeight);
  wl_surface_commit(w->surface);
  w->shown = true;
}
void ToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
void ToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void WmCapabilities(void*, xdg_toplevel*, wl_array*) {}
void ToplevelClose(void*, xdg_toplevel*) {
  std::puts("asked to close");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Window w;
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return 2;
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener kRegistry{Global, GlobalRemove};
  wl_registry_add_listener(registry, &kRegistry, &w);
  wl_display_roundtrip(display);
  if (!w.compositor || !w.shm || !w.base) return 2;
  static const xdg_wm_base_listener kBase{Ping};
  xdg_wm_base_add_listener(w.base, &kBase, nullptr);
  w.surface = wl_compositor_create_surface(w.compositor);
  xdg_surface* surface = xdg_wm_base_get_xdg_surface(w.base, w.surface);
  static const xdg_surface_listener kSurface{Configure};
  xdg_surface_add_listener(surface, &kSurface, &w);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(surface);
  static const xdg_toplevel_listener kToplevel{ToplevelConfigure, ToplevelClose, ToplevelBounds,
                                               WmCapabilities};
  xdg_toplevel_add_listener(toplevel, &kToplevel, &w);
  xdg_toplevel_set_app_id(toplevel, "pellago-stubborn");
  xdg_toplevel_set_title(toplevel, argv[1]);
  xdg_toplevel_set_min_size(toplevel, kWidth, kHeight);
  xdg_toplevel_set_max_size(toplevel, kWidth, kHeight);
  wl_surface_commit(w.surface);
  while (!w.shown && wl_display_dispatch(display) >= 0) {
  }
  wl_display_roundtrip(display);
  std::puts("ready");
  std::fflush(stdout);
  while (wl_display_dispatch(display) >= 0) {
  }
  return 0;
}
