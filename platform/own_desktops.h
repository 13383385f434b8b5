// Desktops the desktop keeps of its own: a window manager's virtual desktops. Where there are
// such desktops, the bar's screens are those desktops and the bar only asks for switches and
// moves; where there are none, the bar makes its screens itself by hiding and showing windows.
// OwnDesktops() is the one question that tells which.
#pragma once

#include "platform/types.h"

namespace platform {

// The desktop of a window that stands on every desktop (sticky).
constexpr long kEveryDesktop = -1;
// The desktop of a window that stands on none: not shown, or not one the desktop knows.
constexpr long kNoDesktop = -2;

// Posted to the window that asked for it (Follow) when the current desktop changed, or a
// window came, went or moved to another desktop. Several changes arrive as one message.
constexpr UINT WM_DESKTOPCHANGE = WM_USER + 0x0300;

class OwnDesktops {
 public:
  virtual ~OwnDesktops() = default;
  // The current desktop, counted from 0.
  virtual int Current() = 0;
  // Asks for at least this many desktops; never fewer than there are.
  virtual void AskForAtLeast(int count) = 0;
  // Asks for a switch; Current() answers the new desktop at once.
  virtual void SwitchTo(int desktop) = 0;
  // The desktop another program's window stands on, kEveryDesktop or kNoDesktop.
  virtual long DesktopOf(HWND hwnd) = 0;
  // Asks for the window to move to the desktop.
  virtual void MoveTo(HWND hwnd, int desktop) = 0;
  // WM_DESKTOPCHANGE goes to hwnd from now on.
  virtual void Follow(HWND hwnd) = 0;
};

// The desktop's own desktops, or null when it has none. Decided the first time it is asked,
// and kept for the life of the program: windows the bar hid itself stay its to show.
OwnDesktops* DesktopsOfDesktop();

// Posts WM_DESKTOPCHANGE to hwnd unless one already waits there.
void PostDesktopChange(HWND hwnd);

}  // namespace platform
