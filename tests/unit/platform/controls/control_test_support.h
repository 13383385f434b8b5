// What the tests of the desktop's own controls share: keys as the backend hands them over, a
// clipboard of their own, a form drawn on an image surface whose pixels they read.
#pragma once

#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdlib>
#include <string>

#include "platform/controls/form.h"
#include "platform/pixels/image.h"
#include "tests/unit/support/png_file.h"

namespace controls_test {

using platform::controls::KeyPress;
using platform::controls::PointerEvent;

inline KeyPress Key(uint32_t sym, unsigned modifiers = 0) {
  return KeyPress{sym, "", modifiers};
}
// A key that types text: the letter's keysym is its Latin-1 code.
inline KeyPress Typed(const std::string& text, unsigned modifiers = 0) {
  uint32_t sym = text.size() == 1 ? static_cast<unsigned char>(text[0]) : 0;
  return KeyPress{sym, text, modifiers};
}
inline void Type(platform::controls::Form& form, const std::string& text) {
  for (char c : text) form.Key(Typed(std::string(1, c)));
}

inline PointerEvent Press(int x, int y, int clicks = 1) {
  return PointerEvent{PointerEvent::Kind::kPress, x, y, clicks, 0};
}
inline PointerEvent Release(int x, int y) {
  return PointerEvent{PointerEvent::Kind::kRelease, x, y, 1, 0};
}
inline PointerEvent Motion(int x, int y) {
  return PointerEvent{PointerEvent::Kind::kMotion, x, y, 1, 0};
}
inline PointerEvent Wheel(int x, int y, int rows) {
  return PointerEvent{PointerEvent::Kind::kWheel, x, y, 1, rows};
}
inline void Click(platform::controls::Form& form, int x, int y, int clicks = 1) {
  form.Pointer(Press(x, y, clicks));
  form.Pointer(Release(x, y));
}

class TestClipboard : public platform::controls::Clipboard {
 public:
  std::string held;
  void Copy(const std::string& text) override { held = text; }
  std::string Paste() override { return held; }
};

// The image written as name.png where PELLAGO_CONTROL_SHOTS names a directory, to be looked at.
inline void WriteShot(const platform::pixels::Image& image, const char* name) {
  if (const char* dir = std::getenv("PELLAGO_CONTROL_SHOTS")) {
    WritePng(
        image.width(), image.height(), [&image](int x, int y) { return image.At(x, y); },
        std::string(dir) + "/" + name + ".png");
  }
}

// The form drawn on an image of its size; written as name.png where PELLAGO_CONTROL_SHOTS names
// a directory, to be looked at.
class Shot {
 public:
  Shot(const platform::controls::Form& form, const char* name)
      : image_(form.width(), form.height()) {
    form.Draw(image_);
    WriteShot(image_, name);
  }

  // The pixel as 0xRRGGBB.
  uint32_t At(int x, int y) const { return image_.At(x, y); }
  // How many pixels of the rectangle have the colour.
  int Count(const platform::layout::PixelRect& rect, uint32_t color) const {
    int count = 0;
    for (int y = rect.y; y < rect.Bottom(); ++y) {
      for (int x = rect.x; x < rect.Right(); ++x) count += At(x, y) == color;
    }
    return count;
  }

 private:
  platform::pixels::Image image_;
};

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kNavy = 0x000080;
constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace controls_test
