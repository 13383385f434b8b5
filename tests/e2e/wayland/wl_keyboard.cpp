// The end-to-end tests' keyboard on a wlroots compositor that stays one device for as long as it
// runs: a virtual keyboard (zwp_virtual_keyboard_v1) with the default XKB keymap. Each line of
// standard input names keys by their keysyms (Escape, Return, x); each is pressed and released,
// and the line is answered with "done" once all of them have reached the compositor. A keyboard
// made anew for each step (as wtype makes one) hands the compositor a new keymap each time,
// which makes it send the keyboard's focus afresh; this one does not.
//
//   echo "Escape x y Return" | pellago_wlkeyboard
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "device_globals.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace {

int Fail(const char* why) {
  std::fprintf(stderr, "pellago_wlkeyboard: %s\n", why);
  return 2;
}

// The keymap's text in a file the compositor maps.
int KeymapFile(const std::string& text) {
  int fd = memfd_create("pellago-keymap", MFD_CLOEXEC);
  if (fd < 0) return -1;
  if (write(fd, text.c_str(), text.size() + 1) != static_cast<ssize_t>(text.size() + 1)) {
    close(fd);
    return -1;
  }
  return fd;
}

// The evdev code of the key that types the keysym on the first level, 0 for none.
uint32_t CodeOf(xkb_keymap* keymap, xkb_keysym_t wanted) {
  for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap); code <= xkb_keymap_max_keycode(keymap);
       ++code) {
    const xkb_keysym_t* syms = nullptr;
    int count = xkb_keymap_key_get_syms_by_level(keymap, code, 0, 0, &syms);
    for (int i = 0; i < count; ++i) {
      if (syms[i] == wanted) return code - 8;  // XKB's codes to evdev's
    }
  }
  return 0;
}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return Fail("cannot connect to the Wayland display");
  DeviceGlobals globals = BindDeviceGlobals(display, zwp_virtual_keyboard_manager_v1_interface);
  auto* manager = static_cast<zwp_virtual_keyboard_manager_v1*>(globals.manager);
  if (!manager || !globals.seat) {
    return Fail("the compositor offers no zwp_virtual_keyboard_manager_v1");
  }
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_keymap* keymap =
      context ? xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
  if (!keymap) return Fail("cannot make the default keymap");
  char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  std::string keymapText = text ? text : "";
  std::free(text);
  int fd = KeymapFile(keymapText);
  if (fd < 0) return Fail("cannot hand over the keymap");
  zwp_virtual_keyboard_v1* keyboard =
      zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, globals.seat);
  zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                 static_cast<uint32_t>(keymapText.size() + 1));
  close(fd);
  wl_display_roundtrip(display);
  std::cout << "ready" << std::endl;
  uint32_t time = 1000;
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream words(line);
    bool known = true;
    for (std::string name; words >> name;) {
      uint32_t code = CodeOf(keymap, xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS));
      if (!code) {
        known = false;
        continue;
      }
      zwp_virtual_keyboard_v1_key(keyboard, time += 10, code, WL_KEYBOARD_KEY_STATE_PRESSED);
      zwp_virtual_keyboard_v1_key(keyboard, time += 10, code, WL_KEYBOARD_KEY_STATE_RELEASED);
    }
    wl_display_roundtrip(display);
    std::cout << (known ? "done" : "unknown key") << std::endl;
  }
  zwp_virtual_keyboard_v1_destroy(keyboard);
  wl_display_roundtrip(display);
  xkb_keymap_unref(keymap);
  xkb_context_unref(context);
  wl_display_disconnect(display);
  return 0;
}
