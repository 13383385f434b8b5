// What the keyboard and the pointer tell a window of the desktop's own controls, as the backend
// hands it over: a key as its xkbcommon keysym with the text it types, the pointer in the
// window's pixels.
#pragma once

#include <cstdint>
#include <string>

namespace platform::controls {

// Modifiers held with a key, or-ed.
constexpr unsigned kShift = 0x1;
constexpr unsigned kCtrl = 0x2;
constexpr unsigned kAlt = 0x4;

struct KeyPress {
  uint32_t sym = 0;  // XKB_KEY_...
  std::string text;  // UTF-8 the key types, "" for none
  unsigned modifiers = 0;
};

struct PointerEvent {
  enum class Kind { kPress, kRelease, kMotion, kWheel };
  Kind kind = Kind::kPress;
  int x = 0, y = 0;
  int clicks = 1;  // a press: 2 for the second of a double click
  int wheel = 0;   // a wheel turn: rows down (negative: up)
};

// Where copied text goes and pasted text comes from; the backend's selection behind it.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void Copy(const std::string& text) = 0;
  virtual std::string Paste() = 0;
};

}  // namespace platform::controls
