/*
 * Picks the desktop to try first: an exact "x11" or "wayland" setting is final, else the session's
 * Wayland display decides.
 */
#include "platform/common/desktop_choice.h"

#include <string_view>

namespace platform {

DesktopWish WishedDesktop(const char* backendSetting, const char* waylandDisplay) {
  std::string_view setting = backendSetting ? backendSetting : "";
  if (setting == "x11") return DesktopWish{DesktopKind::kX11, true, ""};
  if (setting == "wayland") return DesktopWish{DesktopKind::kWayland, true, ""};
  DesktopWish wish;
  if (!setting.empty()) {
    // At most 20 characters of the setting are quoted, which keeps the note short.
    wish.note = "pellago: PELLAGO_BACKEND=" + std::string(setting.substr(0, 20)) +
                " is neither x11 nor wayland; the session decides";
  }
  // A display name that is set but empty counts as no Wayland session.
  bool wayland = waylandDisplay && *waylandDisplay;
  wish.first = wayland ? DesktopKind::kWayland : DesktopKind::kX11;
  return wish;
}

}  // namespace platform
