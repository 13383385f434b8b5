// Which desktops the bar's screens are, decided again as window managers come and go: i3's
// workspaces while i3 answers on its socket, the EWMH desktops of a manager that keeps them,
// and none (the bar hides windows itself) otherwise, or once a manager has not carried out a
// switch, until another manager comes. The root's _NET_SUPPORTING_WM_CHECK, _NET_SUPPORTED,
// _NET_NUMBER_OF_DESKTOPS and I3_SOCKET_PATH, and the end of the manager's check window, ask
// for the decision again; the window that follows the desktops hears of every change. A
// manager that arrives while the bar runs is followed once it has taken every window shown when
// it came, the bar's own too: it names itself on the root before it takes any, and until it
// has taken a window its lists leave it out and it drops requests about it.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <vector>

#include "platform/x11/clients/manager_desktops.h"

namespace platform::x11 {

class ClientWindows;

class DesktopsChoice {
 public:
  explicit DesktopsChoice(ClientWindows& clients);
  ~DesktopsChoice();
  DesktopsChoice(const DesktopsChoice&) = delete;
  DesktopsChoice& operator=(const DesktopsChoice&) = delete;

  OwnDesktops* Now();
  OwnDesktops* Before() { return before_.get(); }
  void Follow(HWND hwnd) { follower_ = hwnd; }
  // Activates another program's window where the desktops' manager wants it done its way.
  bool Activate(HWND hwnd) { return now_ && now_->Activate(hwnd); }

  // Decides again when asked to, and posts WM_DESKTOPCHANGE when anything changed; true when
  // it did. For the desktop's message loop only, between its waits.
  bool PostChanges();

 private:
  enum class Kind { Own, Ewmh, I3 };
  bool HandleEvent(const XEvent& event);
  void Decide();
  // Notes the windows shown now, which the manager that has just arrived is to take.
  void WaitForManager();
  // Whether a manager that has just arrived has taken the windows shown when it came, or been
  // waited for long enough.
  bool ArrivedManagerReady();
  static void StopWaiting(void* self);

  ClientWindows& clients_;
  std::unique_ptr<ManagerDesktops> now_;
  std::unique_ptr<ManagerDesktops> before_;
  Kind kind_ = Kind::Own;
  bool decided_ = false;
  bool again_ = false;  // an event asks for the decision again
  // The manager whose desktops did not serve; its check window.
  Window refusedBy_ = 0;
  Window checkWindow_ = 0;
  // How many desktops the manager with this check window had when the bar first met it.
  Window countedManager_ = 0;
  int countAtStart_ = 0;
  HWND follower_ = 0;
  bool waitingForManager_ = false;
  std::vector<Window> untaken_;  // shown when the manager came, not taken by it yet
  int handler_ = 0;
};

}  // namespace platform::x11
