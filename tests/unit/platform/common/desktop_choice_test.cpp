// Which desktop the program tries first.
#include "platform/common/desktop_choice.h"

#include <gtest/gtest.h>

using platform::DesktopKind;
using platform::WishedDesktop;

TEST(DesktopChoice, SettingForcesEitherDesktopElseTheSessionDecides) {
  struct Case {
    const char* setting;
    const char* display;
    DesktopKind first;
    bool forced;
    bool noted;
  };
  // Only the exact names x11 and wayland force a choice, so Wayland with a capital is treated like
  // gtk: the session decides and a note is left. An empty string counts as unset, for the setting
  // and for the display alike.
  for (const Case& c : {
           Case{nullptr, nullptr, DesktopKind::kX11, false, false},
           Case{nullptr, "", DesktopKind::kX11, false, false},
           Case{nullptr, "wayland-1", DesktopKind::kWayland, false, false},
           Case{"", "wayland-1", DesktopKind::kWayland, false, false},
           Case{"x11", "wayland-1", DesktopKind::kX11, true, false},
           Case{"wayland", nullptr, DesktopKind::kWayland, true, false},
           Case{"Wayland", nullptr, DesktopKind::kX11, false, true},
           Case{"gtk", "wayland-1", DesktopKind::kWayland, false, true},
       }) {
    platform::DesktopWish wish = WishedDesktop(c.setting, c.display);
    std::string at = std::string(c.setting ? c.setting : "(unset)") + " / " +
                     (c.display ? c.display : "(unset)");
    EXPECT_EQ(wish.first, c.first) << at;
    EXPECT_EQ(wish.forced, c.forced) << at;
    EXPECT_EQ(!wish.note.empty(), c.noted) << at;
  }
}

TEST(DesktopChoice, NoteNamesTheSettingInOneBoundedLine) {
  // The value is 300 characters but the whole note stays under 120, so the value has to be
  // shortened, with its beginning kept for the reader to recognise.
  std::string note = WishedDesktop(std::string(300, 'q').c_str(), nullptr).note;
  EXPECT_EQ(note.find('\n'), std::string::npos);
  EXPECT_LT(note.size(), 120u);
  EXPECT_NE(note.find("PELLAGO_BACKEND=qqqq"), std::string::npos);
}
