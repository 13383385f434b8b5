// Which real desktop the program runs on: PELLAGO_BACKEND=x11 or wayland forces one; otherwise
// a Wayland session (WAYLAND_DISPLAY set) is tried natively first, and X11 (Xwayland in such a
// session) is what runs where the native bar cannot.
#pragma once

#include <string>

namespace platform {

enum class DesktopKind { kX11, kWayland };

struct DesktopWish {
  DesktopKind first = DesktopKind::kX11;
  bool forced = false;  // no other desktop is tried
  std::string note;     // one line for stderr about the setting, "" for none
};

// What to try first, from PELLAGO_BACKEND and WAYLAND_DISPLAY (either may be null). A setting
// that names neither desktop is named in the note and counts as unset.
DesktopWish WishedDesktop(const char* backendSetting, const char* waylandDisplay);

}  // namespace platform
