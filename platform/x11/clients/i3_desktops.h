// i3's workspaces as the bar's screens: screen n is workspace number n. Switches and moves are
// i3 commands over its IPC socket (the root's I3_SOCKET_PATH), the workspace of each window is
// read from i3's layout tree, and a second connection subscribed to i3's workspace and window
// events tells of every change, a switch made with i3's own keys among them. i3 makes a
// workspace when it is first used, so no count is ever asked for.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <memory>
#include <optional>

#include "platform/wm_ipc/i3_ipc.h"
#include "platform/wm_ipc/i3_workspaces.h"
#include "platform/x11/clients/manager_desktops.h"

namespace platform::x11 {

class ClientWindows;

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

  bool Failed() override { return failed_; }
  // i3 takes IPC commands and X requests as they come: an activation sent the X way after a
  // switch could be carried out before it, and switch back.
  bool Activate(HWND hwnd) override;

 private:
  I3Desktops(ClientWindows& clients, wm_ipc::I3Connection commands, wm_ipc::I3Connection events);
  // Reads the tree again when an event has come since it was last read, and makes the moves
  // that wait for their windows to be in it. After i3 has gone, the last tree read answers.
  const wm_ipc::I3Workspaces& Tree();
  const wm_ipc::I3Window* Find(Window xid);
  bool Run(const std::string& command);
  void Lost();
  static void OnEvents(int fd, void* self);

  ClientWindows& clients_;
  wm_ipc::I3Connection commands_;
  wm_ipc::I3Connection events_;
  wm_ipc::I3Workspaces tree_;
  bool stale_ = true;
  bool failed_ = false;
  std::optional<int> expected_;  // the workspace a switch asked for, until i3 tells
  // Windows the bar keeps hidden that go to a workspace when i3 takes them again.
  std::map<Window, int> waitingMoves_;
};

}  // namespace platform::x11
