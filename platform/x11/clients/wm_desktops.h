// The window manager's EWMH desktops as the bar's screens use them: asked for, switched and
// moved between with client messages to the root, as a pager does, and followed through the
// PropertyNotify events of the root and of each client window, which the desktop's message
// loop passes on as WM_DESKTOPCHANGE.
#pragma once

#include <X11/Xlib.h>

#include "platform/own_desktops.h"

namespace platform::x11 {

class ClientWindows;

class WmDesktops : public OwnDesktops {
 public:
  explicit WmDesktops(ClientWindows& clients);
  ~WmDesktops() override;
  WmDesktops(const WmDesktops&) = delete;
  WmDesktops& operator=(const WmDesktops&) = delete;

  // Whether the window manager running now keeps desktops: _NET_SUPPORTED lists
  // _NET_CURRENT_DESKTOP, _NET_NUMBER_OF_DESKTOPS and _NET_WM_DESKTOP.
  static bool ManagerKeepsDesktops();

  int Current() override;
  void AskForAtLeast(int count) override;
  void SwitchTo(int desktop) override;
  long DesktopOf(HWND hwnd) override;
  void MoveTo(HWND hwnd, int desktop) override;
  void Follow(HWND hwnd) override { follower_ = hwnd; }

  // Posts WM_DESKTOPCHANGE when something changed since the last time; true when it did. For
  // the desktop's message loop only, between its waits.
  bool PostChanges();

 private:
  bool HandleEvent(const XEvent& event);

  ClientWindows& clients_;
  HWND follower_ = 0;
  bool changed_ = false;
  int handler_ = 0;
};

}  // namespace platform::x11
