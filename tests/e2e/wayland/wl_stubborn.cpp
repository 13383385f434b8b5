// The end-to-end tests' window that never closes: a small native window with the title given,
// which takes a request to close and stays open. It prints "ready" once its window is on the
// screen and "close asked" at each request to close, so a test sees it was asked.
//
//   pellago_wlstubborn "Stubborn"
#include <wayland-client.h>

#include <cstdio>

#include "plain_window.h"

namespace {

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
  static_cast<PlainWindow*>(data)->Bind(registry, name, interface, version);
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}

}  // namespace

int main(int argc, char** argv) {
  PlainWindow window;
  window.grey = 0x90;
  window.closeAsked = [] {
    std::puts("close asked");
    std::fflush(stdout);
  };
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return 2;
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener kRegistry{Global, GlobalRemove};
  wl_registry_add_listener(registry, &kRegistry, &window);
  wl_display_roundtrip(display);
  if (!window.Show(display, "pellago-stubborn", argc > 1 ? argv[1] : "Stubborn")) return 2;
  std::puts("ready");
  std::fflush(stdout);
  while (wl_display_dispatch(display) >= 0) {
  }
  return 0;
}
