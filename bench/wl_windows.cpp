// Many small native windows from one process, for the benchmarks on a Wayland compositor: each an
// xdg_toplevel of its own, titled "window N" with one app id, so that the compositor tiles and
// lists them as separate windows. It prints "ready" once every window has answered its first
// configure with a buffer and the compositor has the commits, and then runs until it is ended or
// the compositor goes.
//
//   bench_wlwindows COUNT [--app-id ID]
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "xdg-shell-client-protocol.h"

namespace {

constexpr int kSide = 8;  // each window's buffer, square; the compositor crops or pads it

struct Globals {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* base = nullptr;
};

struct Window {
  wl_surface* surface = nullptr;
  wl_buffer* buffer = nullptr;
  bool shown = false;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
  auto* g = static_cast<Globals*>(data);
  if (!std::strcmp(interface, wl_compositor_interface.name)) {
    g->compositor = static_cast<wl_compositor*>(
        wl_registry_bind(registry, name, &wl_compositor_interface, std::min(version, 4u)));
  } else if (!std::strcmp(interface, wl_shm_interface.name)) {
    g->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (!std::strcmp(interface, xdg_wm_base_interface.name)) {
    g->base =
        static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
  }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}

void Ping(void*, xdg_wm_base* base, uint32_t serial) {
  xdg_wm_base_pong(base, serial);
}

// One pool for every window's buffer, each a plain grey square.
bool MakeBuffers(wl_shm* shm, std::vector<Window>& windows) {
  int stride = kSide * 4, each = stride * kSide;
  int size = each * static_cast<int>(windows.size());
  int fd = memfd_create("bench-windows", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return false;
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return false;
  std::memset(pixels, 0xA0, size);
  munmap(pixels, size);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
  for (std::size_t i = 0; i < windows.size(); ++i) {
    windows[i].buffer = wl_shm_pool_create_buffer(pool, static_cast<int>(i) * each, kSide, kSide,
                                                  stride, WL_SHM_FORMAT_XRGB8888);
  }
  wl_shm_pool_destroy(pool);
  close(fd);
  return true;
}

void Configure(void* data, xdg_surface* surface, uint32_t serial) {
  auto* window = static_cast<Window*>(data);
  xdg_surface_ack_configure(surface, serial);
  // Each configure is answered with a commit, as the compositor waits for one.
  wl_surface_attach(window->surface, window->buffer, 0, 0);
  wl_surface_damage(window->surface, 0, 0, kSide, kSide);
  wl_surface_commit(window->surface);
  window->shown = true;
}
void ToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
void ToplevelClose(void*, xdg_toplevel*) {}
void ToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void WmCapabilities(void*, xdg_toplevel*, wl_array*) {}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 0;
  std::string appId = "bench-window";
  for (int i = 2; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--app-id")) appId = argv[i + 1];
  }
  if (count <= 0) {
    std::fputs("usage: bench_wlwindows COUNT [--app-id ID]\n", stderr);
    return 2;
  }
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return 2;
  Globals g;
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener kRegistry{Global, GlobalRemove};
  wl_registry_add_listener(registry, &kRegistry, &g);
  wl_display_roundtrip(display);
  if (!g.compositor || !g.shm || !g.base) return 2;
  static const xdg_wm_base_listener kBase{Ping};
  xdg_wm_base_add_listener(g.base, &kBase, nullptr);

  std::vector<Window> windows(static_cast<std::size_t>(count));
  if (!MakeBuffers(g.shm, windows)) return 2;
  static const xdg_surface_listener kSurface{Configure};
  static const xdg_toplevel_listener kToplevel{ToplevelConfigure, ToplevelClose, ToplevelBounds,
                                               WmCapabilities};
  for (std::size_t i = 0; i < windows.size(); ++i) {
    Window& window = windows[i];
    window.surface = wl_compositor_create_surface(g.compositor);
    xdg_surface* surface = xdg_wm_base_get_xdg_surface(g.base, window.surface);
    xdg_surface_add_listener(surface, &kSurface, &window);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(surface);
    xdg_toplevel_add_listener(toplevel, &kToplevel, &window);
    xdg_toplevel_set_app_id(toplevel, appId.c_str());
    xdg_toplevel_set_title(toplevel, ("window " + std::to_string(i + 1)).c_str());
    wl_surface_commit(window.surface);
  }
  auto allShown = [&] {
    return std::all_of(windows.begin(), windows.end(), [](const Window& w) { return w.shown; });
  };
  while (!allShown() && wl_display_dispatch(display) >= 0) {
  }
  wl_display_roundtrip(display);
  std::puts("ready");
  std::fflush(stdout);
  while (wl_display_dispatch(display) >= 0) {
  }
  wl_display_disconnect(display);
  return 0;
}
