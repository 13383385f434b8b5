// The end-to-end tests' drag source on Wayland, as a file manager is one: a small window that
// starts a drag of a text/uri-list when a button is pressed on it, and hands the list over when
// the drop asks for it. It prints "ready" once its window is on the screen and, when the drag
// ends, "dropped" (taken, and the target finished) or "cancelled". Once the compositor has the
// drag it prints "dragging", so a test moves the pointer only after the drag began.
//
//   pellago_wldragsource "file:///usr/bin/foot" ...   (one URI a line, CR LF, in the list)
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "plain_window.h"

namespace {

struct Source {
  PlainWindow window;
  wl_seat* seat = nullptr;
  wl_data_device_manager* manager = nullptr;
  wl_data_device* device = nullptr;
  std::string list;
  bool over = false;
  bool dragStarted = false;
  bool done = false;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
  auto* s = static_cast<Source*>(data);
  if (s->window.Bind(registry, name, interface, version)) return;
  if (!std::strcmp(interface, wl_seat_interface.name) && !s->seat) {
    s->seat = static_cast<wl_seat*>(
        wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, 5u)));
  } else if (!std::strcmp(interface, wl_data_device_manager_interface.name)) {
    s->manager = static_cast<wl_data_device_manager*>(
        wl_registry_bind(registry, name, &wl_data_device_manager_interface, std::min(version, 3u)));
  }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}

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
  s->over = surface == s->window.surface;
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
  wl_data_device_start_drag(s->device, source, s->window.surface, nullptr, serial);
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
  if (!s.seat || !s.manager) return 2;
  s.device = wl_data_device_manager_get_data_device(s.manager, s.seat);
  wl_pointer* pointer = wl_seat_get_pointer(s.seat);
  static const wl_pointer_listener kPointer{
      Enter, Leave, Motion, Button, Axis, Frame, AxisSource, AxisStop, AxisDiscrete, AxisValue120};
  wl_pointer_add_listener(pointer, &kPointer, &s);
  s.window.width = 160;
  s.window.height = 100;
  s.window.closeAsked = [&s] { s.done = true; };
  if (!s.window.Show(display, "pellago-drag-source", nullptr)) return 2;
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
