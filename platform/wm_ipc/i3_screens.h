// The workspaces of a manager that speaks i3's IPC (i3, sway) as the bar's screens: screen n
// is workspace number n. Switches and moves are commands on one connection, the workspace of
// each window is read from the layout tree, and a second connection subscribed to workspace
// and window events tells of every change, a switch made with the manager's own keys or
// another client among them. The manager makes a workspace when it is first used, so no count
// is ever asked for. What a window of the bar's logic is in the tree is the backend's to say.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/wm_ipc/i3_events.h"
#include "platform/wm_ipc/i3_ipc.h"
#include "platform/wm_ipc/i3_workspaces.h"

namespace wm_ipc {

class I3Screens {
 public:
  // The workspaces of the manager at the socket's path when it answers there and takes the
  // subscription; null otherwise. changed() is called at every change the manager tells of,
  // and when the manager is lost.
  static std::unique_ptr<I3Screens> Connect(const std::string& path, std::function<void()> changed);
  I3Screens(const I3Screens&) = delete;
  I3Screens& operator=(const I3Screens&) = delete;

  // The socket of the events, to watch; -1 once the manager is lost.
  int EventsFd() const { return events_.IsOpen() ? events_.Fd() : -1; }
  // Reads the events that wait on EventsFd().
  void ReadEvents();
  // The socket the answers to switches come on while one is awaited, to watch; else -1.
  int AnswersFd() const { return unanswered_ > 0 && commands_.IsOpen() ? commands_.Fd() : -1; }
  // Reads the answers that wait on AnswersFd().
  void ReadAnswers() { TakeAnswers(false); }
  // The manager has gone, or did not carry out a switch.
  bool Failed() const { return failed_; }

  // Reads the tree again when an event told of a change since it was last read that the event
  // does not tell whole (a switch and a change of focus are applied to the tree as they come,
  // and so is a move the bar asked for). After the manager has gone, the last tree read
  // answers.
  const I3Workspaces& Tree();
  // Counts the changes of Tree()'s answer, read again or changed where it stands.
  uint64_t TreeChanges() const { return treeChanges_; }
  // Whether the tree was read again since the last time asked; asking clears it.
  bool TakeFreshTree() { return std::exchange(fresh_, false); }

  // As OwnDesktops counts: from 0, or kNoDesktop / kEveryDesktop.
  int Current();
  // Asks for the switch without waiting for the answer (ReadAnswers(), or the next request).
  void SwitchTo(int desktop);
  long DesktopOf(const I3Window* window);
  void MoveTo(const I3Window& window, int desktop);
  bool Focus(const I3Window& window);
  // Moves and sizes a floating window; false when the manager refuses (a tiled one).
  bool Place(const I3Window& window, const I3Rect& place);

 private:
  I3Screens(I3Connection commands, I3Connection events, std::function<void()> changed);
  // After a command the tree is read again at the next question, unless what the command did
  // is applied to it where it stands or an event will tell it whole.
  enum class AfterRun { ReadTreeAgain, TreeKnows };
  bool Run(const std::string& command, AfterRun after = AfterRun::ReadTreeAgain);
  // Reads the answers to the switches sent, waiting for them when asked to, as before any other
  // request; false once the manager refused one or has gone.
  bool TakeAnswers(bool wait);
  // What a workspace event tells of a switch asked for; makes the tree be read again when the
  // event may be older than the switch.
  void TakeSwitch(I3Change& change);
  void Lost();

  I3Connection commands_;
  I3Connection events_;
  std::function<void()> changed_;
  I3Workspaces tree_;
  bool stale_ = true;
  bool fresh_ = false;
  uint64_t treeChanges_ = 0;
  bool failed_ = false;
  std::optional<int> expected_;  // the workspace a switch asked for, until its event comes
  int unanswered_ = 0;           // switches sent whose answers were not read yet
};

}  // namespace wm_ipc
