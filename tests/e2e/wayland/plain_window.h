// A window of one grey, for the tests' own small Wayland clients: the globals it needs bound
// from the registry, an xdg_toplevel with an app id and a title, drawn once the compositor
// configures it, and the compositor's request to close handed to the client.
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "xdg-shell-client-protocol.h"

struct PlainWindow {
  int width = 120, height = 80;
  unsigned char grey = 0xE0;
  std::function<void()> closeAsked;

  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* base = nullptr;
  wl_surface* surface = nullptr;
  wl_buffer* buffer = nullptr;
  bool shown = false;

  // Takes the global when it is one the window needs; false for any other.
  bool Bind(wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    if (!std::strcmp(interface, wl_compositor_interface.name)) {
      compositor = static_cast<wl_compositor*>(
          wl_registry_bind(registry, name, &wl_compositor_interface, std::min(version, 4u)));
    } else if (!std::strcmp(interface, wl_shm_interface.name)) {
      shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (!std::strcmp(interface, xdg_wm_base_interface.name)) {
      base = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    } else {
      return false;
    }
    return true;
  }

  // Makes the window, of a fixed size, and waits until it is on the screen; false when the
  // compositor lacks what it needs or went away.
  bool Show(wl_display* display, const char* appId, const char* title) {
    if (!compositor || !shm || !base) return false;
    static const xdg_wm_base_listener kBase{Ping};
    xdg_wm_base_add_listener(base, &kBase, nullptr);
    surface = wl_compositor_create_surface(compositor);
    xdg_surface* xdg = xdg_wm_base_get_xdg_surface(base, surface);
    static const xdg_surface_listener kSurface{Configure};
    xdg_surface_add_listener(xdg, &kSurface, this);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdg);
    static const xdg_toplevel_listener kToplevel{ToplevelConfigure, ToplevelClose, ToplevelBounds,
                                                 WmCapabilities};
    xdg_toplevel_add_listener(toplevel, &kToplevel, this);
    xdg_toplevel_set_app_id(toplevel, appId);
    if (title) xdg_toplevel_set_title(toplevel, title);
    xdg_toplevel_set_min_size(toplevel, width, height);
    xdg_toplevel_set_max_size(toplevel, width, height);
    wl_surface_commit(surface);
    while (!shown) {
      if (wl_display_dispatch(display) < 0) return false;
    }
    return wl_display_roundtrip(display) >= 0;
  }

 private:
  static void Ping(void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }
  // Each configure is answered with a commit, as the compositor waits for one.
  static void Configure(void* data, xdg_surface* xdg, uint32_t serial) {
    auto* w = static_cast<PlainWindow*>(data);
    xdg_surface_ack_configure(xdg, serial);
    if (!w->buffer) w->buffer = w->Fill();
    wl_surface_attach(w->surface, w->buffer, 0, 0);
    wl_surface_damage(w->surface, 0, 0, w->width, w->height);
    wl_surface_commit(w->surface);
    w->shown = true;
  }
  static void ToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
  static void ToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
  static void WmCapabilities(void*, xdg_toplevel*, wl_array*) {}
  static void ToplevelClose(void* data, xdg_toplevel*) {
    auto* w = static_cast<PlainWindow*>(data);
    if (w->closeAsked) w->closeAsked();
  }

  wl_buffer* Fill() {
    int stride = width * 4, size = stride * height;
    int fd = memfd_create("plain-window", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
    void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) return nullptr;
    std::memset(pixels, grey, size);
    munmap(pixels, size);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    wl_buffer* filled =
        wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return filled;
  }
};
