// The end-to-end tests' drag source on Wayland, as a file manager is one: a small window that
// starts a drag of a text/uri-list when a button is pressed on it, and hands the list over when
// the drop asks for it. It prints "ready" once its window is on the screen and, when the drag
// ends, "dropped" (taken, and the target finished) or "cancelled". Once the compositor has the
// drag it prints "dragging", so a test moves the pointer only after the drag began.
//
//   pellago_wldragsource "file:///usr/bin/foot" ...   (one URI a line, CR LF, in the list)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "xdg-shell-client-protocol.h"

namespace {

constexpr int kWidth = 160, kHeight = 100;

struct Source {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  wl_seat* seat = nullptr;
  wl_data_device_manager* manager = nullptr;
  xdg_wm_base* base = nullptr;
  wl_surface* surface = nullptr;
  wl_data_device* device = nullptr;
  std::string list;
  bool shown = false;
  bool over = false;
  bool dragStarted = false;
  bool done = false;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
  auto* s = static_cast<Source*>(data);
  auto bind = [&](const wl_interface* kind, uint32_t most) {
    return wl_registry_bind(registry, name, kind, std::min(version, most));
  };
  if (!std::strcmp(interface, wl_compositor_interface.name)) {
    s->compositor = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
  } else if (!std::strcmp(interface, wl_shm_interface.name)) {
    s->shm = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
  } else if (!std::strcmp(interface, wl_seat_interface.name) && !s->seat) {
    s->seat = static_cast<wl_seat*>(bind(&wl_seat_interface, 5));
  } else if (!std::strcmp(interface, wl_data_device_manager_interface.name)) {
    s->manager = static_cast<wl_data_device_manager*>(bind(&wl_data_device_manager_interface, 3));
  } else if (!std::strcmp(interface, xdg_wm_base_interface.name)) {
    s->base = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 1));
  }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}

void Ping(void*, xdg_wm_base* base, uint32_t serial) {
  xdg_wm_base_pong(base, serial);
}

// A plain light window.
wl_buffer* Buffer(wl_shm* shm) {
  int stride = kWidth * 4, size = stride * kHeight;
  int fd = memfd_create("drag-source", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return nullptr;
  std::memset(pixels, 0xE0, size);
  munmap(pixels, size);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, kWidth, kHeight, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

void Configure(void* data, xdg_surface* surface, uint32_t serial) {
  auto* s = static_cast<Source*>(data);
  xdg_surface_ack_configure(surface, serial);
  // Each configure is answered with a commit, as the compositor waits for one.
  static wl_buffer* buffer = Buffer(s->shm);
  wl_surface_attach(s->surface, buffer, 0, 0);
  wl_surface_damage(s->surface, 0, 0, kWidth, kHeight);
  wl_surface_commit(s->surface);
  s->shown = true;
}
void ToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
void ToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void WmCapabilities(void*, xdg_toplevel*, wl_array*) {}
void ToplevelClose(void* data, xdg_toplevel*) {
  static_cast<Source*>(data)->done = true;
}

void Target(void*, wl_data_source*, const char*) {}
void Send(void* data, wl_data_source*, const char*, int32_t fd) {
  const std::string& list = static_cast<Source*>(data)->list;
  if (write(fd, list.data(), list.size()) < 0) std::perror("write");
  close(fd);
}
void Cancelled(void* data, wl_data_source* source) {
  std::puts("cancelled");
  std::fflush(stdout);
  wl_data_source_destroy(source);
  static_cast<Source*>(data)->done = true;
}
void DropPerformed(void*, wl_data_source*) {}
void Finished(void* data, wl_data_source* source) {
  std::puts("dropped");
  std::fflush(stdout);
  wl_data_source_destroy(source);
  static_cast<Source*>(data)->done = true;
}
void SourceAction(void*, wl_data_source*, uint32_t) {}

void Enter(void* data, wl_pointer*, uint32_t, wl_surface* surface, wl_fixed_t, wl_fixed_t) {
  auto* s = static_cast<Source*>(data);
  s->over = surface == s->surface;
}
void Leave(void* data, wl_pointer*, uint32_t, wl_surface*) {
  static_cast<Source*>(data)->over = false;
}
void Motion(void*, wl_pointer*, uint32_t, wl_fixed_t, wl_fixed_t) {}
void Button(void* data, wl_pointer*, uint32_t serial, uint32_t, uint32_t, uint32_t state) {
  auto* s = static_cast<Source*>(data);
  if (state != WL_POINTER_BUTTON_STATE_PRESSED || !s->over) return;
  wl_data_source* source = wl_data_device_manager_create_data_source(s->manager);
  static const wl_data_source_listener kListener{Target,        Send,     Cancelled,
                                                 DropPerformed, Finished, SourceAction};
  wl_data_source_add_listener(source, &kListener, s);
  wl_data_source_offer(source, "text/uri-list");
  wl_data_source_set_actions(source, WL_DATA_DEVICE_MANAGER_DND_ACTION_COPY);
  wl_data_device_start_drag(s->device, source, s->surface, nullptr, serial);
  s->dragStarted = true;
}
void Axis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
void Frame(void*, wl_pointer*) {}
void AxisSource(void*, wl_pointer*, uint32_t) {}
void AxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void AxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}
void AxisValue120(void*, wl_pointer*, uint32_t, int32_t) {}

}  // namespace

int main(int argc, char** argv) {
  Source s;
  for (int i = 1; i < argc; ++i) s.list += std::string(argv[i]) + "\r\n";
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return 2;
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener kRegistry{Global, GlobalRemove};
  wl_registry_add_listener(registry, &kRegistry, &s);
  wl_display_roundtrip(display);
  if (!s.compositor || !s.shm || !s.seat || !s.manager || !s.base) return 2;
  static const xdg_wm_base_listener kBase{Ping};
  xdg_wm_base_add_listener(s.base, &kBase, nullptr);
  s.device = wl_data_device_manager_get_data_device(s.manager, s.seat);
  wl_pointer* pointer = wl_seat_get_pointer(s.seat);
  static const wl_pointer_listener kPointer{
      Enter, Leave, Motion, Button, Axis, Frame, AxisSource, AxisStop, AxisDiscrete, AxisValue120};
  wl_pointer_add_listener(pointer, &kPointer, &s);
  s.surface = wl_compositor_create_surface(s.compositor);
  xdg_surface* surface = xdg_wm_base_get_xdg_surface(s.base, s.surface);
  static const xdg_surface_listener kSurface{Configure};
  xdg_surface_add_listener(surface, &kSurface, &s);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(surface);
  static const xdg_toplevel_listener kToplevel{ToplevelConfigure, ToplevelClose, ToplevelBounds,
                                               WmCapabilities};
  xdg_toplevel_add_listener(toplevel, &kToplevel, &s);
  xdg_toplevel_set_app_id(toplevel, "pellago-drag-source");
  xdg_toplevel_set_min_size(toplevel, kWidth, kHeight);
  xdg_toplevel_set_max_size(toplevel, kWidth, kHeight);
  wl_surface_commit(s.surface);
  while (!s.shown && wl_display_dispatch(display) >= 0) {
  }
  wl_display_roundtrip(display);
  std::puts("ready");
  std::fflush(stdout);
  bool told = false;
  while (!s.done && wl_display_dispatch(display) >= 0) {
    if (s.dragStarted && !told) {
      wl_display_roundtrip(display);
      std::puts("dragging");
      std::fflush(stdout);
      told = true;
    }
  }
  wl_display_disconnect(display);
  return 0;
}
