// The window manager's EWMH desktops as the bar's screens use them: asked for, switched and
// moved between with client messages to the root, as a pager does, and followed through the
// PropertyNotify events of the root and of each client window. A switch the manager has not
// carried out after a while means that its desktops do not serve (Failed).
#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "platform/x11/clients/manager_desktops.h"

namespace platform::x11 {

class ClientWindows;

class WmDesktops : public ManagerDesktops {
 public:
  // countAtStart: how many desktops the manager had when the bar first met it; the count it
  // has now unless given.
  explicit WmDesktops(ClientWindows& clients, std::optional<int> countAtStart = std::nullopt);
  ~WmDesktops() override;
  WmDesktops(const WmDesktops&) = delete;
  WmDesktops& operator=(const WmDesktops&) = delete;

  // Whether the window manager running now keeps desktops: _NET_SUPPORTED lists
  // _NET_CURRENT_DESKTOP, _NET_NUMBER_OF_DESKTOPS and _NET_WM_DESKTOP.
  static bool ManagerKeepsDesktops();

  int Current() override;
  int CountAtStart() override { return countAtStart_; }
  void AskForCount(int count) override;
  void AskForAtLeast(int count) override;
  void SwitchTo(int desktop) override;
  long DesktopOf(HWND hwnd) override;
  void MoveTo(HWND hwnd, int desktop) override;

  bool Failed() override { return refused_; }

 private:
  bool HandleEvent(const XEvent& event);
  static void SwitchOverdue(void* self);
  // _NET_NUMBER_OF_DESKTOPS, read once and kept until its PropertyNotify.
  long KnownCount();

  ClientWindows& clients_;
  int countAtStart_ = 0;
  // A switch asked for and not answered yet, and whether one went unanswered.
  std::optional<int> awaitedSwitch_;
  std::optional<long> switchedFrom_;
  bool refused_ = false;
  std::optional<long> count_;
  int handler_ = 0;
};

}  // namespace platform::x11
