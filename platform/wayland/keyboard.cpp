#include "platform/wayland/keyboard.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>

namespace platform::wayland {

namespace {

Keyboard* Of(void* self) {
  return static_cast<Keyboard*>(self);
}

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The keymap the compositor hands over is compiled only once a surface of the program has the
// keyboard: the bar itself takes no keys, and a compiled keymap is some 200 kB of heap and a
// millisecond or two of the start. Until then the compositor's descriptor is kept, unread.
struct Keyboard::Xkb {
  xkb_context* context = nullptr;
  xkb_keymap* keymap = nullptr;
  xkb_state* state = nullptr;
  int pendingFd = -1;
  uint32_t pendingSize = 0;

  ~Xkb() {
    Forget();
    if (context) xkb_context_unref(context);
  }

  void Forget() {
    if (pendingFd >= 0) close(pendingFd);
    pendingFd = -1;
    if (state) xkb_state_unref(state);
    if (keymap) xkb_keymap_unref(keymap);
    state = nullptr;
    keymap = nullptr;
  }

  void Keep(int fd, uint32_t size) {
    Forget();
    pendingFd = fd;
    pendingSize = size;
  }

  // Compiles the kept keymap, where there is one.
  void Compile() {
    if (pendingFd < 0) return;
    int fd = pendingFd;
    pendingFd = -1;
    if (!context) context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    void* text = context ? mmap(nullptr, pendingSize, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    close(fd);
    if (text == MAP_FAILED) return;
    keymap = xkb_keymap_new_from_string(context, static_cast<const char*>(text),
                                        XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, pendingSize);
    if (keymap) state = xkb_state_new(keymap);
  }
};

Keyboard::Keyboard(wl_seat* seat, KeyHandler pressed)
    : seat_(seat), pressed_(std::move(pressed)), xkb_(std::make_unique<Xkb>()) {}

Keyboard::~Keyboard() {
  if (keyboard_) wl_keyboard_destroy(keyboard_);
}

void Keyboard::SeatCapabilities(uint32_t capabilities) {
  bool has = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
  if (has && !keyboard_) {
    keyboard_ = wl_seat_get_keyboard(seat_);
    static const wl_keyboard_listener kListener{Keymap, Enter, Leave, Key, Modifiers, RepeatInfo};
    wl_keyboard_add_listener(keyboard_, &kListener, this);
  } else if (!has && keyboard_) {
    wl_keyboard_destroy(keyboard_);
    keyboard_ = nullptr;
    focus_ = nullptr;
    held_ = 0;
  }
}

void Keyboard::Keymap(void* self, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
  if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
    close(fd);
    return;
  }
  Xkb& xkb = *Of(self)->xkb_;
  xkb.Keep(fd, size);
  // A keymap that changes while a surface of the program has the keyboard is needed at once.
  if (Of(self)->focus_) xkb.Compile();
}

void Keyboard::Enter(void* self, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
  Of(self)->xkb_->Compile();
  Of(self)->focus_ = surface;
}

void Keyboard::Leave(void* self, wl_keyboard*, uint32_t, wl_surface* surface) {
  Keyboard* keyboard = Of(self);
  if (keyboard->focus_ == surface) keyboard->focus_ = nullptr;
  keyboard->held_ = 0;
  // Without the keyboard no change of the modifiers arrives: a Shift held as the focus left
  // would otherwise stay held. The next enter brings the modifiers of its moment.
  if (!keyboard->focus_ && keyboard->xkb_->state) {
    xkb_state_update_mask(keyboard->xkb_->state, 0, 0, 0, 0, 0, 0);
  }
}

void Keyboard::Press(uint32_t key) {
  xkb_state* state = xkb_->state;
  if (!state) return;
  xkb_keycode_t code = key + 8;  // evdev codes to XKB's
  controls::KeyPress press;
  press.sym = xkb_state_key_get_one_sym(state, code);
  char text[64] = {};
  xkb_state_key_get_utf8(state, code, text, sizeof text);
  press.text = text;
  press.modifiers = Modifiers();
  if (pressed_) pressed_(focus_, press);
}

unsigned Keyboard::Modifiers() const {
  xkb_state* state = xkb_->state;
  if (!state) return 0;
  auto active = [state](const char* name) {
    return xkb_state_mod_name_is_active(state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
  };
  unsigned modifiers = 0;
  if (active(XKB_MOD_NAME_SHIFT)) modifiers |= controls::kShift;
  if (active(XKB_MOD_NAME_CTRL)) modifiers |= controls::kCtrl;
  if (active(XKB_MOD_NAME_ALT)) modifiers |= controls::kAlt;
  return modifiers;
}

void Keyboard::Key(void* self, wl_keyboard*, uint32_t serial, uint32_t, uint32_t key,
                   uint32_t state) {
  Keyboard* keyboard = Of(self);
  if (state != WL_KEYBOARD_KEY_STATE_PRESSED) {
    if (keyboard->held_ == key) keyboard->held_ = 0;
    return;
  }
  keyboard->lastSerial_ = serial;
  keyboard->xkb_->Compile();
  bool repeats = keyboard->xkb_->keymap && keyboard->rate_ > 0 &&
                 xkb_keymap_key_repeats(keyboard->xkb_->keymap, key + 8);
  keyboard->held_ = repeats ? key : 0;
  keyboard->nextRepeatMs_ = NowMs() + keyboard->delay_;
  keyboard->Press(key);
}

void Keyboard::Modifiers(void* self, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched,
                         uint32_t locked, uint32_t group) {
  Keyboard* keyboard = Of(self);
  keyboard->xkb_->Compile();
  if (keyboard->xkb_->state) {
    xkb_state_update_mask(keyboard->xkb_->state, depressed, latched, locked, 0, 0, group);
  }
}

void Keyboard::RepeatInfo(void* self, wl_keyboard*, int32_t rate, int32_t delay) {
  Keyboard* keyboard = Of(self);
  keyboard->rate_ = rate;
  keyboard->delay_ = delay;
}

int Keyboard::RepeatDue() {
  if (!held_ || rate_ <= 0) return -1;
  int64_t now = NowMs();
  if (now >= nextRepeatMs_) {
    nextRepeatMs_ = now + 1000 / rate_;
    Press(held_);
  }
  return static_cast<int>(std::max<int64_t>(0, nextRepeatMs_ - now));
}

}  // namespace platform::wayland
