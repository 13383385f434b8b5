// The seat's keyboard, read through xkbcommon with the keymap the compositor hands over: each
// press (and each repeat of a held key, at the compositor's rate) becomes a KeyPress with its
// keysym, the text it types and the modifiers held, for the surface that has the keyboard.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/controls/input_events.h"

struct wl_array;
struct wl_keyboard;
struct wl_seat;
struct wl_surface;

namespace platform::wayland {

class Keyboard {
 public:
  using KeyHandler = std::function<void(wl_surface* focus, const controls::KeyPress& key)>;

  Keyboard(wl_seat* seat, KeyHandler pressed);
  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  void SeatCapabilities(uint32_t capabilities);
  // The surface with the keyboard, or null.
  wl_surface* Focus() const { return focus_; }
  // The serial of the latest key, 0 before any: the clipboard's selection is set with it.
  uint32_t LastSerial() const { return lastSerial_; }
  // Repeats the held key where it is due; the time until the next repeat in ms, -1 for none.
  int RepeatDue();
  // The modifiers held now (controls::kShift...), as far as the program knows them: the
  // compositor tells them only to the client with the keyboard, so they are none while the
  // program has it not.
  unsigned Modifiers() const;

 private:
  struct Xkb;
  void Press(uint32_t key);

  static void Keymap(void* self, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size);
  static void Enter(void* self, wl_keyboard*, uint32_t serial, wl_surface* surface, wl_array* keys);
  static void Leave(void* self, wl_keyboard*, uint32_t serial, wl_surface* surface);
  static void Key(void* self, wl_keyboard*, uint32_t serial, uint32_t time, uint32_t key,
                  uint32_t state);
  static void Modifiers(void* self, wl_keyboard*, uint32_t serial, uint32_t depressed,
                        uint32_t latched, uint32_t locked, uint32_t group);
  static void RepeatInfo(void* self, wl_keyboard*, int32_t rate, int32_t delay);

  wl_seat* seat_;
  KeyHandler pressed_;
  wl_keyboard* keyboard_ = nullptr;
  std::unique_ptr<Xkb> xkb_;
  wl_surface* focus_ = nullptr;
  uint32_t lastSerial_ = 0;
  int rate_ = 25, delay_ = 600;  // repeats a second, ms before the first
  uint32_t held_ = 0;            // the key that repeats, 0 for none
  int64_t nextRepeatMs_ = 0;
};

}  // namespace platform::wayland
