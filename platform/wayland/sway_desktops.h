// sway's workspaces as the bar's screens, through the IPC socket SWAYSOCK names
// (wm_ipc/i3_screens.h: screen n is workspace number n).
//
// The foreign toplevel list gives a window no id that sway's tree knows, so each listed
// window is matched to a leaf of the tree by what both tell: the app id (an X client's class
// in the tree) and the title. Among windows alike in both the activated one takes the focused
// leaf; the others take the alike leaves in order, which may place one on the other's
// workspace.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/own_desktops.h"
#include "platform/wm_ipc/i3_screens.h"

namespace platform::wayland {

class ForeignToplevels;

// A listed window as the matching sees it.
struct ToplevelKey {
  HWND hwnd = 0;
  std::string appId;
  std::string title;
  bool activated = false;
};

// Each window's leaf of the tree (an index into leaves); windows without one are left out.
std::map<HWND, std::size_t> MatchToplevels(const std::vector<ToplevelKey>& toplevels,
                                           const std::vector<wm_ipc::I3Window>& leaves);

class SwayDesktops : public OwnDesktops {
 public:
  // sway's workspaces when SWAYSOCK names a socket sway answers on; null otherwise.
  // changed() is called at every change sway tells of, and when sway is lost.
  static std::unique_ptr<SwayDesktops> Connect(const ForeignToplevels& toplevels,
                                               std::function<void()> changed);

  int Current() override { return screens_->Current(); }
  int CountAtStart() override { return 0; }
  void AskForCount(int) override {}
  void AskForAtLeast(int) override {}
  void SwitchTo(int desktop) override { screens_->SwitchTo(desktop); }
  long DesktopOf(HWND hwnd) override;
  void MoveTo(HWND hwnd, int desktop) override;

  // Focuses the window through sway's IPC, in order with the switches asked for there; false
  // when sway does not hold it.
  bool Activate(HWND hwnd);
  // The window's leaf of sway's tree, or null; the workspaces and their windows as sway told
  // last, and the commands on them.
  const wm_ipc::I3Window* LeafOf(HWND hwnd) { return Find(hwnd); }
  wm_ipc::I3Screens& screens() { return *screens_; }
  bool Failed() const { return screens_->Failed(); }
  int EventsFd() const { return screens_->EventsFd(); }
  void ReadEvents() { screens_->ReadEvents(); }
  int AnswersFd() const { return screens_->AnswersFd(); }
  void ReadAnswers() { screens_->ReadAnswers(); }

 private:
  SwayDesktops(const ForeignToplevels& toplevels, std::unique_ptr<wm_ipc::I3Screens> screens)
      : toplevels_(toplevels), screens_(std::move(screens)) {}
  const wm_ipc::I3Window* Find(HWND hwnd);

  const ForeignToplevels& toplevels_;
  std::unique_ptr<wm_ipc::I3Screens> screens_;
  // The last matching, and the changes of the tree and of the list it was made for.
  std::map<HWND, std::size_t> matched_;
  std::optional<std::pair<uint64_t, uint64_t>> matchedFor_;
};

}  // namespace platform::wayland
