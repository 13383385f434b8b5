// i3's workspaces as the bar's screens (wm_ipc/i3_screens.h), on the IPC socket the root's
// I3_SOCKET_PATH names; a window is found in i3's tree by its X window.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <memory>
#include <string>

#include "platform/wm_ipc/i3_screens.h"
#include "platform/x11/clients/manager_desktops.h"

namespace platform::x11 {

class ClientWindows;

// The path of i3's IPC socket as the root's I3_SOCKET_PATH names it; "" without one. Any client
// of the display can write it: the connection checks who answers there.
std::string I3SocketPath();

class I3Desktops : public ManagerDesktops {
 public:
  // i3's workspaces when i3 runs and answers on its socket; null otherwise.
  static std::unique_ptr<I3Desktops> Connect(ClientWindows& clients);
  ~I3Desktops() override;
  I3Desktops(const I3Desktops&) = delete;
  I3Desktops& operator=(const I3Desktops&) = delete;

  int Current() override;
  int CountAtStart() override { return 0; }
  void AskForCount(int) override {}
  void AskForAtLeast(int) override {}
  void SwitchTo(int desktop) override;
  long DesktopOf(HWND hwnd) override;
  void MoveTo(HWND hwnd, int desktop) override;

  bool Failed() override { return screens_->Failed(); }
  // i3 takes IPC commands and X requests as they come: an activation sent the X way after a
  // switch could be carried out before it, and switch back.
  bool Activate(HWND hwnd) override;

 private:
  explicit I3Desktops(ClientWindows& clients);
  // The tree, with the moves made that wait for their windows to be in it.
  const wm_ipc::I3Workspaces& Tree();
  const wm_ipc::I3Window* Find(Window xid);
  static void OnEvents(int fd, void* self);
  static void OnAnswers(int fd, void* self);
  void Watch();

  ClientWindows& clients_;
  std::unique_ptr<wm_ipc::I3Screens> screens_;
  int watched_ = -1;         // the events' socket FLTK watches
  int watchedAnswers_ = -1;  // and the commands' while a switch's answer is awaited
  // Windows the bar keeps hidden that go to a workspace when i3 takes them again.
  std::map<Window, int> waitingMoves_;
};

}  // namespace platform::x11
