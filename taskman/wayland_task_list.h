// The Task List window on Wayland: a dialog of the desktop's own controls with the list of
// windows and the six buttons that act on them. The list follows the compositor's window list
// while it is open: windows that come and go, titles as they change.
#pragma once

#include <vector>

#include "platform/desktop_state.h"
#include "taskman/wayland_windows.h"

namespace tasklist {

class WaylandTaskList : public platform::MessageTarget {
 public:
  // Shows the list until the person chooses, then does what was chosen; the program's status.
  int Run();

  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  enum class Then { Nothing, SwitchTo, EndTask };
  // Reads the windows again, the selection kept on the same window while it is listed.
  void Fill();
  // The selected window, or none (hwnd 0).
  ListedWindow Selected() const;
  void Command(int id, WORD code);
  // Ends the dialog; what was chosen is done once its window is gone.
  void Finish(Then then);
  void Arrange(int id);

  HWND dialog_ = 0;
  std::vector<ListedWindow> windows_;
  bool refreshPosted_ = false;
  Then then_ = Then::Nothing;
  ListedWindow chosen_;
};

}  // namespace tasklist
