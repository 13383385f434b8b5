// What the tests' virtual input devices bind from the registry: the seat, and the manager that
// makes their kind of device.
#pragma once

#include <wayland-client.h>

#include <cstring>

struct DeviceGlobals {
  wl_seat* seat = nullptr;
  void* manager = nullptr;
  const wl_interface* managerInterface = nullptr;
};

// Binds the seat and the manager of that interface (version 1 of each); either stays null where
// the compositor offers none.
inline DeviceGlobals BindDeviceGlobals(wl_display* display, const wl_interface& managerInterface) {
  DeviceGlobals globals;
  globals.managerInterface = &managerInterface;
  static const wl_registry_listener kListener{
      [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
        auto* found = static_cast<DeviceGlobals*>(data);
        if (std::strcmp(interface, wl_seat_interface.name) == 0 && !found->seat) {
          found->seat =
              static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        } else if (std::strcmp(interface, found->managerInterface->name) == 0) {
          found->manager = wl_registry_bind(registry, name, found->managerInterface, 1);
        }
      },
      [](void*, wl_registry*, uint32_t) {}};
  wl_registry_add_listener(wl_display_get_registry(display), &kListener, &globals);
  wl_display_roundtrip(display);
  return globals;
}
