// Desktops the desktop keeps of its own: a window manager's virtual desktops. Where there are
// such desktops, the bar's screens are those desktops and the bar only asks for switches and
// moves; where there are none, the bar makes its screens itself by hiding and showing windows.
// DesktopsOfDesktop() tells which; the answer changes as window managers come and go, and the
// window that follows the desktops hears of each change.
#pragma once

#include "platform/types.h"

namespace platform {

// The desktop of a window that stands on every desktop (sticky).
constexpr long kEveryDesktop = -1;
// The desktop of a window that stands on none: not shown, or not one the desktop knows.
constexpr long kNoDesktop = -2;

// Posted to the window that follows the desktops (FollowDesktops) when the current desktop
// changed, a window came, went or moved to another desktop, or the desktops themselves came or
// went with their window manager. Several changes arrive as one message.
constexpr UINT WM_DESKTOPCHANGE = WM_USER + 0x0300;

class OwnDesktops {
 public:
  virtual ~OwnDesktops() = default;
  // The current desktop, counted from 0.
  virtual int Current() = 0;
  // How many desktops there were when the desktop's manager was first met; 0 where desktops
  // come and go with their windows.
  virtual int CountAtStart() = 0;
  // Asks for this many desktops, or for at least this many (never fewer than there are);
  // nothing where desktops come and go with their windows.
  virtual void AskForCount(int count) = 0;
  virtual void AskForAtLeast(int count) = 0;
  // Asks for a switch; Current() answers the new desktop at once.
  virtual void SwitchTo(int desktop) = 0;
  // The desktop another program's window stands on, kEveryDesktop or kNoDesktop.
  virtual long DesktopOf(HWND hwnd) = 0;
  // Asks for the window to move to the desktop. A window the bar hides itself goes there when
  // it is shown again.
  virtual void MoveTo(HWND hwnd, int desktop) = 0;
};

// The desktop's own desktops now, or null when it has none.
OwnDesktops* DesktopsOfDesktop();
// The desktops in charge before the last change, kept until the next one so that the bar can
// take their windows over; null when there were none.
OwnDesktops* DesktopsBefore();
// WM_DESKTOPCHANGE goes to hwnd from now on.
void FollowDesktops(HWND hwnd);

// Posts WM_DESKTOPCHANGE to hwnd unless one already waits there.
void PostDesktopChange(HWND hwnd);

}  // namespace platform
